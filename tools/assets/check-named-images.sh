#!/usr/bin/env bash
# check-named-images.sh SOURCE_DIR DATA_ROOT: every image file the app's code names as a
# literal "data/....png" or ".jpg" must be one the generator made, or the screen shows a
# hole where the picture should be.
set -euo pipefail
src=$1 root=$2
missing=0
while read -r path; do
  [ -f "$root/$path" ] || { echo "not generated: $path"; missing=1; }
done < <(grep -rhoE '"data/[A-Za-z0-9_@./-]+\.(png|jpg)"' "$src/main.cpp" "$src/mod" "$src/views" \
           "$src/platform" 2>/dev/null | tr -d '"' | sort -u)
exit $missing
