#include "pass/facecolor.h"

#include <cmath>

#include "platform/rounding.h"
#include "view/vector3d.h"

namespace {

uint8_t Shade(uint8_t value, double cosine)
{
    return static_cast<uint8_t>(TruncToInt32(std::fabs(static_cast<Extended>(cosine)) * value));
}

} // namespace

void ChooseFaceColor(TDraw3D& view, const TQuad& quad)
{
    TPoint3D u, v, normal, toEye;
    VecSub(quad.B, quad.C, u);
    VecSub(quad.B, quad.A, v);
    VecCross(u, v, normal);
    VecSub(quad.B, view.Eye, toEye);
    const bool front = VecCos(toEye, normal) > 0;
    const uint8_t* base = front ? FrontColor : BackColor;
    const double lightCos = VecCos(view.LightDir, normal);
    if ((lightCos > 0 && front) || (lightCos < 0 && !front)) {
        view.FaceRed = Shade(base[0], lightCos);
        view.FaceGreen = Shade(base[1], lightCos);
        view.FaceBlue = Shade(base[2], lightCos);
    } else {
        view.FaceRed = view.FaceGreen = view.FaceBlue = 0;
    }
}
