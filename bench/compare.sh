#!/usr/bin/env bash
# Whole-process comparison on the default Möbius band: parasurf-cli render
# against gnuplot (its pngcairo and its plain png terminal) and matplotlib
# drawing the same surface to a 500 x 500 PNG, all in one run, alternating.
# Prints for each program the median wall time with its quartiles, the median
# CPU time (user + system), page faults per run and peak memory (max RSS), and
# the ratios to parasurf-cli's medians; see bench/compare.py.
# Usage: bench/compare.sh [RUNS] [OTHER-PARASURF-CLI]
#   RUNS timed runs of each program (default 20). OTHER-PARASURF-CLI, e.g. an
#   older build's, is measured in the same run as "parasurf (other)".
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
other=${2:-}
. bench/releasecli.sh
programs=(
  "parasurf=$cli render -o $out/parasurf.png"
  "gnuplot pngcairo=gnuplot -c bench/peers/mobius.gp $out/cairo.png pngcairo"
  "gnuplot png=gnuplot -c bench/peers/mobius.gp $out/gd.png png"
  "matplotlib=$python bench/peers/mobius.py $out/matplotlib.png"
  # Draws nothing: what starting the program costs.
  "start-up (eval 0)=$cli eval 0"
)
[ -n "$other" ] && programs+=("parasurf (other)=$other render -o $out/other.png")

"$python" bench/compare.py "$runs" "${programs[@]}"
