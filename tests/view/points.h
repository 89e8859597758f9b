#pragma once
// A 3-D point written inline in a table of cases.
#include "view/types.h"

inline TPoint3D P(double x, double y, double z)
{
    TPoint3D p;
    p.X = x;
    p.Y = y;
    p.Z = z;
    return p;
}
