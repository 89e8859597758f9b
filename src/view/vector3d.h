#pragma once
// The small vector toolkit and the light direction. Operands are taken by
// value, so an output may be the same record as an input; outputs get X, Y and
// Z only.
#include "view/types.h"

// r = b - a: the vector from a to b.
void VecSub(TPoint3D a, TPoint3D b, TPoint3D& r);
double VecDot(TPoint3D a, TPoint3D b);
// r = a x b.
void VecCross(TPoint3D a, TPoint3D b, TPoint3D& r);
double VecLength(TPoint3D a);
// Cosine of the angle between a and b; 0 when either is shorter than 1e-25.
double VecCos(TPoint3D a, TPoint3D b);

// out = (cos h cos v, sin h cos v, sin v), angles in degrees.
void DirectionFromAngles(TPoint3D& out, double h, double v);
