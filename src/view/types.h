#pragma once
// The geometry records shared by the whole program.
#include <cstdint>

// A 3-D point or vector. Only X, Y and Z are ever computed; W travels along
// when whole records are copied.
struct TPoint3D {
    double X = 0, Y = 0, Z = 0, W = 0;
};

// A picture-plane point: the window coordinates x (u) and y (v).
struct TPoint2D {
    double u = 0, v = 0;
};

// A pixel position: column X (0 = left), row Y (0 = top).
struct TPixelPoint {
    int32_t X = 0, Y = 0;
};
