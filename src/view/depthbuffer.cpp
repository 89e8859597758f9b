// The depth buffer and the depth-tested triangle fill.
#include "view/depthbuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "view/markerspan.h"

void TDepthBuffer::Reset(int32_t width, int32_t height)
{
    Width = std::max<int32_t>(width, 0);
    Values.assign(static_cast<size_t>(Width) * static_cast<size_t>(std::max<int32_t>(height, 0)), 0.0f);
}

namespace {

// Below this many square pixels of (twice the) area a triangle is taken as
// seen edge-on: it has no inside of its own.
constexpr double EdgeOnArea = 1e-9;
// A pixel centre this little outside, in barycentric terms, is still on the
// triangle: centres exactly on an edge count as inside.
constexpr double OnEdge = 1e-9;

// The depth a triangle offers each pixel of its fill. In central projection
// the reciprocal of the eye-space depth of a flat triangle is an affine
// function of the picture coordinates, so the barycentric weights of the
// pixel centre interpolate it exactly. The fill also covers pixels whose
// centre lies up to about a pixel outside the true triangle, where its plane
// would be extrapolated; there two triangles meeting at a fold could swap
// order beyond their common edge. Such pixels get the triangle's farthest
// corner instead: they still show the triangle where nothing else is, but
// never hide a surface that truly covers them, nor a neighbour just as near.
struct TDepthPlane {
    double Column0 = 0, Row0 = 0;
    double Weight1PerColumn = 0, Weight1PerRow = 0;
    double Weight2PerColumn = 0, Weight2PerRow = 0;
    double Value0 = 0, Rise1 = 0, Rise2 = 0;
    double Farthest = 0;
    bool EdgeOn = false;

