// The camera: eye, picture plane and the images of the three world axes.
#include <cmath>

#include "platform/checked.h"
#include "view/angles.h"
#include "view/draw3d.h"
#include "view/vector3d.h"

namespace {

// Cosine of the angle between a and b. Unlike VecCos there is no guard: the
// vectors here are never short unless the geometry is broken, and then a zero
// length should fault rather than quietly give 0.
double PlainCos(TPoint3D a, TPoint3D b)
{
    return StoreDouble(Divide(Divide(VecDot(a, b), VecLength(a)), VecLength(b)));
}

// sqrt(1 - c^2). When c is +-1 in exact arithmetic, rounding can leave the
// argument a hair below zero; the true root there is 0.
Extended SineOfCosine(double c)
{
    const Extended x = 1 - Extended(c) * c;
    return x < 0 ? 0 : SquareRoot(x);
}

TPoint3D Direction(Extended alpha, Extended beta, Extended length)
{
    TPoint3D d;
    d.X = StoreDouble(length * std::cos(alpha) * std::cos(beta));
    d.Y = StoreDouble(length * std::sin(alpha) * std::cos(beta));
    d.Z = StoreDouble(length * std::sin(beta));
    return d;
}

// The (u, v) images of the x, y and z axes.
struct TAxisImages {
    double XU, XV, YU, YV, ZU, ZV;
};

// The axis images for a horizontal angle already brought into the first half
// turn. They come from the triangle that the tangent plane n . X = 1 (which
// touches the unit sphere at the direction n) cuts from the three axes.
TAxisImages BaseAxisImages(double reduced, Extended beta)
{
    const TPoint3D n = Direction(Radians(reduced), beta, 1);
    // An exactly zero component of n (an angle of exactly 0) has no
    // intercept: that is a division by zero.
    const TPoint3D px{StoreDouble(Divide(1, n.X)), 0, 0};
    const TPoint3D py{0, StoreDouble(Divide(1, n.Y)), 0};
    const TPoint3D pz{0, 0, StoreDouble(Divide(1, n.Z))};
    const TPoint3D origin;

    TPoint3D xn, yn, zn, oPx, nPx, oPy, nPy;
    VecSub(n, px, xn);
    VecSub(n, py, yn);
    VecSub(n, pz, zn);
    VecSub(px, origin, oPx);
    VecSub(px, n, nPx);
    VecSub(py, origin, oPy);
    VecSub(py, n, nPy);
    const double c1 = PlainCos(xn, zn);
    const double c2 = PlainCos(yn, zn);
    const double c3 = PlainCos(oPx, nPx);
    const double c4 = PlainCos(oPy, nPy);

    TAxisImages a;
    a.XU = StoreDouble(-c3 * SineOfCosine(c1));
    a.XV = StoreDouble(Extended(c3) * c1);
    a.YU = StoreDouble(c4 * SineOfCosine(c2));
    a.YV = StoreDouble(Extended(c4) * c2);
    a.ZU = 0;
    a.ZV = StoreDouble(std::cos(beta));
    return a;
}

} // namespace

void TDraw3D::SetupCentralProjection(TPoint3D& eye, double alpha, double beta, double distance)
{
    ProjectionMode = CentralProjection;
    const Extended a = Radians(alpha);
    const Extended b = Radians(beta);
    const TPoint3D eyeAt = Direction(a, b, distance);
    eye.X = eyeAt.X;
    eye.Y = eyeAt.Y;
    eye.Z = eyeAt.Z;
    const TPoint3D normal = Direction(a, b, 1);
    PlaneNormal.X = normal.X;
    PlaneNormal.Y = normal.Y;
    PlaneNormal.Z = normal.Z;

    // The axis construction is made for angles up to 90: take 90 off at most
    // twice and count how many were taken.
    double reduced = alpha;
    int turns = 0;
    if (reduced > 90) {
        reduced = StoreDouble(Extended(reduced) - 90);
        ++turns;
    }
    if (reduced > 90) {
        reduced = StoreDouble(Extended(reduced) - 90);
        ++turns;
    }
    const TAxisImages base = BaseAxisImages(reduced, b);
    AxisXU = base.XU;
    AxisXV = base.XV;
    AxisYU = base.YU;
    AxisYV = base.YV;
    AxisZU = base.ZU;
    AxisZV = base.ZV;

    // Put back the quadrant that the reduction took away: one quarter turn
    // of the images for each 90 taken off. From 270 on, mirroring two of the
    // images takes the place of the turns.
    if (alpha >= 270) {
        AxisXU = -AxisXU;
        AxisYV = -AxisYV;
        return;
    }
    for (int i = 0; i < turns; ++i) {
        const double xu = AxisXU, xv = AxisXV;
        AxisXU = -AxisYU;
        AxisXV = -AxisYV;
        AxisYU = xu;
        AxisYV = xv;
    }
}
