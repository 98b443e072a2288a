#!/usr/bin/env bash
# Installs what Korvex needs (Debian 12), builds it and then plays it or runs every test.
#
#   scripts/setup.sh play [ARGS...]   build the release preset and start build/release/korvex ARGS
#   scripts/setup.sh test             build release (gcc) and debug (clang, ASan+UBSan), run every
#                                     test in both, then the browser build's test in headless Chromium
#   scripts/setup.sh web [PORT]       build the browser build and serve it on 127.0.0.1:PORT
#
# Only missing packages are installed; a second run only rebuilds what changed.
# Environment: KORVEX_JOBS (parallel build jobs, default: all cores).
set -euo pipefail

# The release preset is built with gcc, the debug one with clang (so every test runs under both).
readonly PACKAGES=(
  g++ clang-14 libclang-rt-14-dev cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils
)

# Each line says how long the run so far took: CI's time is counted.
say() { printf 'setup: [%ds] %s\n' "$SECONDS" "$*" >&2; }
die() { say "$*"; exit 1; }

usage() {
  cat >&2 <<'EOF'
usage: scripts/setup.sh play [ARGS...]   build and start the game (ARGS go to korvex)
       scripts/setup.sh test             build both presets and run every test
       scripts/setup.sh web [PORT]       build the browser build and serve it (default 8080)
EOF
  exit 2
}

missing_packages() {
  local p
  for p in "${PACKAGES[@]}"; do
    if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]]; then
      printf '%s\n' "$p"
    fi
  done
}

install_missing() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    say "no dpkg here: not a Debian system, so install these by hand if the build fails:"
    say "  ${PACKAGES[*]}"
    return 0
  fi
  local -a missing
  mapfile -t missing < <(missing_packages)
  ((${#missing[@]} == 0)) && return 0

  local -a as_root=()
  if ((EUID != 0)); then
    if command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [[ -t 0 ]]; }; then
      as_root=(sudo)
    else
      say "these packages are missing and I can neither run as root nor use sudo:"
      say "  ${missing[*]}"
      die "install them as root (apt-get install ${missing[*]}) and run this again."
    fi
  fi

  say "installing: ${missing[*]}"
  local -a apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q)
  "${apt[@]}" update
  "${apt[@]}" install --no-install-recommends "${missing[@]}"

  mapfile -t missing < <(missing_packages)
  ((${#missing[@]} == 0)) || die "still missing after apt-get install: ${missing[*]}"
}

# Configures (cheap when nothing changed) and builds one preset; extra args go to the build.
build() {
  local preset=$1
  shift
  local -a configure=(cmake --preset "$preset")
  # ccache is used when it is installed; an empty launcher clears one left in an old cache.
  if command -v ccache >/dev/null 2>&1; then
    configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
  else
    configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
  fi
  # Explicit returns: callers test this function, and errexit is off inside a tested function.
  say "configuring $preset"
  "${configure[@]}" || return 1
  say "building $preset"
  cmake --build --preset "$preset" -j "$JOBS" "$@" || return 1
}

run_tests() {
  local preset=$1
  say "testing $preset"
  ctest --preset "$preset" --no-tests=error
}

cmd=${1:-}
[[ -n "$cmd" ]] || usage
shift

CALLER_DIR=$PWD
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=${KORVEX_JOBS:-$(nproc 2>/dev/null || echo 2)}
cd "$ROOT"

case "$cmd" in
  play)
    install_missing
    build release --target korvex
    # Run from the caller's folder so relative paths in ARGS mean what the caller meant.
    cd "$CALLER_DIR"
    exec "$ROOT/build/release/korvex" "$@"
    ;;
  test)
    (($# == 0)) || usage
    install_missing
    failed=()
    for preset in release debug; do
      if ! build "$preset"; then
        failed+=("$preset (build)")
      elif ! run_tests "$preset"; then
        failed+=("$preset (tests)")
      fi
    done
    # The browser build has its own toolchain and test (scripts/web.sh), after the native ones.
    if ! bash scripts/web.sh test; then
      failed+=("web (browser test)")
    fi
    if ((${#failed[@]} > 0)); then
      die "FAILED: ${failed[*]}"
    fi
    say "release, debug and web: every test passed"
    ;;
  web)
    (($# <= 1)) || usage
    install_missing
    exec bash scripts/web.sh serve "$@"
    ;;
  *)
    usage
    ;;
esac
