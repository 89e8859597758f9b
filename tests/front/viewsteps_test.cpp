// The view's steps on the panel's texts: the angles a drag or an arrow key
// turns to, the distance the wheel moves the eye to, the window it zooms to.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "front/viewsteps.h"

namespace {

TEST(ViewSteps, AnglesTurnInWholeHundredths)
{
    struct Case { const char* text; int64_t hundredths; bool horizontal; const char* turned; };
    const Case cases[] = {
        {"30", 36, true, "30.36"},
        {"30", -3036, true, "359.64"},      // past 0 into the next turn
        {"0.36", -36, true, "360.00"},      // 0 itself is never reached
        {"359", 200, true, "1.00"},
        {"25", -2500, false, "0.00"},       // a vertical angle may reach 0
        {"25", -2600, false, "-1.00"},
        {"25", 18000, false, "205.00"},
        {"30.125", 1, true, "30.14"},       // the start rounds to hundredths
        {"30.123", 0, true, "30.123"},      // no turn, no change
        {"", 36, false, "0.36"},            // an empty field counts as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(TurnedAngle(c.text, c.hundredths, c.horizontal), c.turned) << c.text << " by " << c.hundredths;
}

TEST(ViewSteps, DragsTurnTheViewAgainstTheHandAndTheLightWithIt)
{
    struct Case { const char* name; TAngles start; int32_t across, down; bool light; TAngles turned; };
    const Case cases[] = {
        // 0.36 degrees a pixel: 50 right and 20 up.
        {"view", {"30", "25"}, 50, -20, false, {"12.00", "17.80"}},
        {"view, across 0", {"30", "25"}, 100, 0, false, {"354.00", "25"}},
        {"view left and down", {"30", "25"}, -100, 30, false, {"66.00", "35.80"}},
        {"light", {"60", "30"}, 50, -20, true, {"78.00", "37.20"}},
        {"light left and down", {"60", "30"}, -10, 10, true, {"56.40", "26.40"}},
        {"there and back", {"30", "25"}, 0, 0, false, {"30", "25"}},
        // A drag may pass a vertical angle of 0; only a key steps over it.
        {"down through 0", {"30", "3.6"}, 0, -10, false, {"30", "0.00"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DraggedAngles(c.start, c.across, c.down, c.light), c.turned) << c.name;
}

TEST(ViewSteps, ArrowKeysTurnByFiveDegreesAndStepOverAVerticalAngleOfZero)
{
    struct Case { const char* name; TAngles now; int32_t across, down; bool light; TAngles turned; };
    const Case cases[] = {
        {"right", {"30", "25"}, 1, 0, false, {"25.00", "25"}},
        {"left", {"30", "25"}, -1, 0, false, {"35.00", "25"}},
        {"up", {"30", "25"}, 0, -1, false, {"30", "20.00"}},
        {"down", {"30", "25"}, 0, 1, false, {"30", "30.00"}},
        {"shift right", {"60", "30"}, 1, 0, true, {"65.00", "30"}},
        {"shift down", {"60", "30"}, 0, 1, true, {"60", "25.00"}},
        // The camera cannot look along the vertical axis: 5 up from 5 is -5.
        {"up over 0", {"30", "5"}, 0, -1, false, {"30", "-5.00"}},
        {"down over 0", {"30", "-5"}, 0, 1, false, {"30", "5.00"}},
        {"up onto 0 from a fraction", {"30", "5.001"}, 0, -1, false, {"30", "-5.00"}},
        // The light may stand straight overhead.
        {"the light onto 0", {"60", "5"}, 0, 1, true, {"60", "0.00"}},
        {"across at 0 stays", {"30", "0"}, 1, 0, false, {"25.00", "0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SteppedAngles(c.now, c.across, c.down, c.light), c.turned) << c.name;
}

TEST(ViewSteps, DistanceMovesByAFactorPerNotch)
{
    struct Case { const char* text; double notches; const char* moved; };
    const Case cases[] = {
        {"15", 1, "13.64"},     // nearer: 15 / 1.1
        {"15", -1, "16.50"},    // farther: 15 x 1.1
        {"15", 2, "12.40"},
        {"15", 0.5, "14.30"},   // a fine wheel's part of a notch
        {"-15", 1, "-13.64"},   // the eye behind the origin keeps its side
        {"0.01", 1, "0.01"},    // never onto the origin
        {"0.01", -1, "0.02"},   // always at least a hundredth outwards
        {"15", 0, "15"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MovedDistance(c.text, c.notches), c.moved) << c.text << " by " << c.notches;
}

TEST(ViewSteps, WindowZoomsAboutItsCentre)
{
    struct Case { const char* x1; const char* x2; const char* y1; const char* y2; double notches; const char* zoomed; };
    const Case cases[] = {
        {"-1.7", "1.7", "-1.7", "1.70", 1, "-1.55 1.55 -1.55"},  // 1.7 / 1.1
        {"-1.7", "1.7", "-1.7", "1.70", -1, "-1.87 1.87 -1.87"},  // 1.7 x 1.1
        {"-1.7", "1.7", "-1.7", "1.70", 0.5, "-1.62 1.62 -1.62"},
        {"0", "2", "1", "3", 1, "0.09 1.91 1.09"},                  // about (1, 2)
        {"1", "1.02", "0", "0.02", 50, "1 1.02 0"},                 // never shrinks to nothing
        {"-1.7", "1.7", "-1.7", "1.70", 0, "-1.7 1.7 -1.7"},
    };
    for (const Case& c : cases) {
        const std::array<std::string, 3> zoomed = ZoomedWindow(c.x1, c.x2, c.y1, c.y2, c.notches);
        EXPECT_EQ(zoomed[0] + ' ' + zoomed[1] + ' ' + zoomed[2], c.zoomed)
            << c.x1 << ' ' << c.x2 << ' ' << c.y1 << " by " << c.notches;
    }
}

}  // namespace
