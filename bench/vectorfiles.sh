#!/usr/bin/env bash
# Vector pictures of the default Möbius band side by side: the bytes of the
# SVG and the PDF that parasurf-cli, gnuplot (bench/peers/mobius.gp, its svg
# and pdfcairo terminals, pm3d) and matplotlib (bench/peers/mobius.py,
# plot_surface) write for the same three formulas over the same ranges at the
# default grid (80 x 20 quads) and at 320 x 80, each on a 500 x 500 page.
# With --memory, also the peak memory (max RSS from GNU time) and the wall
# time of this build's SVG and PDF at --grid 1000x1000, to a file and to
# standard output.
# Usage: bench/vectorfiles.sh [--memory] [OTHER-PARASURF-CLI]
#   OTHER-PARASURF-CLI, e.g. an older build's, has its sizes measured beside
#   this one's (not its memory: a build that held the whole picture took
#   gigabytes at that grid).
set -euo pipefail
cd "$(dirname "$0")/.."
memory=false
if [ "${1:-}" = --memory ]; then
  memory=true
  shift
fi
other=${1:-}
. bench/releasecli.sh
clis=("parasurf=$cli")
[ -n "$other" ] && clis+=("parasurf (other)=$other")

size() { stat -c %s "$1"; }

echo "| program | grid | SVG bytes | PDF bytes |"
echo "|---|---|---:|---:|"
for grid in 80x20 320x80; do
  r=${grid%x*} s=${grid#*x}
  points="$((r + 1)),$((s + 1))"
  for entry in "${clis[@]}"; do
    name=${entry%%=*} program=${entry#*=}
    "$program" render --grid "$grid" -o "$out/p.svg"
    "$program" render --grid "$grid" -o "$out/p.pdf"
    echo "| $name | $grid | $(size "$out/p.svg") | $(size "$out/p.pdf") |"
  done
  gnuplot -c bench/peers/mobius.gp "$out/g.svg" svg "$points"
  gnuplot -c bench/peers/mobius.gp "$out/g.pdf" pdfcairo "$points"
  echo "| gnuplot | $grid | $(size "$out/g.svg") | $(size "$out/g.pdf") |"
  "$python" bench/peers/mobius.py "$out/m.svg" $((r + 1)) $((s + 1))
  "$python" bench/peers/mobius.py "$out/m.pdf" $((r + 1)) $((s + 1))
  echo "| matplotlib | $grid | $(size "$out/m.svg") | $(size "$out/m.pdf") |"
done

$memory || exit 0
echo
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| output | max RSS | wall | bytes |"
echo "|---|---:|---:|---:|"
for format in svg pdf; do
  for target in file stdout; do
    if [ $target = file ]; then
      /usr/bin/time -f "%M %e" -o "$out/time" "$cli" render --grid 1000x1000 -o "$out/big.$format"
      bytes=$(size "$out/big.$format")
    else
      /usr/bin/time -f "%M %e" -o "$out/time" "$cli" render --grid 1000x1000 -o - --format $format >"$out/big.out"
      bytes=$(size "$out/big.out")
    fi
    read -r rss wall <"$out/time"
    echo "| $format to $target | $((rss / 1024)) MiB | $wall s | $bytes |"
    rm -f "$out/big.$format" "$out/big.out"
  done
done
