#!/usr/bin/env bash
# clang-tidy 14 with the tree's .clang-tidy over the C++ sources; any warning fails.
#
#   scripts/tidy.sh          every source of the debug build (app, engine, game, tools, tests)
#   scripts/tidy.sh REV      what changed since REV (CI: HEAD~1): each changed source, and for each
#                            changed header one source that includes it (its warnings are reported)
#
# Reads build/debug-clang/compile_commands.json (the debug preset, built with clang), configuring
# the preset when it is missing: nothing needs building. Environment: KORVEX_JOBS (default: all
# cores).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
JOBS=${KORVEX_JOBS:-$(nproc 2>/dev/null || echo 2)}
DB=build/debug-clang/compile_commands.json

say() { printf 'tidy: %s\n' "$*" >&2; }
die() { say "$*"; exit 1; }

command -v clang-tidy-14 >/dev/null 2>&1 || die "clang-tidy-14 is missing (apt-get install clang-tidy-14)"
[[ -f "$DB" ]] || cmake --preset debug >/dev/null || die "configuring the debug preset failed"

# Every source the build compiles, relative to the root (CMake writes one "file" line each).
mapfile -t ALL < <(sed -n 's|^  "file": "'"$ROOT"'/\(.*\)",\{0,1\}$|\1|p' "$DB" | sort -u)
((${#ALL[@]} > 0)) || die "no sources in $DB"

# One source that includes HEADER: its own .cpp when there is one, else the first includer.
includer() {
  local header=$1 own=${1%.hpp}.cpp f
  for f in "${ALL[@]}"; do [[ $f == "$own" ]] && { echo "$f"; return; }; done
  grep -lF "#include \"$header\"" "${ALL[@]}" 2>/dev/null | head -1 || true
}

if (($# == 0)); then
  FILES=("${ALL[@]}")
  say "checking all ${#FILES[@]} sources"
elif (($# == 1)); then
  git rev-parse --verify -q "$1^{commit}" >/dev/null || die "not a commit: $1"
  declare -A pick=()
  while IFS= read -r f; do
    if [[ $f == *.hpp ]]; then
      f=$(includer "$f")
    elif [[ " ${ALL[*]} " != *" $f "* ]]; then
      f=""  # not built natively (the browser or fuzz builds only)
    fi
    if [[ -n $f ]]; then pick[$f]=1; fi
  done < <(git diff --name-only --diff-filter=d "$1" -- '*.cpp' '*.hpp')
  FILES=("${!pick[@]}")
  if ((${#FILES[@]} == 0)); then
    say "no C++ source changed since $1"
    exit 0
  fi
  say "checking ${#FILES[@]} sources changed since $1"
else
  die "usage: scripts/tidy.sh [REV]"
fi

LOG=$(mktemp)
trap 'rm -f "$LOG"' EXIT
status=0
# (A gcc compile database names warning options clang does not know.)
printf '%s\n' "${FILES[@]}" | sort |
  xargs -P "$JOBS" -n 1 clang-tidy-14 -p build/debug-clang --quiet --warnings-as-errors='*' \
    --extra-arg=-Wno-unknown-warning-option >"$LOG" 2>&1 ||
  status=$?
# clang-tidy counts the warnings it hid in headers not ours on every file: noise.
grep -vE '^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$' "$LOG" || true
((status == 0)) || die "clang-tidy found problems (above)"
say "${#FILES[@]} sources clean"
