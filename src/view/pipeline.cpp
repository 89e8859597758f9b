// One 3-D triangle to pixels: project, take picture-plane coordinates, map to
// pixels, fill.
#include "platform/checked.h"
#include "platform/floatfault.h"
#include "view/draw3d.h"

void TDraw3D::PlaneCoords(TPoint3D p, TPoint2D& s) const
{
    s.u = StoreDouble(Extended(AxisXU) * p.X + Extended(AxisYU) * p.Y + Extended(AxisZU) * p.Z);
    s.v = StoreDouble(Extended(AxisXV) * p.X + Extended(AxisYV) * p.Y + Extended(AxisZV) * p.Z);
}

void TDraw3D::ProjectCentral(TPoint3D p, TPoint3D& r) const
{
    const TPoint3D e = Eye;
    const TPoint3D n = PlaneNormal;
    const double num = StoreDouble(-(Extended(n.X) * e.X + Extended(n.Y) * e.Y + Extended(n.Z) * e.Z));
    const Extended den = (Extended(p.X) - e.X) * n.X + (Extended(p.Y) - e.Y) * n.Y
                       + (Extended(p.Z) - e.Z) * n.Z;
    // A vertex at the eye's depth has no image: den = 0 faults here.
    const double t = StoreDouble(Divide(num, den));
    r.X = StoreDouble((Extended(p.X) - e.X) * t + e.X);
    r.Y = StoreDouble((Extended(p.Y) - e.Y) * t + e.Y);
    r.Z = StoreDouble((Extended(p.Z) - e.Z) * t + e.Z);
}

void TDraw3D::ProjectRadial(TPoint3D p, TPoint3D& r) const
{
    const TPoint3D e = Eye;
    const double s = StoreDouble(SquareRoot(Extended(e.X) * e.X + Extended(e.Y) * e.Y + Extended(e.Z) * e.Z) - 1);
    const Extended dx = Extended(e.X) - p.X;
    const Extended dy = Extended(e.Y) - p.Y;
    const Extended dz = Extended(e.Z) - p.Z;
    const double k = StoreDouble(Divide(s, SquareRoot(dx * dx + dy * dy + dz * dz)));
    r.X = StoreDouble((Extended(p.X) - e.X) * k + e.X);
    r.Y = StoreDouble((Extended(p.Y) - e.Y) * k + e.Y);
    r.Z = StoreDouble((Extended(p.Z) - e.Z) * k + e.Z);
}

namespace {

// Projects q in place and takes its picture-plane images. Forced inline so
// that DrawTriangle3D, which runs twice per quad, pays no call for sharing it.
[[gnu::always_inline]] inline void ProjectInPlace(const TDraw3D& view, TPoint3D q[3], TPoint2D s[3])
{
    // Any other mode leaves the vertices as they are, which gives a parallel
    // projection onto the picture plane's frame.
    for (int i = 0; i < 3; ++i) {
        if (view.ProjectionMode == CentralProjection)
            view.ProjectCentral(q[i], q[i]);
        else if (view.ProjectionMode == RadialProjection)
            view.ProjectRadial(q[i], q[i]);
    }
    for (int i = 0; i < 3; ++i)
        view.PlaneCoords(q[i], s[i]);
}

// Hands Painted the triangle FillTriangle is about to fill, with the corners
// before their rounding to pixels; one it drops (a corner off the surface) is
// not handed on.
void RecordTriangle(TDraw3D& view, const TPoint2D s[3], const TPixelPoint corner[3],
                    uint8_t red, uint8_t green, uint8_t blue)
{
    TPaintedTriangle painted;
    for (int i = 0; i < 3; ++i) {
        if (corner[i].X < 0 || corner[i].X >= view.BitmapWidth() || corner[i].Y < 0
            || corner[i].Y >= view.BitmapHeight())
            return;
        painted.Corner[i].u = Extended(view.ScaleX) * s[i].u + view.OffsetX + 0.5;
        painted.Corner[i].v = Extended(view.OffsetY) - Extended(view.ScaleY) * s[i].v + 0.5;
    }
    painted.Red = red;
    painted.Green = green;
    painted.Blue = blue;
    view.Painted(painted);
}

} // namespace

TCornerImage TDraw3D::ImageOf(TPoint3D p) const
{
    TCornerImage image;
    try {
        image.FailedAt = TImageStep::Projecting;
        if (ProjectionMode == CentralProjection)
            ProjectCentral(p, p);
        else if (ProjectionMode == RadialProjection)
            ProjectRadial(p, p);
        image.FailedAt = TImageStep::PlaneCoords;
        PlaneCoords(p, image.Plane);
        image.FailedAt = TImageStep::Mapping;
        image.Pixel.X = MapX(image.Plane.u);
        image.Pixel.Y = MapY(image.Plane.v);
        image.FailedAt = TImageStep::None;
    } catch (const FloatFault& fault) {
        image.Fault = fault.Kind;
    }
    return image;
}

// The fault first met is that of the earliest step, and within a step that
// of the earliest corner, whose row comes before the next corner's column.
void TDraw3D::DrawImages(const TCornerImage& c1, const TCornerImage& c2, const TCornerImage& c3,
                         uint8_t red, uint8_t green, uint8_t blue)
{
    const TCornerImage* first = nullptr;
    for (const TCornerImage* c : {&c1, &c2, &c3})
        if (c->FailedAt != TImageStep::None && (first == nullptr || c->FailedAt < first->FailedAt))
            first = c;
    if (first != nullptr)
        RaiseFault(first->Fault);
    if (Painted) {
        const TPoint2D s[3] = {c1.Plane, c2.Plane, c3.Plane};
        const TPixelPoint corner[3] = {c1.Pixel, c2.Pixel, c3.Pixel};
        RecordTriangle(*this, s, corner, red, green, blue);
    }
    FillTriangle(c1.Pixel, c2.Pixel, c3.Pixel, red, green, blue);
}

void TDraw3D::ProjectTriangle(const TPoint3D p[3], TPoint2D s[3]) const
{
    TPoint3D q[3] = {p[0], p[1], p[2]};
    ProjectInPlace(*this, q, s);
}

void TDraw3D::DrawTriangle3D(TPoint3D p1, TPoint3D p2, TPoint3D p3,
                             uint8_t red, uint8_t green, uint8_t blue)
{
    TPoint3D q[3] = {p1, p2, p3};
    TPoint2D s[3];
    ProjectInPlace(*this, q, s);
    TPixelPoint corner[3];
    for (int i = 0; i < 3; ++i) {
        corner[i].X = MapX(s[i].u);
        corner[i].Y = MapY(s[i].v);
    }
    if (Painted)
        RecordTriangle(*this, s, corner, red, green, blue);
    FillTriangle(corner[0], corner[1], corner[2], red, green, blue);
}

void TDraw3D::DrawQuad3D(TPoint3D p1, TPoint3D p2, TPoint3D p3, TPoint3D p4,
                         uint8_t red, uint8_t green, uint8_t blue)
{
    const TCornerImage c1 = ImageOf(p1), c3 = ImageOf(p3);
    DrawImages(c1, ImageOf(p2), c3, red, green, blue);
    DrawImages(c3, ImageOf(p4), c1, red, green, blue);
}
