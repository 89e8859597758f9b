#pragma once
// A frame (pass/axesframe.h) painted into a pixel picture: its lines and
// colour bar antialiased, its labels in DejaVu Sans found through
// fontconfig, all drawn by cairo onto a layer of the picture's size and laid
// over its pixels.
#include <span>

#include "pass/axesframe.h"
#include "view/draw3d.h"

// The edges behind the surfaces, before the quads are painted over them.
void PaintFrameLines(TDraw3D& view, std::span<const TFrameLine> lines, double unit);

// Everything in front: the near edges, the ticks, the labels and the colour
// bar, over the finished picture.
void PaintFrameFront(TDraw3D& view, const TFrame& frame);
