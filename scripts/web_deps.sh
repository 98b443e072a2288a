#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, freetype,
# Box2D) from Debian's own source packages with Emscripten, into build/web-deps/prefix.
#
#   scripts/web_deps.sh            install missing tools, build the prefix (or reuse a cached one)
#   scripts/web_deps.sh --key      print the cache key only
#
# Emscripten's "ports" fetch their sources from the internet, so they are not used. The finished
# prefix is also kept in ${XDG_CACHE_HOME:-~/.cache}/korvex-web/<key>, keyed by the package versions,
# the compiler and the build recipe below, so a second clone or a wiped build/ reuses it.
# Environment: KORVEX_JOBS (parallel build jobs, default: all cores).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=${KORVEX_JOBS:-$(nproc 2>/dev/null || echo 2)}
PREFIX="$ROOT/build/web-deps/prefix"
WORK="$ROOT/build/web-deps/src"
CACHE_ROOT="${XDG_CACHE_HOME:-$HOME/.cache}/korvex-web"

# Source package -> the binary package whose candidate version names it (no deb-src needed to ask).
readonly SOURCES=(libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev
  libsdl2-mixer:libsdl2-mixer-dev libsdl2-ttf:libsdl2-ttf-dev freetype:libfreetype-dev
  box2d:libbox2d-dev)
readonly TOOLS=(emscripten dpkg-dev nodejs npm chromium nlohmann-json3-dev python3 python3-fonttools ninja-build
  cmake)

say() { printf 'web: %s\n' "$*" >&2; }
die() { say "$*"; exit 1; }

as_root() {
  if ((EUID == 0)); then
    "$@"
  elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [[ -t 0 ]]; }; then
    sudo "$@"
  else
    die "need root (or sudo) for: $*"
  fi
}

apt_get() { as_root env DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@"; }

installed() { [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" == installed ]]; }

install_tools() {
  local -a missing=()
  local p
  for p in "${TOOLS[@]}"; do
    # Node from another source (nodesource) carries its own npm; do not replace it.
    if [[ $p == npm || $p == nodejs ]] && command -v "${p/nodejs/node}" >/dev/null 2>&1; then
      continue
    fi
    installed "$p" || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return 0
  say "installing: ${missing[*]}"
  apt_get update
  apt_get install --no-install-recommends "${missing[@]}"
}

candidate() { apt-cache policy "$1" | awk '/Candidate:/ {print $2; exit}'; }

cache_key() {
  local entry line=""
  for entry in "${SOURCES[@]}"; do
    line+="${entry%%:*}=$(candidate "${entry#*:}") "
  done
  line+="emcc=$(emcc --version 2>/dev/null | head -1) "
  # The recipe itself: a change to how the libraries are built makes a new key.
  line+="recipe=$(declare -f build_one write_pc build_all | sha256sum | cut -c1-16)"
  printf '%s' "$line" | sha256sum | cut -c1-20
}

# deb-src entries beside the machine's deb entries, written once into a file of our own (from
# the deb822 debian.sources of Debian 12, or from one-line entries in sources.list).
enable_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local list
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    list=/etc/apt/sources.list.d/korvex-deb-src.sources
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      as_root tee "$list" >/dev/null
  elif grep -qsE '^deb ' /etc/apt/sources.list; then
    list=/etc/apt/sources.list.d/korvex-deb-src.list
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | as_root tee "$list" >/dev/null
  else
    die "no Debian sources to copy deb-src entries from (/etc/apt/sources.list.d/debian.sources)"
  fi
  say "enabled deb-src entries ($list)"
  apt_get update
}

fetch_sources() {
  rm -rf "$WORK"
  mkdir -p "$WORK"
  local entry src version
  for entry in "${SOURCES[@]}"; do
    src=${entry%%:*}
    version=$(candidate "${entry#*:}")
    say "fetching source $src $version"
    mkdir "$WORK/$src.dl"
    (cd "$WORK/$src.dl" && apt-get -q source "$src=$version" >/dev/null) ||
      die "apt-get source $src=$version failed"
    # apt-get source unpacks into <name>-<upstream version>, the only folder it makes.
    mv "$(find "$WORK/$src.dl" -mindepth 1 -maxdepth 1 -type d | head -1)" "$WORK/$src.src"
    rm -rf "$WORK/$src.dl"
  done
}

# One library: configure with emcmake into its own build folder, install into the prefix.
build_one() {
  local src=$1
  shift
  say "building $src"
  emcmake cmake -S "$WORK/$src.src" -B "$WORK/$src.build" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" "$@" >"$WORK/$src.log" 2>&1 ||
    { tail -30 "$WORK/$src.log" >&2; die "configuring $src failed"; }
  cmake --build "$WORK/$src.build" -j "$JOBS" >>"$WORK/$src.log" 2>&1 &&
    cmake --install "$WORK/$src.build" >>"$WORK/$src.log" 2>&1 ||
    { tail -30 "$WORK/$src.log" >&2; die "building $src failed"; }
}

# The static SDL2_image, SDL2_mixer and SDL2_ttf install no pkg-config files: write them.
write_pc() {
  local name=$1 lib=$2
  cat >"$PREFIX/lib/pkgconfig/$name.pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $name
Description: $name built for the browser
Version: 0
Requires: sdl2
Libs: \${libdir}/$lib
Cflags: -I\${includedir}/SDL2
EOF
}

build_all() {
  rm -rf "$PREFIX"
  mkdir -p "$PREFIX/lib/pkgconfig"
  build_one libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  build_one freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_one libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  build_one libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF
  build_one libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
  build_one box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  write_pc SDL2_image libSDL2_image.a
  write_pc SDL2_mixer libSDL2_mixer.a
  write_pc SDL2_ttf libSDL2_ttf.a
  # nlohmann-json is headers only: the machine's copy, with its CMake package beside it.
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
}

KEY=""
main() {
  if [[ ${1:-} == --key ]]; then
    cache_key
    echo
    return 0
  fi
  install_tools
  KEY=$(cache_key)
  local cached="$CACHE_ROOT/$KEY"
  if [[ -f "$PREFIX/.key" && "$(cat "$PREFIX/.key")" == "$KEY" ]]; then
    say "libraries up to date ($PREFIX)"
    return 0
  fi
  if [[ -f "$cached/.key" ]]; then
    say "libraries from the cache ($cached)"
    rm -rf "$PREFIX"
    mkdir -p "$(dirname "$PREFIX")"
    cp -a "$cached" "$PREFIX"
    # The pkg-config files name the prefix they were built for.
    sed -i "s|^prefix=.*|prefix=$PREFIX|" "$PREFIX"/lib/pkgconfig/*.pc
    return 0
  fi
  enable_deb_src
  fetch_sources
  build_all
  printf '%s' "$KEY" >"$PREFIX/.key"
  rm -rf "$WORK"
  mkdir -p "$CACHE_ROOT"
  rm -rf "$cached.tmp"
  cp -a "$PREFIX" "$cached.tmp" && mv "$cached.tmp" "$cached"
  say "libraries built into $PREFIX (cached in $cached)"
}

main "$@"
