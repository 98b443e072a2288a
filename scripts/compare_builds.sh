#!/usr/bin/env bash
# Plays the same levels, seeds and input through two builds of the game (by default the gcc release
# build and a clang build) and checks that their headless summary lines are identical, and that each
# build's replay of a run verifies frame by frame in the other: a seed and an input recording must
# replay the same game whichever compiler built it.
#
#   scripts/compare_builds.sh [KORVEX_A] [KORVEX_B]   default build/release/korvex build/clang/korvex
#
# A clang build of every target, warnings as errors:
#   cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 \
#         -DKORVEX_WERROR=ON && cmake --build build/clang
# Environment: KORVEX_FRAMES (default 1800), KORVEX_SEEDS (default "1 7 42").
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
A=${1:-build/release/korvex}
B=${2:-build/clang/korvex}
FRAMES=${KORVEX_FRAMES:-1800}
read -r -a SEEDS <<<"${KORVEX_SEEDS:-1 7 42}"
for bin in "$A" "$B"; do
  [[ -x "$bin" ]] || { echo "compare: no game binary at $bin" >&2; exit 2; }
done
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# Moves every way, stops, and fires on and off, so a run differs from an idle ship.
cat >"$WORK/input.json" <<'EOF'
{"steps": [{"frame": 1, "direction": [0.5, 1], "fire": true},
           {"time": 1.5, "direction": [-1, 0]},
           {"time": 3.0, "direction": [1, -0.5]},
           {"time": 5.5, "direction": [0, 0], "fire": false},
           {"time": 6.0, "direction": [-0.7, 0.7], "fire": true},
           {"time": 9.0, "direction": [1, 0.25]},
           {"time": 11.0, "direction": [0, -1]},
           {"frame": 800, "direction": [-1, 1]},
           {"time": 16.0, "direction": [0.3, -0.3], "fire": false},
           {"time": 18.0, "direction": [-1, -1], "fire": true},
           {"time": 21.0, "direction": [1, 1]},
           {"time": 24.0, "direction": [0, 0]},
           {"time": 26.0, "direction": [0.9, -0.2]}]}
EOF

# One run on fresh saves, recorded to $WORK/$2.json; prints the summary line (stdout's last).
play() {
  local bin=$1 record=$2
  shift 2
  rm -rf "$WORK/data"
  mkdir "$WORK/data"
  "$bin" --headless --frames "$FRAMES" --data-dir "$WORK/data" --record "$WORK/$record.json" "$@" \
    2>/dev/null | tail -n 1
}

# Plays a recorded run back in a build, checking every frame's state; prints why it failed.
verify() {
  rm -rf "$WORK/data"
  mkdir "$WORK/data"
  "$1" --headless --data-dir "$WORK/data" --replay "$WORK/$2.json" --verify 2>&1 >/dev/null | tail -n 1
  return "${PIPESTATUS[0]}"
}

# A level's number by its scene: the build list's level scenes count from 1, the endless one last.
level_of() {
  grep -o '"scenes/levels/[^"]*"' content/build.json | grep -nx "\"scenes/levels/$1\"" | cut -d: -f1
}
LEVELS=("$(level_of level_1)" "$(level_of level_3)" "$(level_of endless)")

same=0 differ=0
for pilot in input autopilot; do
  for level in "${LEVELS[@]}"; do
    for seed in "${SEEDS[@]}"; do
      args=(--level "$level" --seed "$seed")
      if [[ $pilot == input ]]; then args+=(--input "$WORK/input.json"); else args+=(--autopilot); fi
      a=$(play "$A" a "${args[@]}")
      b=$(play "$B" b "${args[@]}")
      why=""
      if ! v=$(verify "$B" a); then why+=" $B replaying $A's run: $v;"; fi
      if ! v=$(verify "$A" b); then why+=" $A replaying $B's run: $v;"; fi
      if [[ -n "$a" && "$a" == "$b" && -z "$why" ]]; then
        same=$((same + 1))
        echo "same   $pilot level $level seed $seed: $a"
      else
        differ=$((differ + 1))
        echo "DIFFER $pilot level $level seed $seed"
        echo "  $A: $a"
        echo "  $B: $b"
        [[ -z "$why" ]] || echo " $why"
      fi
    done
  done
done
echo "compare: $same identical, $differ different"
((differ == 0))
