# The default Möbius band drawn by gnuplot: the same three formulas over the
# same ranges, 81 x 21 samples, filled with pm3d, 500 x 500 PNG.
# Usage: gnuplot -c mobius.gp OUTPUT.png [TERMINAL]   (pngcairo unless named,
# e.g. png, the terminal drawn by libgd)
terminal = ARGC >= 2 ? ARG2 : "pngcairo"
set terminal @terminal size 500,500
set output ARG1
set parametric
set urange [0:6.28]
set vrange [-0.3:0.3]
set samples 81, 21
set isosamples 81, 21
set view 65, 30
unset key
unset colorbox
set pm3d depthorder
splot cos(u)+v*cos(u/2)*cos(u), sin(u)+v*cos(u/2)*sin(u), v*sin(u/2) with pm3d
