"""The default Möbius band drawn by matplotlib: the same three formulas on an
81 x 21 grid, plot_surface with the Agg backend, 500 x 500 PNG.

Usage: python3 mobius.py OUTPUT.png
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

r, s = np.meshgrid(np.linspace(0, 6.28, 81), np.linspace(-0.3, 0.3, 21))
x = np.cos(r) + s * np.cos(r / 2) * np.cos(r)
y = np.sin(r) + s * np.cos(r / 2) * np.sin(r)
z = s * np.sin(r / 2)

fig = plt.figure(figsize=(5, 5), dpi=100)
ax = fig.add_subplot(projection="3d")
ax.plot_surface(x, y, z, rstride=1, cstride=1, color=(143 / 255, 235 / 255, 1.0))
fig.savefig(sys.argv[1], dpi=100)
