#!/usr/bin/env bash
# Checks that two builds of parasurf-cli draw the same pixels: every gallery
# example and the default picture at other sizes, with and without exact
# hidden surfaces, written as PPM by each build and compared byte for byte.
# The default PNGs are compared too; a different PNG writer may pack the same
# pixels otherwise, so a difference there is a note, not a failure.
# Usage: bench/samepixels.sh BEFORE-PARASURF-CLI AFTER-PARASURF-CLI
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BEFORE-PARASURF-CLI AFTER-PARASURF-CLI" >&2; exit 64; }
before=$1 after=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scenes=("default|" "small|--size 120x80" "tall|--size 200x480" "exact|--hidden exact"
        "exact small|--hidden exact --size 64x64")
for example in $("$after" examples | awk '{print $1}'); do
  scenes+=("$example|--example $example" "$example exact|--example $example --hidden exact")
done

failed=0
for scene in "${scenes[@]}"; do
  name=${scene%%|*} args=${scene#*|}
  # shellcheck disable=SC2086  # the options are split into words on purpose
  "$before" render -o "$work/before.ppm" $args
  # shellcheck disable=SC2086
  "$after" render -o "$work/after.ppm" $args
  if cmp -s "$work/before.ppm" "$work/after.ppm"; then
    echo "same   $name"
  else
    echo "DIFFER $name"
    failed=1
  fi
done
"$before" render -o "$work/before.png"
"$after" render -o "$work/after.png"
cmp -s "$work/before.png" "$work/after.png" && echo "same   default PNG bytes" \
  || echo "note   default PNG bytes differ (compare the PPMs above for the pixels)"
exit $failed
