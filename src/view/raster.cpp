// Lines one pixel wide and flat triangles, written straight into row memory.
#include <algorithm>
#include <cstdlib>

#include "view/draw3d.h"
#include "view/markerspan.h"

namespace {

// A colour in the surface's byte order.
struct TBgr {
    uint8_t Blue, Green, Red;
};

// Bytes is the surface's bytes per pixel; a fourth byte is always 255, so
// writing it whole lets the compiler store the pixel as one word.
template <size_t Bytes>
inline void PutPixel(uint8_t* row, int32_t x, TBgr c)
{
    uint8_t* p = row + static_cast<size_t>(x) * Bytes;
    p[0] = c.Blue;
    p[1] = c.Green;
    p[2] = c.Red;
    if constexpr (Bytes == 4)
        p[3] = 255;
}

// Column x from row y1 (not painted) to row y2, stepping by step (+1 or -1).
template <size_t Bytes>
void VerticalRun(TDraw3D& s, int32_t x, int32_t y1, int32_t y2, int32_t step, TBgr c)
{
    for (int32_t y = y1; y != y2;) {
        y += step;
        PutPixel<Bytes>(s.ScanLine(y), x, c);
    }
}

// Row y from column x1 (not painted) to column x2; one row address for all.
template <size_t Bytes>
void HorizontalRun(TDraw3D& s, int32_t x1, int32_t x2, int32_t y, TBgr c)
{
    uint8_t* row = s.ScanLine(y);
    for (int32_t x = x1 + 1; x <= x2; ++x)
        PutPixel<Bytes>(row, x, c);
}

// (x1 + k, y1 + step * k) for k = 1 to dx.
template <size_t Bytes>
void DiagonalRun(TDraw3D& s, int32_t x1, int32_t y1, int32_t dx, int32_t step, TBgr c)
{
    for (int32_t k = 1; k <= dx; ++k)
        PutPixel<Bytes>(s.ScanLine(y1 + step * k), x1 + k, c);
}

// One pixel per column (dx > |dy|); the row moves by stepY when the error
// term is positive. A tie (e = 0) keeps the row.
template <size_t Bytes>
void ShallowWalk(TDraw3D& s, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t stepY, TBgr c)
{
    const int32_t a = dx;
    const int32_t b = std::abs(dy);
    int32_t e = 2 * b - a;
    uint8_t* row = s.ScanLine(y);
    for (int32_t i = 0; i < a; ++i) {
        ++x;
        if (e > 0) {
            y += stepY;
            row = s.ScanLine(y);
            e += 2 * (b - a);
        } else {
            e += 2 * b;
        }
        PutPixel<Bytes>(row, x, c);
    }
}

// One pixel per row (|dy| > dx), rows moving by stepY; the column moves
// right when the error term is positive.
template <size_t Bytes>
void SteepWalk(TDraw3D& s, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t stepY, TBgr c)
{
    const int32_t a = std::abs(dy);
    const int32_t b = dx;
    int32_t e = 2 * b - a;
    for (int32_t i = 0; i < a; ++i) {
        y += stepY;
        if (e > 0) {
            ++x;
            e += 2 * (b - a);
        } else {
            e += 2 * b;
        }
        PutPixel<Bytes>(s.ScanLine(y), x, c);
    }
}

template <size_t Bytes>
void DrawLineIn(TDraw3D& s, TPixelPoint p1, TPixelPoint p2, TBgr c)
{
    // No clipping: a line with an endpoint off the surface is dropped whole.
    const int32_t width = s.BitmapWidth(), height = s.BitmapHeight();
    auto onSurface = [=](TPixelPoint p) { return p.X >= 0 && p.X < width && p.Y >= 0 && p.Y < height; };
    if (!onSurface(p1) || !onSurface(p2))
        return;
    // Always walk left to right, so both orders paint the same pixels;
    // a vertical line keeps the order it was given.
    if (p2.X < p1.X)
        std::swap(p1, p2);
    const int32_t x1 = p1.X, y1 = p1.Y, x2 = p2.X, y2 = p2.Y;
    const int32_t dx = x2 - x1;
    const int32_t dy = y2 - y1;

    PutPixel<Bytes>(s.ScanLine(y1), x1, c);
    if (dx == 0 && dy > 0)
        VerticalRun<Bytes>(s, x1, y1, y2, +1, c);
    else if (dx == 0)
        VerticalRun<Bytes>(s, x1, y1, y2, -1, c);  // nothing more when dy = 0
    else if (dy == 0)
        HorizontalRun<Bytes>(s, x1, x2, y1, c);
    else if (dy == dx)
        DiagonalRun<Bytes>(s, x1, y1, dx, +1, c);
    else if (dy == -dx)
        DiagonalRun<Bytes>(s, x1, y1, dx, -1, c);
    else if (dy > dx)
        SteepWalk<Bytes>(s, x1, y1, dx, dy, +1, c);
    else if (dy > 0)
        ShallowWalk<Bytes>(s, x1, y1, dx, dy, +1, c);
    else if (-dy > dx)
        SteepWalk<Bytes>(s, x1, y1, dx, dy, -1, c);
    else
        ShallowWalk<Bytes>(s, x1, y1, dx, dy, -1, c);
}

template <size_t Bytes>
void FillTriangleIn(TDraw3D& s, TPixelPoint p1, TPixelPoint p2, TPixelPoint p3, TBgr c)
{
    const int32_t xmin = std::min({p1.X, p2.X, p3.X});
    const int32_t xmax = std::max({p1.X, p2.X, p3.X});
    const int32_t ymin = std::min({p1.Y, p2.Y, p3.Y});
    const int32_t ymax = std::max({p1.Y, p2.Y, p3.Y});
    // A triangle with any corner off the surface is dropped whole.
    if (xmin < 0 || xmax >= s.BitmapWidth() || ymin < 0 || ymax >= s.BitmapHeight())
        return;

    // The edges go into the surface in the marker colour; each row is then
    // filled from its leftmost to its rightmost marker, which also paints
    // over every edge pixel.
    const TBgr marker{MarkerColor, MarkerColor, MarkerColor};
    DrawLineIn<Bytes>(s, p1, p2, marker);
    DrawLineIn<Bytes>(s, p2, p3, marker);
    DrawLineIn<Bytes>(s, p1, p3, marker);

    // The span search of LeftMarker and RightMarker, written out: GCC makes
    // tighter code of it here than of the two calls.
    for (int32_t y = ymin; y <= ymax; ++y) {
        uint8_t* row = s.ScanLine(y);
        int32_t left = xmin;
        while (left <= xmax && !IsMarker<Bytes>(row, left))
            ++left;
        if (left > xmax)
            continue;
        int32_t right = xmax;
        while (right > left && !IsMarker<Bytes>(row, right))
            --right;
        for (int32_t x = left; x <= right; ++x)
            PutPixel<Bytes>(row, x, c);
    }
}

} // namespace

void TDraw3D::DrawLine(TPixelPoint p1, TPixelPoint p2, uint8_t red, uint8_t green, uint8_t blue)
{
    if (Format == TPixelFormat::Bgrx32)
        DrawLineIn<4>(*this, p1, p2, TBgr{blue, green, red});
    else
        DrawLineIn<3>(*this, p1, p2, TBgr{blue, green, red});
}

void TDraw3D::FillTriangle(TPixelPoint p1, TPixelPoint p2, TPixelPoint p3,
                           uint8_t red, uint8_t green, uint8_t blue)
{
    if (Format == TPixelFormat::Bgrx32)
        FillTriangleIn<4>(*this, p1, p2, p3, TBgr{blue, green, red});
    else
        FillTriangleIn<3>(*this, p1, p2, p3, TBgr{blue, green, red});
}
