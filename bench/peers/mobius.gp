# The default Möbius band drawn by gnuplot: the same three formulas over the
# same ranges, 81 x 21 samples unless given (a grid of 80 x 20 quads), filled
# with pm3d, on a 500 x 500 page.
# Usage: gnuplot -c mobius.gp OUTPUT [TERMINAL [SAMPLES]]   (pngcairo unless
# named, e.g. png, the terminal drawn by libgd, or svg, or pdfcairo, whose
# page is 5 x 5 inches; SAMPLES as "321,81" for a grid of 320 x 80)
terminal = ARGC >= 2 ? ARG2 : "pngcairo"
samples = ARGC >= 3 ? ARG3 : "81,21"
page = terminal eq "pdfcairo" ? "5in,5in" : "500,500"
set terminal @terminal size @page
set output ARG1
set parametric
set urange [0:6.28]
set vrange [-0.3:0.3]
set samples @samples
set isosamples @samples
set view 65, 30
unset key
unset colorbox
set pm3d depthorder
splot cos(u)+v*cos(u/2)*cos(u), sin(u)+v*cos(u/2)*sin(u), v*sin(u/2) with pm3d
