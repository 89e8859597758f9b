#!/usr/bin/env bash
# Renders the README gallery's row of looks with the command line: for two
# examples, the SVG picture, the picture with smooth edges and the picture
# coloured by height, into docs/looks/.
# Usage: scripts/gallery-looks.sh [parasurf-cli, default build/src/cli/parasurf-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/src/cli/parasurf-cli}
mkdir -p docs/looks
for name in torus klein; do
  "$cli" render --example "$name" --size 200x200 -o "docs/looks/$name.svg"
  "$cli" render --example "$name" --size 200x200 --antialias 4 -o "docs/looks/$name-smooth.png"
  "$cli" render --example "$name" --size 200x200 --antialias 4 --colour height -o "docs/looks/$name-height.png"
done
echo "Wrote docs/looks/ (SVG, smooth edges and colour by height of torus and klein)"
