"""The default Möbius band drawn by matplotlib: the same three formulas on an
81 x 21 grid unless given (a grid of 80 x 20 quads), plot_surface with the Agg
backend on a 500 x 500 page; the file name's extension picks the format (PNG,
SVG, PDF).

Usage: python3 mobius.py OUTPUT [R-POINTS S-POINTS]
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

points = (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) >= 4 else (81, 21)
r, s = np.meshgrid(np.linspace(0, 6.28, points[0]), np.linspace(-0.3, 0.3, points[1]))
x = np.cos(r) + s * np.cos(r / 2) * np.cos(r)
y = np.sin(r) + s * np.cos(r / 2) * np.sin(r)
z = s * np.sin(r / 2)

fig = plt.figure(figsize=(5, 5), dpi=100)
ax = fig.add_subplot(projection="3d")
ax.plot_surface(x, y, z, rstride=1, cstride=1, color=(143 / 255, 235 / 255, 1.0))
fig.savefig(sys.argv[1], dpi=100)