    double At(int32_t x, int32_t y) const
    {
        if (EdgeOn)
            return Farthest;
        const double dx = x - Column0, dy = y - Row0;
        const double w1 = Weight1PerColumn * dx + Weight1PerRow * dy;
        const double w2 = Weight2PerColumn * dx + Weight2PerRow * dy;
        if (w1 < -OnEdge || w2 < -OnEdge || w1 + w2 > 1 + OnEdge)
            return Farthest;
        return Value0 + w1 * Rise1 + w2 * Rise2;
    }
};

TDepthPlane PlaneThrough(const TDepthCorner c[3])
{
    TDepthPlane plane;
    plane.Column0 = c[0].Column;
    plane.Row0 = c[0].Row;
    plane.Value0 = c[0].InverseDepth;
    plane.Rise1 = c[1].InverseDepth - c[0].InverseDepth;
    plane.Rise2 = c[2].InverseDepth - c[0].InverseDepth;
    plane.Farthest = std::min({c[0].InverseDepth, c[1].InverseDepth, c[2].InverseDepth});
    const double ax = c[1].Column - c[0].Column, ay = c[1].Row - c[0].Row;
    const double bx = c[2].Column - c[0].Column, by = c[2].Row - c[0].Row;
    const double det = ax * by - bx * ay;
    plane.EdgeOn = !(std::fabs(det) >= EdgeOnArea);
    if (plane.EdgeOn)
        return plane;
    plane.Weight1PerColumn = by / det;
    plane.Weight1PerRow = -bx / det;
    plane.Weight2PerColumn = -ay / det;
    plane.Weight2PerRow = ax / det;
    return plane;
}

uint32_t ColorKey(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
}

// Bytes is the surface's bytes per pixel (3 or 4).
template <size_t Bytes>
void FillTriangleDepthIn(TDraw3D& view, TDepthBuffer& depth, const TDepthCorner corner[3],
                         uint8_t red, uint8_t green, uint8_t blue)
{
    const TPixelPoint p1 = corner[0].Pixel, p2 = corner[1].Pixel, p3 = corner[2].Pixel;
    const int32_t xmin = std::min({p1.X, p2.X, p3.X});
    const int32_t xmax = std::max({p1.X, p2.X, p3.X});
    const int32_t ymin = std::min({p1.Y, p2.Y, p3.Y});
    const int32_t ymax = std::max({p1.Y, p2.Y, p3.Y});
    if (xmin < 0 || xmax >= view.BitmapWidth() || ymin < 0 || ymax >= view.BitmapHeight())
        return;
    // A corner at or behind the eye has no true image: the projection turns
    // it through the eye to the other side of the picture.
    for (int i = 0; i < 3; ++i)
        if (!(std::isfinite(corner[i].InverseDepth) && corner[i].InverseDepth > 0))
            return;

    // The edges go into the surface as markers, exactly as in FillTriangle,
    // so the spans are the same; what they cover is kept first, for the
    // pixels where this triangle turns out to be hidden.
    const size_t boxBytes = static_cast<size_t>(xmax - xmin + 1) * Bytes;
    const size_t savedBytes = boxBytes * static_cast<size_t>(ymax - ymin + 1);
    if (depth.Saved.size() < savedBytes)
        depth.Saved.resize(savedBytes);
    for (int32_t y = ymin; y <= ymax; ++y)
        std::memcpy(depth.Saved.data() + (y - ymin) * boxBytes, view.ScanLine(y) + xmin * Bytes, boxBytes);
    view.DrawLine(p1, p2, MarkerColor, MarkerColor, MarkerColor);
    view.DrawLine(p2, p3, MarkerColor, MarkerColor, MarkerColor);
    view.DrawLine(p1, p3, MarkerColor, MarkerColor, MarkerColor);

    const TDepthPlane plane = PlaneThrough(corner);
    const uint32_t key = ColorKey(red, green, blue);
    for (int32_t y = ymin; y <= ymax; ++y) {
        uint8_t* row = view.ScanLine(y);
        const int32_t left = LeftMarker<Bytes>(row, xmin, xmax);
        if (left > xmax)
            continue;
        const int32_t right = RightMarker<Bytes>(row, left, xmax);
        const uint8_t* saved = depth.Saved.data() + (y - ymin) * boxBytes;
        float* nearest = depth.Row(y);
        for (int32_t x = left; x <= right; ++x) {
            uint8_t* p = row + x * Bytes;
            const uint8_t* old = saved + (x - xmin) * Bytes;
            const float w = static_cast<float>(plane.At(x, y));
            if (w > nearest[x] || (w == nearest[x] && key > ColorKey(old[2], old[1], old[0]))) {
                nearest[x] = w;
                p[0] = blue;
                p[1] = green;
                p[2] = red;
            } else {
                p[0] = old[0];
                p[1] = old[1];
                p[2] = old[2];
            }
        }
    }
}

} // namespace

void FillTriangleDepth(TDraw3D& view, TDepthBuffer& depth, const TDepthCorner corner[3],
                       uint8_t red, uint8_t green, uint8_t blue)
{
    if (view.PixelFormat() == TPixelFormat::Bgrx32)
        FillTriangleDepthIn<4>(view, depth, corner, red, green, blue);
    else
        FillTriangleDepthIn<3>(view, depth, corner, red, green, blue);
}

void DrawTriangle3DDepth(TDraw3D& view, TDepthBuffer& depth, TPoint3D p1, TPoint3D p2,
                         TPoint3D p3, uint8_t red, uint8_t green, uint8_t blue)
{
    const TPoint3D p[3] = {p1, p2, p3};
    TPoint2D s[3];
    view.ProjectTriangle(p, s);
    const TPoint3D e = view.Eye;
    const TPoint3D n = view.PlaneNormal;
    TDepthCorner corner[3];
    for (int i = 0; i < 3; ++i) {
        corner[i].Pixel.X = view.MapX(s[i].u);
        corner[i].Pixel.Y = view.MapY(s[i].v);
        corner[i].Column = view.ScaleX * s[i].u + view.OffsetX;
        corner[i].Row = view.OffsetY - view.ScaleY * s[i].v;
        // The distance in front of the eye along its line of sight.
        const double ahead = (e.X - p[i].X) * n.X + (e.Y - p[i].Y) * n.Y + (e.Z - p[i].Z) * n.Z;
        corner[i].InverseDepth = 1 / ahead;
    }
    FillTriangleDepth(view, depth, corner, red, green, blue);
}
