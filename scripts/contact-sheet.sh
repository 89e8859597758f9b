#!/usr/bin/env bash
# Renders every example of the gallery with the command line and tiles them
# into one picture with their names: docs/gallery.png.
# Usage: scripts/contact-sheet.sh [parasurf-cli, default build/src/cli/parasurf-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/src/cli/parasurf-cli}
./scripts/install-deps.sh docs

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pictures=()
while read -r name _; do
  "$cli" render --example "$name" --size 200x200 -o "$work/$name.png"
  pictures+=("$work/$name.png")
done < <("$cli" examples)

montage -font Liberation-Sans -pointsize 13 -label '%t' "${pictures[@]}" \
  -tile 5x -geometry +4+4 -background white docs/gallery.png
echo "Wrote docs/gallery.png (${#pictures[@]} examples)"
