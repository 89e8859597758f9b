#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "pass/facecolor.h"
#include "pass/pass.h"
#include "pass/quadstore.h"
#include "pass/recordinghost.h"
#include "pass/viridis.h"

namespace {

// CIE L* of an 8-bit sRGB colour (D65 white): the lightness the eye sees.
double Lightness(uint8_t red, uint8_t green, uint8_t blue)
{
    const auto linear = [](uint8_t value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
    return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389 / 27;
}

// Each entry is lighter than the last, from a dark blue to a light yellow, so
// a higher value always reads as a lighter face.
TEST(Palette, GrowsLighterFromEndToEnd)
{
    for (size_t i = 1; i < Viridis.size(); ++i) {
        const TPaletteColor& a = Viridis[i - 1];
        const TPaletteColor& b = Viridis[i];
        EXPECT_GT(Lightness(b.Red, b.Green, b.Blue), Lightness(a.Red, a.Green, a.Blue)) << "entry " << i;
    }
    const TPaletteColor& low = Viridis.front();
    const TPaletteColor& high = Viridis.back();
    EXPECT_LT(Lightness(low.Red, low.Green, low.Blue), 20);
    EXPECT_GT(Lightness(high.Red, high.Green, high.Blue), 85);
    EXPECT_GT(low.Blue, low.Green);   // blue at the low end
    EXPECT_GT(high.Red, high.Blue);   // yellow at the high end
}

TEST(Palette, IndexSpansTheRangeEvenly)
{
    struct Case {
        const char* name;
        double value, low, high;
        int32_t index;
    } const cases[] = {
        {"the least value", -2, -2, 6, 0},
        {"the greatest value", 6, -2, 6, ViridisSize - 1},
        {"the middle", 2, -2, 6, 64},  // 63.5 rounds away from zero
        {"a quarter", 0, -2, 6, 32},   // 31.75
        {"below the range: the first", -3, -2, 6, 0},
        {"above the range: the last", 7, -2, 6, ViridisSize - 1},
        {"every quad alike: the middle", 1, 1, 1, ViridisSize / 2},
        {"a range too wide for a double: the middle", 0, -1e308, 1e308, ViridisSize / 2},
        {"not a number: the middle", std::nan(""), 0, 1, ViridisSize / 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaletteIndex(c.value, {TColouring::Height, c.low, c.high}), c.index) << c.name;
}

// The plane z = r over r and s from -1 to 1.
TPanelTexts PlaneZEqualsR()
{
    TPanelTexts panel;
    panel.EditRovX = "r";
    panel.EditRovY = "s";
    panel.EditRovZ = "r";
    panel.EditR1 = "-1";
    panel.EditR2 = "1";
    panel.EditS1 = "-1";
    panel.EditS2 = "1";
    return panel;
}

// The plane z = r, lit from the eye, so every quad is lit alike: by height
// (and by r, which is the height here) its faces run from the palette's dark
// end to its light end as r grows; by s they do not change along r; by the
// sides they are one colour.
TEST(Palette, ThePlaneZEqualsRGrowsLighterAlongR)
{
    struct Case {
        TColouring colouring;
        bool lighter;  // along r: growing lighter, or one colour throughout
    } const cases[] = {
        {TColouring::Height, true},
        {TColouring::R, true},
        {TColouring::S, false},
        {TColouring::Sides, false},
    };
    TPanelTexts panel = PlaneZEqualsR();
    panel.EditAlfaLight = panel.EditAlfa;
    panel.EditBetaLight = panel.EditBeta;
    for (const Case& c : cases) {
        const std::string name = ColouringName(c.colouring);
        TDraw3D view;
        view.SetBitmapSize(500, 500);
        TPassOptions options;
        options.Colour = c.colouring;
        TRecordingHost host;
        ASSERT_GT(parasurf::Plocha(view, panel, host, options), 0) << name;
        // The pixel under the centre of each quad of the row s = 0.05, r from
        // -0.9875 to 0.9875.
        double first = 0, last = 0, previous = -1;
        for (int32_t i = 0; i < PlainGridR; ++i) {
            const double r = -1 + (i + 0.5) / 40;
            TPoint3D image;
            view.ProjectCentral({r, 0.05, r}, image);
            TPoint2D onPlane;
            view.PlaneCoords(image, onPlane);
            const uint8_t* p = view.ScanLine(view.MapY(onPlane.v)) + 3 * view.MapX(onPlane.u);
            const double lightness = Lightness(p[2], p[1], p[0]);
            ASSERT_GT(lightness, 0) << name << ": the plane is lit at r = " << r;
            if (c.lighter) {
                EXPECT_GE(lightness, previous) << name << " at r = " << r;
            }
            (i == 0 ? first : last) = lightness;
            previous = lightness;
        }
        if (c.lighter) {
            EXPECT_GT(last - first, 15) << name;
        } else {
            EXPECT_NEAR(last, first, 0.5) << name;
        }
    }
}

// The same plane by height: its lowest faces take the palette's first colour
// and its highest its last, each lit as a side colour is, by the one cosine
// of the light on the plane. The ends are written out here, so that a slip
// in either end of the table shows.
TEST(Palette, ThePlanesLowestAndHighestFacesTakeThePalettesEnds)
{
    const uint8_t lowEnd[3] = {68, 1, 84}, highEnd[3] = {253, 231, 37};
    TPanelTexts panel = PlaneZEqualsR();
    // A light on the side the eye sees, well off the plane.
    panel.EditAlfaLight = "1";
    panel.EditBetaLight = "-10";
    TDraw3D view;
    view.SetBitmapSize(500, 500);
    // Four rows of quads, each half a unit of r: a pixel under a row's centre
    // is well inside its quads.
    TPassOptions options;
    options.Colour = TColouring::Height;
    options.GridR = 4;
    options.GridS = 4;
    TRecordingHost host;
    const int32_t painted = parasurf::Plocha(view, panel, host, options);
    ASSERT_GT(painted, 0);
    // The lowest and the highest quad painted, wherever the walk ended.
    const std::span<const TQuad> quads = QuadStoreFor(options.GridR, options.GridS).first(static_cast<size_t>(painted));
    const auto meanZ = [](const TQuad& q) { return (q.A.Z + q.B.Z + q.C.Z + q.D.Z) / 4; };
    const auto [lowest, highest] = std::minmax_element(
        quads.begin(), quads.end(), [&](const TQuad& a, const TQuad& b) { return meanZ(a) < meanZ(b); });
    // The plane's normal is (1, 0, -1) / sqrt 2, up to its sign.
    const TPoint3D& light = view.LightDir;
    const double length = std::sqrt(light.X * light.X + light.Y * light.Y + light.Z * light.Z);
    const double cosine = std::fabs(light.X - light.Z) / (std::sqrt(2.0) * length);
    ASSERT_GT(cosine, 0.5);
    struct Case {
        const char* name;
        const TQuad& quad;
        const uint8_t* end;
    } const cases[] = {{"lowest", *lowest, lowEnd}, {"highest", *highest, highEnd}};
    for (const Case& c : cases) {
        const TQuad& q = c.quad;
        const TPoint3D centre{(q.A.X + q.C.X) / 2, (q.A.Y + q.C.Y) / 2, (q.A.Z + q.C.Z) / 2};
        TPoint3D image;
        view.ProjectCentral(centre, image);
        TPoint2D onPlane;
        view.PlaneCoords(image, onPlane);
        const uint8_t* p = view.ScanLine(view.MapY(onPlane.v)) + 3 * view.MapX(onPlane.u);
        const uint8_t lit[3] = {p[2], p[1], p[0]};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(lit[k], std::trunc(cosine * c.end[k]), 1) << c.name << ", channel " << k;
    }
}

} // namespace
