#!/bin/sh
# Builds tools/ContactSheet.cpp and renders assets/sprites into one PNG.
# Usage: tools/contact-sheet.sh [OUT.png] [CELL]
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/contact-sheet.png}"
bin="${TMPDIR:-/tmp}/dravel-contact-sheet"
mkdir -p "$(dirname "$out")"
c++ -std=c++20 -O1 -o "$bin" "$root/tools/ContactSheet.cpp" \
  $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf)
"$bin" "$root/assets/sprites" "$out" "${2:-160}" "$(fc-match -f '%{file}' sans)"
