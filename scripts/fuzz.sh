#!/usr/bin/env bash
# Builds the fuzz preset (clang 14: libFuzzer with ASan and UBSan) and runs every fuzz target on
# its seed corpus for a fixed time. Any finding (crash, sanitizer report, leak, timeout) fails.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]   each target for SECONDS (default 45), all by default
#
# New inputs the fuzzer finds go to a scratch folder, never into tools/fuzz/corpus/; a finding is
# saved as build/fuzz/findings/<target>-crash-... to be added to the corpus and to a test.
# Environment: KORVEX_JOBS (parallel build jobs, default: all cores).
set -euo pipefail

readonly PACKAGES=(clang-14 libclang-rt-14-dev)
readonly ALL_TARGETS=(save_files_fuzz settings_files_fuzz input_script_fuzz content_loader_fuzz
  replay_file_fuzz)

say() { printf 'fuzz: %s\n' "$*" >&2; }
die() { say "$*"; exit 1; }

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
SECONDS_EACH=${1:-45}
[[ "$SECONDS_EACH" =~ ^[1-9][0-9]*$ ]] || die "usage: scripts/fuzz.sh [SECONDS] [TARGET...]"
shift || true
TARGETS=("$@")
((${#TARGETS[@]} > 0)) || TARGETS=("${ALL_TARGETS[@]}")
JOBS=${KORVEX_JOBS:-$(nproc 2>/dev/null || echo 2)}

install_missing() {
  local -a missing=()
  local p
  for p in "${PACKAGES[@]}"; do
    [[ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" == installed ]] || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return 0
  local -a as_root=()
  if ((EUID != 0)); then
    sudo -n true 2>/dev/null || die "missing ${missing[*]}: install them as root and run this again"
    as_root=(sudo)
  fi
  say "installing: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q install --no-install-recommends "${missing[@]}"
}

command -v dpkg-query >/dev/null 2>&1 && install_missing

configure=(cmake --preset fuzz)
if command -v ccache >/dev/null 2>&1; then
  configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
else
  configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
fi
say "configuring and building the fuzz preset"
"${configure[@]}" >/dev/null
cmake --build --preset fuzz -j "$JOBS"

# Saves, logs and anything else a target writes stay out of the machine's own folders.
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
export XDG_DATA_HOME="$SCRATCH/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
FINDINGS="$ROOT/build/fuzz/findings"
mkdir -p "$FINDINGS"

failed=()
for target in "${TARGETS[@]}"; do
  corpus="$ROOT/tools/fuzz/corpus/$target"
  [[ -d "$corpus" ]] || die "no seed corpus $corpus"
  mkdir -p "$SCRATCH/$target"
  say "$target: ${SECONDS_EACH}s on $(find "$corpus" -type f | wc -l) seeds"
  log="$SCRATCH/$target.log"
  if "$ROOT/build/fuzz/$target" -max_total_time="$SECONDS_EACH" -timeout=20 -rss_limit_mb=2560 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$FINDINGS/$target-" \
      "$SCRATCH/$target" "$corpus" >"$log" 2>&1; then
    runs=$(grep -o 'Done [0-9]* runs' "$log" | tail -1 || true)
    say "$target: ${runs:-done}, nothing found"
  else
    tail -n 60 "$log" >&2
    failed+=("$target")
  fi
done
((${#failed[@]} == 0)) || die "FOUND faults in: ${failed[*]} (inputs under $FINDINGS)"
say "every target ran ${SECONDS_EACH}s and found nothing"
