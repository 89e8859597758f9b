#pragma once
// The steps by which the mouse, the wheel and the keys move the view, worked
// on the panel's field texts: every frame is the pass on the texts as shown.
#include <array>
#include <cstdint>
#include <string>

// A drag across the 500-pixel picture turns 180 degrees: 0.36 degrees, that
// is 36 hundredths, a pixel. Angles stay whole hundredths, so a drag back to
// where it started gives the texts it started from.
constexpr int32_t HundredthsPerPixel = 36;
// An arrow key turns 5 degrees.
constexpr int32_t HundredthsPerKey = 500;
// One wheel notch, or Page Up / Page Down, moves the eye by this factor.
constexpr double DistanceFactorPerNotch = 1.1;

// A view's or the light's two angles, as the panel's fields read.
struct TAngles {
    std::string Horizontal, Vertical;
    bool operator==(const TAngles&) const = default;
};

// The angles a drag turns, `across` pixels right and `down` pixels down from
// where it started, to: the surface follows the hand, so moving right turns
// the eye the other way round (the horizontal angle falls) and moving down
// lifts it (the vertical angle grows); with `light`, the light follows the
// hand itself, right moving it right and down moving it down.
TAngles DraggedAngles(const TAngles& start, int32_t across, int32_t down, bool light);

// The angles after one arrow key's step (`across` and `down` are -1, 0 or 1,
// right and down positive), turning as a drag does. The camera cannot be set
// up looking straight along the vertical axis, so the view's step that would
// land on a vertical angle of 0 steps over it.
TAngles SteppedAngles(const TAngles& now, int32_t across, int32_t down, bool light);

// The angle of `text` turned by `hundredths` of a degree, with two decimals
// ("30" turned by 36 is "30.36"). A horizontal angle is kept within
// (0, 360], where the camera sees the surface as it turns; a vertical one is
// left as it comes. No turn leaves the text as it is.
std::string TurnedAngle(const std::string& text, int64_t hundredths, bool horizontal);

// The distance of `text` after `notches` wheel notches, with two decimals:
// positive notches bring the eye nearer, dividing the distance by the factor
// for each. The eye never reaches the origin: the distance stops at 0.01 (in
// either sign) and always moves at least a hundredth outwards.
std::string MovedDistance(const std::string& text, double notches);

// The picture window (x from, x to, y from) after `notches` wheel notches,
// with two decimals: positive notches zoom in, shrinking the window about
// its centre by the factor for each; y to, derived from the view's shape,
// gives the centre's height. A window that would shrink to nothing across
// stays as it is.
std::array<std::string, 3> ZoomedWindow(const std::string& x1, const std::string& x2,
                                        const std::string& y1, const std::string& y2, double notches);

// Zooming shrinks or grows the picture window by this factor a notch.
constexpr double WindowFactorPerNotch = 1.1;
