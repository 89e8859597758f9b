#pragma once
// The little geometry a mesh needs, in long double: a surface whose points
// come near the Double's limit must not overflow its own normals.
#include <cmath>

#include "view/types.h"

struct TLongVector {
    long double X = 0, Y = 0, Z = 0;
};

// (b - a) x (c - a): twice the triangle's area, along its normal.
inline TLongVector TriangleCross(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c)
{
    const long double ux = static_cast<long double>(b.X) - a.X, uy = static_cast<long double>(b.Y) - a.Y,
                      uz = static_cast<long double>(b.Z) - a.Z;
    const long double vx = static_cast<long double>(c.X) - a.X, vy = static_cast<long double>(c.Y) - a.Y,
                      vz = static_cast<long double>(c.Z) - a.Z;
    return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
}

// v of unit length; zero where v is zero.
inline TPoint3D Unit(const TLongVector& v)
{
    // Scaled first, so that squaring neither overflows nor underflows.
    const long double scale = std::fmax(std::fabs(v.X), std::fmax(std::fabs(v.Y), std::fabs(v.Z)));
    if (scale == 0 || !std::isfinite(scale))
        return {};
    const long double x = v.X / scale, y = v.Y / scale, z = v.Z / scale;
    const long double length = std::sqrt(x * x + y * y + z * z);
    return {static_cast<double>(x / length), static_cast<double>(y / length), static_cast<double>(z / length), 0};
}
