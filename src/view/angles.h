#pragma once
// Degrees to radians for the camera and the light. Pi is taken to the full
// extended precision, so angles such as 90 or 180 give a cosine or sine that is
// tiny but not zero.
#include "platform/checked.h"

constexpr Extended Pi = 3.141592653589793238462643383279502884L;
constexpr Extended RadiansPerDegree = Pi / 180;

inline Extended Radians(double degrees)
{
    return degrees * RadiansPerDegree;
}
