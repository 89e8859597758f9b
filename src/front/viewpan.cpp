/*
 * Computes the view window's texts after a wheel zoom, a pinch or a drag, and turns wheel notches
 * into a pan or into runs that act as one step. Each change reads the texts as Extended numbers
 * and moves or scales the window. WindowTexts writes them back with enough decimals for the
 * change, deriving y to from the picture's shape. WheelZoomedWindow and WheelMovedDistance keep a
 * TWheelRun across events, so that each event recomputes from the run's start with the summed
 * notches rather than from texts already rounded.
 */
#include "front/viewpan.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/checked.h"
#include "platform/fixedtext.h"
#include "platform/numconv.h"
#include "front/viewsteps.h"

namespace {

struct TWindow {
    Extended Left, Right, Bottom, Top;
};

// The texts are read in the order x from, x to, y from, y to.
TWindow ReadWindow(const TWindowTexts& texts)
{
    return {TextToExtended(texts[0]), TextToExtended(texts[1]), TextToExtended(texts[2]),
            TextToExtended(texts[3])};
}

// The new window, written so that a change of `finest` survives, with y to
// derived from the picture's shape; the old texts when the new ones would not
// change the window or would shrink it to nothing.
TWindowTexts WindowTexts(const TWindowTexts& old, Extended left, Extended right, Extended bottom,
                         Extended finest, int width, int height)
{
    const int decimals = WindowDecimals(static_cast<double>(finest));
    // y to keeps the picture's shape: for a width of 800, a height of 600 and x from 0 to 4, y
    // from 1 gives y to 1 + 4*600/800 = 4.
    const Extended top = bottom + (right - left) * height / width;
    TWindowTexts texts = {FixedText(static_cast<double>(left), 4, decimals),
                          FixedText(static_cast<double>(right), 4, decimals),
                          FixedText(static_cast<double>(bottom), 4, decimals),
                          FixedText(static_cast<double>(top), 4, decimals)};
    bool changed = false;
    // Only the first three texts are compared, because y to follows from them.
    for (size_t i = 0; i < 3; ++i)
        changed = changed || TextToExtended(texts[i]) != TextToExtended(old[i]);
    const bool nothing = TextToExtended(texts[0]) == TextToExtended(texts[1]);
    // An infinite or NaN width, as from an overflow while zooming out, keeps the old window.
    if (!changed || nothing || !std::isfinite(static_cast<double>(right - left)))
        return old;
    return texts;
}

// Adds notches to run when `now` is where its last event left the texts,
// else begins a new run at `now` (whose texts, `start`, may hold more than
// the step changes).
void AddToRun(TWheelRun& run, const std::vector<std::string>& now, std::vector<std::string> start,
              double notches)
{
    if (now != run.Reached) {
        run.Start = std::move(start);
        run.Notches = 0;
    }
    run.Notches += notches;
}

}  // namespace

int WindowDecimals(double finest)
{
    // Beyond 15 decimals a window near 1 holds nothing more in a double.
    constexpr int MostDecimals = 15;
    // A zero, negative or NaN finest falls back to 2 decimals.
    if (!(finest > 0))
        return 2;
    // For example, a finest of 0.004 gives ceil(2.4) = 3 decimals, while 0.5 gives 1, which is
    // raised to 2.
    const int needed = static_cast<int>(std::ceil(-std::log10(finest)));
    return std::clamp(needed, 2, MostDecimals);
}

TWindowTexts ZoomedWindowAbout(const TWindowTexts& window, double notches, double across, double down,
                               int width, int height)
{
    if (notches == 0 || width <= 0 || height <= 0)
        return window;
    const TWindow w = ReadWindow(window);
    // Each notch divides the factor once more by WindowFactorPerNotch, and the window is scaled by
    // that factor about the point (x, y).
    const Extended factor = std::pow(static_cast<Extended>(WindowFactorPerNotch), -notches);
    // The point under the pointer; y grows upwards, the picture's rows downwards.
    const Extended x = w.Left + (w.Right - w.Left) * across;
    const Extended y = w.Top - (w.Top - w.Bottom) * down;
    const Extended left = x + (w.Left - x) * factor, right = x + (w.Right - x) * factor;
    // finest is a hundredth of the new width, so that the texts show the change the zoom made.
    return WindowTexts(window, left, right, y + (w.Bottom - y) * factor, std::fabs(right - left) / 100, width,
                       height);
}

TWindowTexts PinchedWindow(const TWindowTexts& window, double spread, double across, double down, int width,
                           int height)
{
    if (!(spread > 0) || !std::isfinite(spread))
        return window;
    // A spread equal to WindowFactorPerNotch counts as exactly one notch, so a pinch zooms as that
    // many wheel notches would.
    const double notches = std::log(spread) / std::log(WindowFactorPerNotch);
    return ZoomedWindowAbout(window, notches, across, down, width, height);
}

TWindowTexts PannedWindow(const TWindowTexts& window, int right, int down, int width, int height)
{
    if ((right == 0 && down == 0) || width <= 0 || height <= 0)
        return window;
    const TWindow w = ReadWindow(window);
    // A drag right moves the window left by the same share of its width. A drag down moves it up,
    // because y grows upwards.
    const Extended shiftX = -(w.Right - w.Left) * right / width;
    const Extended shiftY = (w.Top - w.Bottom) * down / height;
    // finest is one pixel's width, measured along the larger side.
    const Extended pixel = std::fabs(w.Right - w.Left) / std::max(width, height);
    return WindowTexts(window, w.Left + shiftX, w.Right + shiftX, w.Bottom + shiftY, pixel, width, height);
}

TWheelPan WheelPan(double notches, double sideways, int width, int height)
{
    // One notch pans a tenth of the picture: sideways notches move it right and vertical notches
    // move it down.
    return {static_cast<int>(std::lround(width * sideways / 10)), static_cast<int>(std::lround(height * notches / 10))};
}

int TextDecimals(const std::string& text)
{
    // Either separator counts, and only the digits right after it are counted: "1,250" has 3 and
    // "2." has 0.
    const size_t point = text.find_first_of(".,");
    if (point == std::string::npos)
        return 0;
    size_t end = point + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return static_cast<int>(end - point - 1);
}

std::array<std::string, 3> WheelZoomedWindow(TWheelRun& run, const std::string& x1, const std::string& x2,
                                             const std::string& y1, const std::string& y2, double notches)
{
    // The run is recognised by the three texts ZoomedWindow returns; y to is stored in Start
    // because ZoomedWindow reads it.
    AddToRun(run, {x1, x2, y1}, {x1, x2, y1, y2}, notches);
    const std::array<std::string, 3> zoomed =
        ZoomedWindow(run.Start[0], run.Start[1], run.Start[2], run.Start[3], run.Notches);
    // The next event continues this run only if its texts still equal Reached.
    run.Reached = {zoomed.begin(), zoomed.end()};
    return zoomed;
}

std::string WheelMovedDistance(TWheelRun& run, const std::string& distance, double notches)
{
    AddToRun(run, {distance}, {distance}, notches);
    // Moving from the run's start by the summed notches keeps any rounding of the distance text
    // from adding up across events.
    const std::string moved = MovedDistance(run.Start[0], run.Notches);
    run.Reached = {moved};
    return moved;
}
