/*
 * Computes new texts for an angle field and the distance field in whole hundredths, so repeated
 * steps do not drift. Results are written with FixedText from hundredths divided by 100.
 */
#include "gui/viewsteps.h"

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

}  // namespace

std::string TurnedAngle(const std::string& text, int64_t hundredths, bool horizontal)
{
    if (hundredths == 0)
        return text;
    // The text is rounded to hundredths before the step is added.
    Extended angle = std::round(TextToExtended(text) * 100) + static_cast<Extended>(hundredths);
    // Horizontal angles wrap into (0, 36000]. For example, 359.00 plus 200 hundredths gives 36100,
    // which wraps to 100, or 1.00; a result of 0 becomes 360.00.
    if (horizontal) {
        angle = std::fmod(angle, FullTurn);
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
    // Positive notches leave at least one hundredth. Negative notches give at least one hundredth
    // more than before, so a small distance still changes.
    if (notches > 0)
        after = std::max<Extended>(after, 1);
    else
        after = std::max(after, before + 1);
    // The text's sign is kept, and the result is built from the absolute value.
    return HundredthsText(std::signbit(distance) ? -after : after);
}
