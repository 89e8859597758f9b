// Passes of scenes of several surfaces: every surface sampled and all their
// quads painted together, each in its own colouring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "platform/floatfault.h"

namespace {

constexpr int32_t Side = 200;

TSurface MakeSurface(const char* fx, const char* fy, const char* fz, const char* r1, const char* r2,
                     const char* s1, const char* s2)
{
    TSurface surface;
    surface.EditRovX = fx, surface.EditRovY = fy, surface.EditRovZ = fz;
    surface.EditR1 = r1, surface.EditR2 = r2, surface.EditS1 = s1, surface.EditS2 = s2;
    return surface;
}

// The panel's texts with the view of the tests: the eye and the light both
// at 50 degrees above the y axis, so every face the eye sees is lit.
TPanelTexts ViewTexts(const TSurface& first)
{
    TPanelTexts texts;
    PutSurface(first, texts);
    texts.EditAlfa = texts.EditAlfaLight = "90";
    texts.EditBeta = texts.EditBetaLight = "50";
    texts.EditD = "10";
    texts.EditX1 = texts.EditY1 = "-2";
    texts.EditX2 = texts.EditY2 = "2";
    return texts;
}

struct TPicture {
    std::vector<uint8_t> Pixels;
    int32_t Quads = 0;
};

TPicture Draw(const TSurface& first, const std::vector<TSurface>& further, THiddenSurfaces hidden)
{
    TDraw3D view;
    view.SetBitmapSize(Side, Side);
    TPassOptions options;
    options.Hidden = hidden;
    options.Colour = first.Colour;
    options.Sides = first.Sides;
    options.Further = further;
    TRecordingHost host;
    TPicture picture;
    picture.Quads = parasurf::Plocha(view, ViewTexts(first), host, options);
    EXPECT_TRUE(host.Errors.empty()) << (host.Errors.empty() ? "" : host.Errors[0]);
    for (int32_t y = 0; y < Side; ++y)
        picture.Pixels.insert(picture.Pixels.end(), view.ScanLine(y), view.ScanLine(y) + 3 * Side);
    return picture;
}

const char* HiddenName(THiddenSurfaces hidden)
{
    return hidden == THiddenSurfaces::Exact ? "exact" : "painter";
}

// Two planes crossing along the x axis: z = 0 in red, z = -y in blue. The
// eye looks down from above the +y side, so above the picture's middle
// (y < 0, away from the eye) z = -y lies above z = 0 and shows, and below it
// (y > 0) z = 0 does; whichever comes first in the scene.
TEST(Surfaces, CrossingPlanesHideEachOtherOnEitherSideOfTheirLine)
{
    TSurface flat = MakeSurface("r", "s", "0", "-1", "1", "-1", "1");
    flat.Sides = {{255, 0, 0}, {255, 0, 0}};
    TSurface tilted = MakeSurface("r", "s", "-s", "-1", "1", "-1", "1");
    tilted.Sides = {{0, 0, 255}, {0, 0, 255}};
    struct Case { const char* name; TSurface first, second; };
    const Case cases[] = {{"flat first", flat, tilted}, {"tilted first", tilted, flat}};
    for (const Case& c : cases)
        for (const THiddenSurfaces hidden : {THiddenSurfaces::Painter, THiddenSurfaces::Exact}) {
            const std::string name = std::string(c.name) + ", " + HiddenName(hidden);
            const TPicture picture = Draw(c.first, {c.second}, hidden);
            EXPECT_EQ(picture.Quads, 2 * Draw(flat, {}, hidden).Quads) << name;
            // Rows well away from the middle, columns across the middle.
            for (int32_t x = Side / 2 - 20; x <= Side / 2 + 20; x += 10)
                for (const int32_t y : {Side / 2 - 30, Side / 2 - 15, Side / 2 + 15, Side / 2 + 30}) {
                    const uint8_t* p = &picture.Pixels[static_cast<size_t>(3 * (y * Side + x))];
                    const bool blueShows = y < Side / 2;
                    // The surface's rows are blue, green, red.
                    EXPECT_EQ(p[blueShows ? 0 : 2] > 0 && p[blueShows ? 2 : 0] == 0 && p[1] == 0, true)
                        << name << " at (" << x << ", " << y << "): " << int(p[2]) << "," << int(p[1]) << ","
                        << int(p[0]);
                }
        }
}

// Two spheres side by side that share no pixel: the scene's picture is
// each drawn alone, put together, whichever way hidden surfaces are found,
// and each keeps its colouring (the second by height).
TEST(Surfaces, SurfacesApartDrawAsTheUnionOfEachAlone)
{
    TSurface left = MakeSurface("0.6*cos(r)*cos(s)-1", "0.6*sin(r)*cos(s)", "0.6*sin(s)", "0", "6.28", "-1.57",
                                "1.57");
    TSurface right = left;
    right.EditRovX = "0.6*cos(r)*cos(s)+1";
    right.Colour = TColouring::Height;
    const TPicture background = Draw(MakeSurface("r", "s", "0", "9", "9.1", "9", "9.1"), {}, THiddenSurfaces::Painter);
    for (const THiddenSurfaces hidden : {THiddenSurfaces::Painter, THiddenSurfaces::Exact}) {
        const TPicture alone[] = {Draw(left, {}, hidden), Draw(right, {}, hidden)};
        const TPicture both = Draw(left, {right}, hidden);
        EXPECT_EQ(both.Quads, alone[0].Quads + alone[1].Quads) << HiddenName(hidden);
        size_t painted[2] = {0, 0}, differ = 0;
        for (size_t i = 0; i < both.Pixels.size(); ++i) {
            const bool inLeft = alone[0].Pixels[i] != background.Pixels[i];
            const bool inRight = alone[1].Pixels[i] != background.Pixels[i];
            ASSERT_FALSE(inLeft && inRight) << "the spheres overlap at byte " << i;
            painted[0] += inLeft, painted[1] += inRight;
            const uint8_t expected = inLeft ? alone[0].Pixels[i] : alone[1].Pixels[i];
            differ += both.Pixels[i] != expected;
        }
        EXPECT_GT(painted[0], 1000u) << HiddenName(hidden);
        EXPECT_GT(painted[1], 1000u) << HiddenName(hidden);
        EXPECT_EQ(differ, 0u) << HiddenName(hidden);
    }
}

// A message of a scene of several surfaces names the surface it comes from
// and the field, point or character in it; the view's fields belong to no
// surface, and a scene of one names none.
TEST(Surfaces, AMessageNamesTheSurface)
{
    const TSurface good = MakeSurface("r", "s", "0", "-1", "1", "-1", "1");
    TSurface plane = good;
    plane.Title = "plane";
    struct Case {
        const char* name;
        std::vector<TSurface> further;
        const char* beta;
        const char* place;
    };
    const Case cases[] = {
        {"formula", {good, [&] { TSurface s = plane; s.EditRovZ = "r$"; return s; }()}, "50",
         "in surface 3 (plane), in z(r,s)= at character 2"},
        {"point", {[&] { TSurface s = plane; s.EditRovY = "sqrt(r)"; return s; }()}, "50",
         "in surface 2 (plane), in y(r,s)= at r = -1.0000, s = -1.0000"},
        {"limit", {[] { TSurface s; s.EditR2 = "1e39"; return s; }()}, "50",
         "in surface 2, in r= to, while reading the fields"},
        {"view field", {good}, "0", "in Vertical angle (Perspective), while setting up the camera"},
        {"one surface", {}, "0", "in Vertical angle (Perspective), while setting up the camera"},
    };
    for (const Case& c : cases) {
        TPanelTexts texts = ViewTexts(good);
        texts.EditBeta = c.beta;
        TPassOptions options;
        options.Further = c.further;
        TDraw3D view;
        view.SetBitmapSize(Side, Side);
        TRecordingHost host;
        try {
            EXPECT_EQ(parasurf::Plocha(view, texts, host, options), 0) << c.name;
            EXPECT_EQ(host.Errors.size(), 1u) << c.name;
        } catch (const FloatFault&) {
        }
        ASSERT_EQ(host.Places.size(), 1u) << c.name;
        EXPECT_EQ(PlaceText(host.Places[0]), c.place) << c.name;
    }
}

} // namespace
