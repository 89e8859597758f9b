#pragma once
// Exact hidden surfaces: a depth per pixel beside the surface, and the
// triangle fill that consults it.
#include <cstdint>
#include <vector>

#include "view/draw3d.h"

// One float per pixel: the reciprocal of the eye-space depth of what the
// pixel shows, 0 where nothing has been painted. The reciprocal grows toward
// the eye, so "nearer" is "greater", and 0 is farther than anything in front
// of the eye. Storing the reciprocal rather than the depth is what lets it be
// interpolated linearly across the picture. A float is enough: at the default
// distance of 15 its steps are 2e-6 of a unit of depth, far finer than the
// quads of a pass, and it halves the memory and bandwidth of a double.
class TDepthBuffer {
public:
    // Everything far, for a width x height surface.
    void Reset(int32_t width, int32_t height);
    float* Row(int32_t y) { return Values.data() + static_cast<size_t>(y) * Width; }
    const float* Row(int32_t y) const { return Values.data() + static_cast<size_t>(y) * Width; }

    // The bytes under the triangle being filled, kept while its edges are in
    // the surface in the marker colour; grows to the largest box seen.
    std::vector<uint8_t> Saved;

private:
    std::vector<float> Values;
    int32_t Width = 0;
};

// A triangle corner for the exact fill: the pixel FillTriangle gets, the
// same point before rounding (fractional column and row), and the reciprocal
// of its eye-space depth.
struct TDepthCorner {
    TPixelPoint Pixel;
    double Column = 0, Row = 0;
    double InverseDepth = 0;
};

// Covers exactly the pixels FillTriangle covers (the same marker edges, the
// same spans from leftmost to rightmost marker), but paints a pixel only when
// the triangle is in front of the eye there and nearer than what the pixel
// shows. A tie in depth goes to the greater colour (red, then green, then
// blue), so a pixel ends with the greatest (depth, colour) of all the
// triangles covering it, whatever order they come in.
void FillTriangleDepth(TDraw3D& view, TDepthBuffer& depth, const TDepthCorner corner[3],
                       uint8_t red, uint8_t green, uint8_t blue);

// DrawTriangle3D with the depth test: the same projection and corners, with
// the depth taken along the eye's view direction.
void DrawTriangle3DDepth(TDraw3D& view, TDepthBuffer& depth, TPoint3D p1, TPoint3D p2,
                         TPoint3D p3, uint8_t red, uint8_t green, uint8_t blue);
