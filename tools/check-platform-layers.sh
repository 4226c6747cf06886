#!/bin/sh
# Checks that src/platform keeps its folders: every source file sits in a
# subfolder with a README.md, and each file includes from other platform
# folders only those its folder's README names after "May include:".
# Usage: tools/check-platform-layers.sh [PLATFORM_DIR]
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
platform="${1:-$root/src/platform}"
status=0

for file in "$platform"/*; do
  if [ -f "$file" ]; then
    echo "outside a subfolder: ${file#"$platform"/}"
    status=1
  fi
done

for dir in "$platform"/*/; do
  folder="$(basename "$dir")"
  readme="$dir/README.md"
  if [ ! -f "$readme" ]; then
    echo "$folder: no README.md"
    status=1
    continue
  fi
  # The folder names quoted in the sentence that follows "May include:".
  allowed="$(tr '\n' ' ' <"$readme" | sed -n 's/.*May include:\([^.]*\)\..*/\1/p' |
    grep -o '`[a-z]*`' | tr -d '`' || true)"
  for file in "$dir"*.h "$dir"*.cpp; do
    [ -f "$file" ] || continue
    for used in $(sed -n 's|^#include "platform/\([a-z]*\)/.*|\1|p' "$file" | sort -u); do
      [ "$used" = "$folder" ] && continue
      if ! printf '%s\n' $allowed | grep -qx "$used"; then
        echo "$folder/$(basename "$file") includes platform/$used, which $folder/README.md does not allow"
        status=1
      fi
    done
  done
done
exit $status
