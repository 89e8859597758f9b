/*
 * Steps the view's angles, the eye's distance and the picture window on their texts in whole
 * hundredths: each text is read, rounded to hundredths, moved by whole hundredths or a power of
 * the notch factor, and written back. Drags turn from the drag's start by the whole offset, arrow
 * keys from the angles now; both go through TurnedAngles.
 */
#include "front/viewsteps.h"

#include <cmath>

#include "platform/checked.h"
#include "platform/fixedtext.h"
#include "platform/numconv.h"

namespace {

constexpr Extended FullTurn = 36000;  // hundredths of a degree

std::string HundredthsText(Extended hundredths)
{
    return FixedText(static_cast<double>(hundredths / 100), 4, 2);
}

// The angles turned by `across` and `down` units of `hundredths` of a degree.
TAngles TurnedAngles(const TAngles& from, int64_t across, int64_t down, int32_t hundredths, bool light)
{
    // The light turns the other way on both axes: 10 pixels right lower a view's horizontal angle
    // by 360 hundredths and raise the light's.
    const int64_t sign = light ? -1 : 1;
    return {TurnedAngle(from.Horizontal, -sign * across * hundredths, true),
            TurnedAngle(from.Vertical, sign * down * hundredths, false)};
}

}  // namespace

TAngles DraggedAngles(const TAngles& start, int32_t across, int32_t down, bool light)
{
    return TurnedAngles(start, across, down, HundredthsPerPixel, light);
}

TAngles SteppedAngles(const TAngles& now, int32_t across, int32_t down, bool light)
{
    TAngles turned = TurnedAngles(now, across, down, HundredthsPerKey, light);
    // A second step in the same direction skips 0: a view at vertical -5 stepped down lands on 0,
    // then on 5.
    if (!light && down != 0 && TextToExtended(turned.Vertical) == 0)
        turned = TurnedAngles(turned, 0, down, HundredthsPerKey, light);
    return turned;
}

std::string TurnedAngle(const std::string& text, int64_t hundredths, bool horizontal)
{
    if (hundredths == 0)
        return text;
    Extended angle = std::round(TextToExtended(text) * 100) + static_cast<Extended>(hundredths);
    if (horizontal) {
        angle = std::fmod(angle, FullTurn);
        // fmod keeps the sign, so 0 and negatives gain a full turn: "359" turned by 200 gives 100,
        // "1.00"; "10" turned by -1000 gives 0, so "360.00".
        if (angle <= 0)
            angle += FullTurn;
    }
    return HundredthsText(angle);
}

std::string MovedDistance(const std::string& text, double notches)
{
    if (notches == 0)
        return text;
    const Extended distance = TextToExtended(text);
    const Extended before = std::round(std::fabs(distance) * 100);
    Extended after = std::round(std::fabs(distance) * 100 * std::pow(static_cast<Extended>(DistanceFactorPerNotch), -notches));
    // "10" one notch in: 1000 / 1.1 rounds to 909, "9.09"; "0.01" one notch out: 1.1 rounds to 1,
    // then is raised to 2.
    if (notches > 0)
        after = std::max<Extended>(after, 1);
    else
        after = std::max(after, before + 1);
    return HundredthsText(std::signbit(distance) ? -after : after);
}

std::array<std::string, 3> ZoomedWindow(const std::string& x1, const std::string& x2,
                                        const std::string& y1, const std::string& y2, double notches)
{
    if (notches == 0)
        return {x1, x2, y1};
    const Extended left = TextToExtended(x1), right = TextToExtended(x2);
    const Extended bottom = TextToExtended(y1), top = TextToExtended(y2);
    const Extended factor = std::pow(static_cast<Extended>(WindowFactorPerNotch), -notches);
    const Extended centreX = (left + right) / 2, centreY = (bottom + top) / 2;
    const auto scaled = [factor](Extended value, Extended centre) {
        return FixedText(static_cast<double>(centre + (value - centre) * factor), 4, 2);
    };
    std::array<std::string, 3> zoomed = {scaled(left, centreX), scaled(right, centreX), scaled(bottom, centreY)};
    if (zoomed[0] == zoomed[1])
        return {x1, x2, y1};
    return zoomed;
}
