#!/usr/bin/env bash
# The browser build: libraries (scripts/web_deps.sh), the `web` preset into build/web, then
# serve it or test it in Debian's headless Chromium.
#
#   scripts/web.sh build          build build/web/korvex.html (+ .js, .wasm, .data)
#   scripts/web.sh serve [PORT]   build, then serve build/web on 127.0.0.1:PORT (default 8080),
#                                 compressed where the browser takes it
#   scripts/web.sh test           build, then play it in headless Chromium (tests/web)
#
# Environment: KORVEX_JOBS (parallel build jobs, default: all cores).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=${KORVEX_JOBS:-$(nproc 2>/dev/null || echo 2)}
cd "$ROOT"

# Each line says how long the step so far took: CI's time is counted.
say() { printf 'web: [%ds] %s\n' "$SECONDS" "$*" >&2; }
die() { say "$*"; exit 1; }

build() {
  KORVEX_JOBS=$JOBS bash scripts/web_deps.sh
  say "configuring the web preset"
  cmake --preset web >/dev/null || die "configuring the web preset failed"
  say "building the web preset"
  cmake --build --preset web -j "$JOBS" || die "building the web preset failed"
}

cmd=${1:-}
case "$cmd" in
  build)
    build
    ;;
  serve)
    port=${2:-8080}
    [[ "$port" =~ ^[0-9]+$ ]] && ((port > 0 && port < 65536)) || die "not a port: $port"
    build
    say "serving the game at http://127.0.0.1:$port/korvex.html (Ctrl+C stops)"
    # Sends the build's .gz copies to browsers that take gzip (scripts/web_serve.py).
    exec python3 "$ROOT/scripts/web_serve.py" "$ROOT/build/web" "$port"
    ;;
  test)
    build
    say "installing the browser test's packages (tests/web)"
    # Exactly the locked versions; node_modules stays out of the repository.
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error) ||
      die "npm ci in tests/web failed"
    say "playing the browser build in headless Chromium"
    node tests/web/browser_test.mjs "$ROOT/build/web"
    say "browser test done"
    ;;
  *)
    echo "usage: scripts/web.sh build | serve [PORT] | test" >&2
    exit 2
    ;;
esac
