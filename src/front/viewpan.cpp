#include "front/viewpan.h"

#include <algorithm>
#include <cmath>

#include "platform/checked.h"
#include "platform/fixedtext.h"
#include "platform/numconv.h"
#include "scene/viewsteps.h"

namespace {

struct TWindow {
    Extended Left, Right, Bottom, Top;
};

TWindow ReadWindow(const TWindowTexts& texts)
{
    return {TextToExtended(texts[0]), TextToExtended(texts[1]), TextToExtended(texts[2]),
            TextToExtended(texts[3])};
}

// The new x from, x to and y from, written so that a change of `finest`
// survives; the old texts when the new ones would not change the window or
// would shrink it to nothing.
std::array<std::string, 3> WindowTexts(const TWindowTexts& old, Extended left, Extended right,
                                       Extended bottom, Extended finest)
{
    const int decimals = WindowDecimals(static_cast<double>(finest));
    std::array<std::string, 3> texts = {FixedText(static_cast<double>(left), 4, decimals),
                                        FixedText(static_cast<double>(right), 4, decimals),
                                        FixedText(static_cast<double>(bottom), 4, decimals)};
    bool changed = false;
    for (size_t i = 0; i < texts.size(); ++i)
        changed = changed || TextToExtended(texts[i]) != TextToExtended(old[i]);
    if (!changed || TextToExtended(texts[0]) == TextToExtended(texts[1]) || !std::isfinite(static_cast<double>(right - left)))
        return {old[0], old[1], old[2]};
    return texts;
}

}  // namespace

int WindowDecimals(double finest)
{
    // Beyond 15 decimals a window near 1 holds nothing more in a double.
    constexpr int MostDecimals = 15;
    if (!(finest > 0))
        return 2;
    const int needed = static_cast<int>(std::ceil(-std::log10(finest)));
    return std::clamp(needed, 2, MostDecimals);
}

std::array<std::string, 3> ZoomedWindowAbout(const TWindowTexts& window, double notches, double across,
                                             double down)
{
    if (notches == 0)
        return {window[0], window[1], window[2]};
    const TWindow w = ReadWindow(window);
    const Extended factor = std::pow(static_cast<Extended>(WindowFactorPerNotch), -notches);
    // The point under the pointer; y grows upwards, the picture's rows downwards.
    const Extended x = w.Left + (w.Right - w.Left) * across;
    const Extended y = w.Top - (w.Top - w.Bottom) * down;
    const Extended left = x + (w.Left - x) * factor, right = x + (w.Right - x) * factor;
    return WindowTexts(window, left, right, y + (w.Bottom - y) * factor, std::fabs(right - left) / 100);
}

std::array<std::string, 3> PannedWindow(const TWindowTexts& window, int right, int down, int width,
                                        int height)
{
    if ((right == 0 && down == 0) || width <= 0 || height <= 0)
        return {window[0], window[1], window[2]};
    const TWindow w = ReadWindow(window);
    const Extended shiftX = -(w.Right - w.Left) * right / width;
    const Extended shiftY = (w.Top - w.Bottom) * down / height;
    const Extended pixel = std::fabs(w.Right - w.Left) / std::max(width, height);
    return WindowTexts(window, w.Left + shiftX, w.Right + shiftX, w.Bottom + shiftY, pixel);
}
