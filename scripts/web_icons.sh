#!/usr/bin/env bash
# Draws the browser build's home-screen icons into app/web/icons/ (kept in the repository) with
# the desktop build's icon tool (the game's own SVG rasteriser): the icon at 192 and 512 px, the
# maskable one (its artwork inside the round safe zone) at 192 and 512, and a 180 px
# apple-touch-icon from the maskable drawing (iOS rounds the corners itself and wants no
# transparency).
#
#   scripts/web_icons.sh [BUILD_DIR]      BUILD_DIR holds korvex-icon (default build/release)
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TOOL="${1:-$ROOT/build/release}/tools/korvex-icon"
[[ -x "$TOOL" ]] || { echo "no $TOOL: build the release preset first" >&2; exit 1; }
OUT="$ROOT/app/web/icons"
mkdir -p "$OUT"
"$TOOL" "$ROOT/app/web/icon.svg" 192 "$OUT/icon-192.png"
"$TOOL" "$ROOT/app/web/icon.svg" 512 "$OUT/icon-512.png"
"$TOOL" "$ROOT/app/web/icon_maskable.svg" 192 "$OUT/maskable-192.png"
"$TOOL" "$ROOT/app/web/icon_maskable.svg" 512 "$OUT/maskable-512.png"
"$TOOL" "$ROOT/app/web/icon_maskable.svg" 180 "$OUT/apple-touch-icon.png"
echo "icons drawn into $OUT"
