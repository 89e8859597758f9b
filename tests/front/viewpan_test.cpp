#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "front/viewpan.h"
#include "platform/numconv.h"

namespace {

std::string Joined(const TWindowTexts& texts)
{
    return texts[0] + ' ' + texts[1] + ' ' + texts[2] + ' ' + texts[3];
}

const TWindowTexts Plain = {"-1.7", "1.7", "-1.7", "1.7"};

TEST(ViewPan, DecimalsFollowTheWindowsWidth)
{
    struct Case { double finest; int decimals; };
    const Case cases[] = {{0.034, 2}, {0.01, 2}, {0.005, 3}, {0.001, 3}, {0.0009, 4}, {1e-8, 8}, {1e-32, 15},
                          {1e4, 2}, {0, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(WindowDecimals(c.finest), c.decimals) << c.finest;
}

TEST(ViewPan, ZoomKeepsThePointUnderThePointer)
{
    struct Case { const char* name; TWindowTexts window; double notches, across, down; const char* zoomed; };
    const Case cases[] = {
        {"centre, in", Plain, 1, 0.5, 0.5, "-1.55 1.55 -1.55 1.55"},
        {"centre, out", Plain, -1, 0.5, 0.5, "-1.87 1.87 -1.87 1.87"},
        // The top-left corner (-1.7, 1.7) stays; the width becomes 3.4 / 1.1.
        {"top-left corner", Plain, 1, 0, 0, "-1.70 1.39 -1.39 1.70"},
        {"bottom-right corner", Plain, 1, 1, 1, "-1.39 1.70 -1.70 1.39"},
        // Where two decimals would round back to 0.05, the texts get a digit more.
        {"past 0.05", {"-0.05", "0.05", "-0.05", "0.05"}, 1, 0.5, 0.5, "-0.0455 0.0455 -0.0455 0.0455"},
        {"no notches", Plain, 0, 0.2, 0.7, "-1.7 1.7 -1.7 1.7"},
        // Beyond a double's digits the window cannot shrink; it stays.
        {"at the end of the digits", {"1", "1.000000000000001", "0", "0.000000000000001"}, 1, 0.5, 0.5,
         "1 1.000000000000001 0 0.000000000000001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Joined(ZoomedWindowAbout(c.window, c.notches, c.across, c.down, 500, 500)), c.zoomed) << c.name;
}

TEST(ViewPan, ZoomKeepsWorkingAtAnyScale)
{
    // A hundred and fifty notches in about a point off the centre: every
    // notch shrinks the window by the factor, within the rounding, and the
    // point under the pointer stays where it was.
    TWindowTexts window = Plain;
    const double across = 0.3, down = 0.8;
    const auto pointer = [&] {
        const double left = TextToExtended(window[0]), right = TextToExtended(window[1]);
        const double bottom = TextToExtended(window[2]), top = TextToExtended(window[3]);
        return std::array<double, 3>{left + (right - left) * across, top - (top - bottom) * down, right - left};
    };
    const std::array<double, 3> first = pointer();
    for (int notch = 1; notch <= 150; ++notch) {
        const double widthBefore = pointer()[2];
        window = ZoomedWindowAbout(window, 1, across, down, 500, 500);
        const std::array<double, 3> now = pointer();
        ASSERT_NEAR(now[2], widthBefore / 1.1, widthBefore * 0.02) << "notch " << notch;
        ASSERT_NEAR(now[0], first[0], first[2] * 0.01) << "notch " << notch;
        ASSERT_NEAR(now[1], first[1], first[2] * 0.01) << "notch " << notch;
        // y to keeps the square picture square.
        ASSERT_NEAR(TextToExtended(window[3]) - TextToExtended(window[2]), now[2], now[2] * 0.02) << "notch " << notch;
    }
    EXPECT_LT(pointer()[2], 3.4 * 1e-5);
}

TEST(ViewPan, DecimalsOfAText)
{
    struct Case { const char* text; int decimals; };
    const Case cases[] = {{"1.7", 1}, {"-0.005590", 6}, {"3", 0}, {"1,25", 2}, {"", 0}, {"2.", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TextDecimals(c.text), c.decimals) << c.text;
}

TEST(ViewPan, WheelPansATenthOfTheSideANotch)
{
    struct Case { const char* name; double notches, sideways; int width, height, right, down; };
    const Case cases[] = {
        {"a notch up drags the picture down", 1, 0, 500, 400, 0, 40},
        {"a notch down drags it up", -1, 0, 500, 400, 0, -40},
        {"a notch right drags it right", 0, 1, 500, 400, 50, 0},
        {"a notch left drags it left", 0, -1, 500, 400, -50, 0},
        {"both at once", 2, -3, 500, 400, -150, 80},
        {"a fine wheel's part of a notch", 0.125, 0, 500, 400, 0, 5},
        // An eighth of a notch on 200 pixels is 2.5; the half goes away from nought.
        {"a half pixel up", 0.125, 0, 300, 200, 0, 3},
        {"a half pixel left", 0, -0.125, 200, 300, -3, 0},
        {"too little to move a pixel", 0.004, 0.004, 500, 500, 0, 0},
        {"no wheel", 0, 0, 500, 500, 0, 0},
    };
    for (const Case& c : cases) {
        const TWheelPan moved = WheelPan(c.notches, c.sideways, c.width, c.height);
        EXPECT_EQ(moved.Right, c.right) << c.name;
        EXPECT_EQ(moved.Down, c.down) << c.name;
    }
    // A notch up shows what lies above: the window moves up a tenth.
    const TWheelPan up = WheelPan(1, 0, 500, 500);
    EXPECT_EQ(Joined(PannedWindow(Plain, up.Right, up.Down, 500, 500)), "-1.700 1.700 -1.360 2.040");
}

TEST(ViewPan, DragMovesTheWindowAgainstTheHand)
{
    struct Case { const char* name; TWindowTexts window; int right, down, width, height; const char* panned; };
    const Case cases[] = {
        // A tenth of the picture to the right shows what lay a tenth to the left.
        // A pixel of the 3.4 wide window is 0.0068: three decimals keep it.
        {"right", Plain, 50, 0, 500, 500, "-2.040 1.360 -1.700 1.700"},
        {"down", Plain, 0, 50, 500, 500, "-1.700 1.700 -1.360 2.040"},
        {"a pixel", Plain, 1, 0, 500, 500, "-1.707 1.693 -1.700 1.700"},
        {"up and left on a wide view", {"0", "8", "0", "3"}, -80, -30, 800, 300, "0.80 8.80 -0.30 2.70"},
        {"not moved", Plain, 0, 0, 500, 500, "-1.7 1.7 -1.7 1.7"},
        {"no picture", Plain, 10, 10, 0, 0, "-1.7 1.7 -1.7 1.7"},
        {"a small window gets its digits", {"0.001", "0.002", "0", "0.001"}, 1, 0, 500, 500,
         "0.000998 0.001998 0.000000 0.001000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Joined(PannedWindow(c.window, c.right, c.down, c.width, c.height)), c.panned) << c.name;
}

}  // namespace

TEST(ViewPan, FineWheelsZoomAsFarAsOneNotchOfTheSameTotal)
{
    // One notch up, and the same notch as a trackpad or a fine wheel sends
    // it: in, out, and the eye moved nearer and farther.
    struct Case { const char* name; int events; double notchesEach; const char* zoomed; const char* distance; };
    const Case cases[] = {
        {"one notch in", 1, 1, "-1.55 1.55 -1.55", "9.09"},
        {"25 events of a 25th in", 25, 0.04, "-1.55 1.55 -1.55", "9.09"},
        {"100 events of a hundredth in", 100, 0.01, "-1.55 1.55 -1.55", "9.09"},
        {"one notch out", 1, -1, "-1.87 1.87 -1.87", "11.00"},
        {"100 events of a hundredth out", 100, -0.01, "-1.87 1.87 -1.87", "11.00"},
    };
    for (const Case& c : cases) {
        TWheelRun zoomRun, eyeRun;
        std::array<std::string, 3> window = {"-1.7", "1.7", "-1.7"};
        std::string distance = "10";
        for (int i = 0; i < c.events; ++i) {
            window = WheelZoomedWindow(zoomRun, window[0], window[1], window[2], "1.7", c.notchesEach);
            distance = WheelMovedDistance(eyeRun, distance, c.notchesEach);
        }
        EXPECT_EQ(window[0] + ' ' + window[1] + ' ' + window[2], c.zoomed) << c.name;
        EXPECT_EQ(distance, c.distance) << c.name;
    }
}

TEST(ViewPan, AWheelRunEndsWhenTheTextsChangeOtherwise)
{
    TWheelRun run;
    std::array<std::string, 3> window = WheelZoomedWindow(run, "-1.7", "1.7", "-1.7", "1.7", 0.5);
    window = WheelZoomedWindow(run, window[0], window[1], window[2], "1.7", 0.5);
    EXPECT_EQ(window[0] + ' ' + window[1], "-1.55 1.55");
    // Typed over: the next event starts from the typed texts, not the run's.
    window = WheelZoomedWindow(run, "-3", "3", "-3", "3", 1);
    EXPECT_EQ(window[0] + ' ' + window[1] + ' ' + window[2], "-2.73 2.73 -2.73");
    // Back out by the same notch: the texts the run began from.
    window = WheelZoomedWindow(run, window[0], window[1], window[2], "2.73", -1);
    EXPECT_EQ(window[0] + ' ' + window[1] + ' ' + window[2], "-3 3 -3");
}

TEST(ViewPan, APinchZoomsByTheFingersSpreadAboutTheirCentre)
{
    struct Case { const char* name; double spread, across, down; const char* pinched; };
    const Case cases[] = {
        // Twice as far apart: half the window, about the centre.
        {"spread to twice", 2, 0.5, 0.5, "-0.85 0.85 -0.85 0.85"},
        {"pinched to half", 0.5, 0.5, 0.5, "-3.40 3.40 -3.40 3.40"},
        // About a point near the top-left corner, (-1.36, 1.36), which stays
        // where it is.
        {"spread off the centre", 2, 0.1, 0.1, "-1.53 0.17 -0.17 1.53"},
        // As far as one wheel notch.
        {"a notch's spread", 1.1, 0.5, 0.5, "-1.55 1.55 -1.55 1.55"},
        {"not spread", 1, 0.5, 0.5, "-1.7 1.7 -1.7 1.7"},
        {"fingers together", 0, 0.5, 0.5, "-1.7 1.7 -1.7 1.7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Joined(PinchedWindow(Plain, c.spread, c.across, c.down, 500, 500)), c.pinched) << c.name;
}
