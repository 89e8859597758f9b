/*
 * Checks how ChooseFaceColor rewrites the view's face colour for one unit square: the side the eye
 * is on picks the base colour, and the light's cosine on the normal scales it, e.g. 143, 235, 255
 * at 45 degrees becomes 101, 166, 180 by truncation.
 */
#include <gtest/gtest.h>

#include "pass/facecolor.h"

namespace {

// The unit square in the plane z = 0, its normal (C - B) x (A - B) pointing
// down (0, 0, -1); the eye and the light move round it.
TEST(ChooseFaceColor, SideSeenAndLight)
{
    struct Case {
        const char* name;
        TPoint3D eye, light;
        uint8_t red, green, blue;
    } const cases[] = {
        {"front, lit head-on", {0.5, 0.5, -10}, {0, 0, -1}, 143, 235, 255},
        {"front, lit at 45 degrees", {0.5, 0.5, -10}, {0, 1, -1}, 101, 166, 180},
        {"front, light behind", {0.5, 0.5, -10}, {0, 0, 1}, 0, 0, 0},
        {"back, lit head-on", {0.5, 0.5, 10}, {0, 0, 1}, 255, 188, 112},
        {"back, light behind", {0.5, 0.5, 10}, {0, 0, -1}, 0, 0, 0},
        {"edge-on: the back side, lit", {5, 5, 0}, {0, 0, 1}, 255, 188, 112},
        {"edge-on: the back side, light behind", {5, 5, 0}, {0, 0, -1}, 0, 0, 0},
        {"light in the plane: unlit", {0.5, 0.5, -10}, {1, 0, 0}, 0, 0, 0},
    };
    const TQuad quad{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0};
    for (const Case& c : cases) {
        TDraw3D view;
        view.Eye = c.eye;
        view.LightDir = c.light;
        // Preset to 7, so each expected 0 shows the function wrote black rather than left the
        // colour alone.
        view.FaceRed = view.FaceGreen = view.FaceBlue = 7;
        ChooseFaceColor(view, quad);
        EXPECT_EQ(view.FaceRed, c.red) << c.name;
        EXPECT_EQ(view.FaceGreen, c.green) << c.name;
        EXPECT_EQ(view.FaceBlue, c.blue) << c.name;
    }
}

} // namespace
