#pragma once
// Degrees to radians for the camera and the light. The radian value is kept as
// a Double, like every other stored angle; so at 90 or 180 degrees the cosine
// or sine comes out tiny (about 1e-16) but not zero.
#include "platform/checked.h"

constexpr Extended Pi = 3.141592653589793238462643383279502884L;
constexpr Extended RadiansPerDegree = Pi / 180;

inline double Radians(double degrees)
{
    return StoreDouble(degrees * RadiansPerDegree);
}
