/*
 * Checks scenes of several surfaces. The first surface lives in the scene's own panel texts,
 * colouring, surface title and sides, and the others in Further; SetSceneSurfaces and
 * SceneSurfaces convert between this layout and a plain list. The file format is 1 only for one
 * plain surface and 2 for anything more. A text that cannot be stored is reported with its
 * surface's number. The list of further surfaces also travels as JSON text through TakeSceneText.
 * Colours are read and written as #rrggbb.
 */
#include <gtest/gtest.h>

#include "scene/fields.h"
#include "scene/scenefile.h"
#include "scene/surface.h"

namespace {

// A tangent plane beside the default band, with every attribute a surface
// has set to something other than its default, and texts JSON must escape.
TSurface TangentPlane()
{
    TSurface plane;
    plane.Title = "Rovina \"t\" ž";
    plane.EditRovX = "r";
    plane.EditRovY = "s";
    // The decimal comma is kept as typed.
    plane.EditRovZ = "0,5*r";
    plane.EditR1 = "-1";
    plane.EditR2 = "1";
    plane.EditS1 = "";
    plane.EditS2 = " 1";
    plane.Colour = TColouring::Height;
    // Front then back: the front, #010203, is the line the eight-surface case looks for.
    plane.Sides = {{1, 2, 3}, {250, 251, 252}};
    return plane;
}

TEST(SceneSurfaces, AScenesSurfacesAreItsFirstAndItsFurtherOnes)
{
    TScene scene;
    scene.Texts.EditAlfa = "45";
    TSurface first = TangentPlane();
    first.Title = "first";
    TSurface second;
    second.EditRovZ = "r*s";
    // The view texts such as EditAlfa are kept. The first surface's formulas, limits, colouring
    // and even its empty s from replace the panel's, and the second goes to Further.
    SetSceneSurfaces(scene, {first, second});
    // The view stays; the first surface's texts fill the panel's.
    EXPECT_EQ(scene.Texts.EditAlfa, "45");
    EXPECT_EQ(scene.Texts.EditRovZ, "0,5*r");
    EXPECT_EQ(scene.Texts.EditS1, "");
    EXPECT_EQ(scene.Colour, TColouring::Height);
    ASSERT_EQ(scene.Further.size(), 1u);
    const std::vector<TSurface> back = SceneSurfaces(scene);
    ASSERT_EQ(back.size(), 2u);
    // Two values are compared with == inside EXPECT_TRUE, so a failure here reports only the case,
    // not the surfaces.
    EXPECT_TRUE(back[0] == first);
    EXPECT_TRUE(back[1] == second);
    // A new surface holds the defaults of the fields it fills.
    const TPanelTexts defaults;
    const TSurface fresh;
    // Each entry of SurfaceMembers pairs a surface field with its panel field, so a fresh surface
    // is compared with the panel's own defaults.
    for (const TSurfaceMember& member : SurfaceMembers)
        EXPECT_EQ(fresh.*member.Surface, defaults.*member.Panel) << FieldOf(member.Panel).Option;
}

// Format 1 for one plain surface, byte for byte what a scene without any
// surface of its own was written as; format 2 whenever the scene holds what
// format 1 cannot; and each reads back as it was.
TEST(SceneSurfaces, TheFormatFollowsWhatTheSceneHoldsAndRoundTrips)
{
    struct Case {
        const char* name;
        // Each change is a captureless lambda, and so converts to this plain function pointer.
        void (*change)(TScene&);
        int format;
        const char* line;  // a line the JSON holds, or nullptr
    };
    // Even a further surface of pure defaults, a title for the first surface or a changed back
    // colour needs format 2. MaxSurfaces - 1 further surfaces fill a scene to its limit.
    const Case cases[] = {
        {"plain", [](TScene&) {}, 1, nullptr},
        {"two surfaces", [](TScene& s) { s.Further = {TangentPlane()}; }, 2, "\"surfaces\": ["},
        {"eight surfaces", [](TScene& s) { s.Further.assign(MaxSurfaces - 1, TangentPlane()); }, 2,
         "\"front\": \"#010203\""},
        {"a default further surface", [](TScene& s) { s.Further = {TSurface()}; }, 2, "\"s2\": \"0.3\""},
        {"first surface's title", [](TScene& s) { s.SurfaceTitle = "band"; }, 2, "\"surface-title\": \"band\""},
        {"first surface's back", [](TScene& s) { s.Sides.Back = {0, 0, 255}; }, 2, "\"back\": \"#0000ff\""},
    };
    for (const Case& c : cases) {
        TScene scene;
        scene.Title = "T";
        scene.Texts.EditBeta = "12";
        c.change(scene);
        EXPECT_EQ(SceneFormatOf(scene), c.format) << c.name;
        const TOutcome<std::string> json = SceneToJson(scene);
        ASSERT_TRUE(json.Ok()) << c.name << ": " << json.Message();
        // The trailing comma means more keys follow, and in the plain output "format" comes first.
        EXPECT_NE(json.Value().find("\"format\": " + std::to_string(c.format) + ","), std::string::npos)
            << c.name << ": " << json.Value();
        if (c.line != nullptr) {
            EXPECT_NE(json.Value().find(c.line), std::string::npos) << c.name << ": " << json.Value();
        }
        const TOutcome<TScene> read = ParseScene(json.Value(), "t.json");
        ASSERT_TRUE(read.Ok()) << c.name << ": " << read.Message();
        EXPECT_EQ(read.Value().Title, "T") << c.name;
        EXPECT_EQ(read.Value().Texts.EditBeta, "12") << c.name;
        // The whole list of surfaces must read back equal, not only the first.
        EXPECT_TRUE(SceneSurfaces(read.Value()) == SceneSurfaces(scene)) << c.name;
    }
    TScene plain;
    // The exact bytes of format 1 are pinned: a two-space indent, keys in table order, a final
    // newline, and no title, colour or y2 key for a plain default scene.
    EXPECT_EQ(SceneToJson(plain).Value(),
              "{\n  \"format\": 1,\n  \"fx\": \"cos(r)+s*cos(r/2)*cos(r)\",\n  \"fy\": \"sin(r)+s*cos(r/2)*sin(r)\",\n"
              "  \"fz\": \"s*sin(r/2)\",\n  \"alpha\": \"30\",\n  \"beta\": \"25\",\n  \"dist\": \"15\",\n"
              "  \"light-alpha\": \"60\",\n  \"light-beta\": \"30\",\n  \"x1\": \"-1.7\",\n  \"x2\": \"1.7\",\n"
              "  \"y1\": \"-1.7\",\n  \"r1\": \"0\",\n  \"r2\": \"6.28\",\n  \"s1\": \"-0.3\",\n  \"s2\": \"0.3\"\n}\n");
}

TEST(SceneSurfaces, ATextThatCannotBeStoredNamesItsSurface)
{
    struct Case { const char* name; std::string TSurface::*member; std::string text; const char* message; };
    const Case cases[] = {
        {"long", &TSurface::EditR2, std::string(MaxSceneText + 1, '1'),
         "surface 3: the text of \"r2\" is longer than 32767 bytes"},
        {"not UTF-8", &TSurface::Title, "\xC3\x28", "surface 3: the text of \"title\" is not UTF-8"},
    };
    for (const Case& c : cases) {
        TScene scene;
        scene.Further = {TSurface(), TSurface()};
        // Further[1] is the scene's third surface, hence "surface 3" in the message.
        scene.Further[1].*c.member = c.text;
        const TOutcome<std::string> json = SceneToJson(scene);
        EXPECT_FALSE(json.Ok()) << c.name;
        EXPECT_EQ(json.Message(), c.message) << c.name;
        // SurfacesToJson on the same list must fail as well.
        EXPECT_FALSE(SurfacesToJson(scene.Further).Ok()) << c.name;
    }
}

// A link carries the further surfaces as the JSON text of their list.
TEST(SceneSurfaces, TheListTextTakesWhatTheFileHolds)
{
    const TOutcome<std::string> list = SurfacesToJson({TangentPlane(), TSurface()});
    ASSERT_TRUE(list.Ok()) << list.Message();
    TScene scene;
    ASSERT_TRUE(TakeSceneText("surfaces", list.Value(), scene).Ok());
    ASSERT_EQ(scene.Further.size(), 2u);
    EXPECT_TRUE(scene.Further[0] == TangentPlane());
    EXPECT_TRUE(scene.Further[1] == TSurface());
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"[{\"fx\": \"r\",}]", "the list of \"surfaces\" is not JSON at byte"},
        {"{}", "the value of \"surfaces\" is an object, not a list"},
        {"[{\"fz\": \"r\", \"fz\": \"r\"}]", "surface 2: the key \"fz\" appears more than once"},
        {"[{\"title\": \"a\"}, {\"x1\": \"0\"}]", "surface 3: unknown key \"x1\""},
    };
    // Each message must begin with the expected text (find returns 0), with no path before it.
    for (const Case& c : cases) {
        TScene taken;
        const TOutcome<> outcome = TakeSceneText("surfaces", c.text, taken);
        EXPECT_FALSE(outcome.Ok()) << c.text;
        EXPECT_EQ(outcome.Message().find(c.message), 0u) << c.text << ": " << outcome.Message();
        // A failed take leaves Further empty, even when the list's first surface was valid.
        EXPECT_TRUE(taken.Further.empty()) << c.text;
    }
}

TEST(SceneSurfaces, ColoursReadAsHexadecimalTriples)
{
    struct Case { const char* text; std::optional<TRgbColour> rgb; };
    // Only "#" and exactly six hex digits, in either case, are accepted; for example 8f, eb and ff
    // give 143, 235 and 255.
    const Case cases[] = {
        {"#8febff", TRgbColour{143, 235, 255}}, {"#8FEBFF", TRgbColour{143, 235, 255}}, {"#000000", TRgbColour{0, 0, 0}},
        {"8febff", std::nullopt}, {"#8febf", std::nullopt}, {"#8febff0", std::nullopt},
        {"#8febfg", std::nullopt}, {"", std::nullopt}, {"# 8febf", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RgbFromText(c.text), c.rgb) << c.text;
        if (c.rgb) {
            // Each valid colour is also written back by RgbText and read again, which must give
            // the same triple.
            EXPECT_EQ(RgbFromText(RgbText(*c.rgb)), c.rgb) << c.text;
        }
    }
    // RgbText writes lower-case digits.
    EXPECT_EQ(RgbText({143, 235, 255}), "#8febff");
}

} // namespace
