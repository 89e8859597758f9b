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
