// The small vector toolkit and the light direction. Sums and products run in
// extended precision; each component or result is stored as a Double.
#include "view/vector3d.h"

#include <cmath>

#include "platform/checked.h"
#include "view/angles.h"

namespace {

// Shorter vectors than this have no usable direction for VecCos.
constexpr double ShortestDirection = 1e-25;

} // namespace

void VecSub(TPoint3D a, TPoint3D b, TPoint3D& r)
{
    r.X = StoreDouble(Extended(b.X) - a.X);
    r.Y = StoreDouble(Extended(b.Y) - a.Y);
    r.Z = StoreDouble(Extended(b.Z) - a.Z);
}

double VecDot(TPoint3D a, TPoint3D b)
{
    return StoreDouble(Extended(a.X) * b.X + Extended(a.Y) * b.Y + Extended(a.Z) * b.Z);
}

void VecCross(TPoint3D a, TPoint3D b, TPoint3D& r)
{
    r.X = StoreDouble(Extended(a.Y) * b.Z - Extended(b.Y) * a.Z);
    r.Y = StoreDouble(Extended(a.Z) * b.X - Extended(a.X) * b.Z);
    r.Z = StoreDouble(Extended(a.X) * b.Y - Extended(b.X) * a.Y);
}

double VecLength(TPoint3D a)
{
    return StoreDouble(SquareRoot(Extended(a.X) * a.X + Extended(a.Y) * a.Y + Extended(a.Z) * a.Z));
}

double VecCos(TPoint3D a, TPoint3D b)
{
    const double lengthA = VecLength(a);
    const double lengthB = VecLength(b);
    if (lengthA < ShortestDirection || lengthB < ShortestDirection)
        return 0;
    return StoreDouble(Divide(Divide(VecDot(a, b), lengthA), lengthB));
}

void DirectionFromAngles(TPoint3D& out, double h, double v)
{
    const Extended hr = Radians(h);
    const Extended vr = Radians(v);
    out.X = StoreDouble(std::cos(hr) * std::cos(vr));
    out.Y = StoreDouble(std::sin(hr) * std::cos(vr));
    out.Z = StoreDouble(std::sin(vr));
}
