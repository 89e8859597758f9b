#!/usr/bin/env bash
# Draws data/parasurf.png, the 256-pixel icon, from a parasurf picture of the
# Möbius band (the default surface, seen from higher up and lit from the front):
# the background and the hole become transparent, and the band is trimmed,
# scaled and centred. Rendering large and scaling down smooths the edges.
# Usage: scripts/make-icon.sh [PARASURF-CLI]   (default build/src/cli/parasurf-cli)
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/src/cli/parasurf-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cli" render -o "$work/band.png" --beta 45 --light-alpha 0 --light-beta 45 --size 1024x1024
convert "$work/band.png" -alpha set -transparent '#FFFFE6' -trim +repage \
  -resize 240x240 -background none -gravity center -extent 256x256 -strip data/parasurf.png
echo "Wrote data/parasurf.png"
