// parasurf-cli's --antialias and --colour: what they refuse, what leaves the
// plain picture's bytes alone, and the colouring a scene file keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "clirun.h"
#include "support/tempfolder.h"

namespace {

// Fixture giving each test its own temporary folder with the prefix "parasurf-smoothcolour-".
class SmoothColourCommand : public TTempFolderTest {
protected:
    SmoothColourCommand() : TTempFolderTest("parasurf-smoothcolour-") {}
    std::string File(const char* name) const { return (Dir / name).string(); }
};

// Reads the whole file in binary, so PNG and PPM bytes are compared exactly; a file that cannot be
// opened reads as empty.
std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// render's picture as PPM on standard output, 120 x 90 unless args say.
TCliResult RenderPpm(std::vector<std::string> args)
{
    // The fixed options go in front, so a later option among args, such as --size, is the one that
    // counts.
    args.insert(args.begin(), {"render", "-o", "-", "--format", "ppm", "--size", "120x90"});
    return RunCliWith(args);
}

// Each case must give a usage exit, print nothing to standard output, and begin standard error
// with "parasurf-cli: " followed by the message. For the --size case, 3 x 3000 = 9000 exceeds
// 8192, although 3000 alone would be drawn.
TEST_F(SmoothColourCommand, BadValuesAreUsageErrors)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } const cases[] = {
        {{"--antialias", "0"}, "--antialias takes a whole number from 1 (off) to 8"},
        {{"--antialias", "9"}, "--antialias takes a whole number from 1 (off) to 8"},
        {{"--antialias", "2x"}, "--antialias takes a whole number from 1 (off) to 8"},
        {{"--antialias", ""}, "--antialias takes a whole number from 1 (off) to 8"},
        {{"--antialias", "-2"}, "--antialias takes a whole number from 1 (off) to 8"},
        {{"--antialias", "3", "--size", "3000x100"},
         "--antialias 3 draws the picture 3 times larger, and its larger side may be at most 8192 pixels then"},
        {{"--antialias", "2", "--format", "svg"}, "--antialias smooths the edges of pixel pictures"},
        {{"--antialias", "2", "--format", "pdf"}, "--antialias smooths the edges of pixel pictures"},
        {{"--colour", "red"}, "--colour takes sides, height, r or s"},
        {{"--colour", "Height"}, "--colour takes sides, height, r or s"},
        {{"--colour", ""}, "--colour takes sides, height, r or s"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", "-o", "-"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TCliResult result = RunCliWith(args);
        const std::string name = testing::PrintToString(c.args);
        EXPECT_EQ(result.Code, ExitUsage) << name;
        EXPECT_EQ(result.Out, "") << name;
        EXPECT_EQ(result.Err.rfind("parasurf-cli: " + c.message, 0), 0u) << name << "\n" << result.Err;
    }
    // A mesh output takes no --antialias.
    const TCliResult mesh = RunCliWith({"render", "-o", File("m.obj"), "--antialias", "2"});
    EXPECT_EQ(mesh.Code, ExitUsage);
    // 12 is above the highest value, 8, so animate refuses it as render does.
    const TCliResult animate = RunCliWith({"animate", "-o", File("a.webp"), "--frames", "2", "--antialias", "12"});
    EXPECT_EQ(animate.Code, ExitUsage);
}

// Off and the side colours, given or not, are the plain picture byte for
// byte; each other value changes it.
TEST_F(SmoothColourCommand, OffAndSidesAreThePlainPicture)
{
    // plain says whether the case must give the same bytes as the picture with no options; "sides"
    // and 1 must, and every other value must differ.
    struct Case {
        std::vector<std::string> args;
        bool plain;
    } const cases[] = {
        {{"--antialias", "1"}, true},
        {{"--colour", "sides"}, true},
        {{"--antialias=1", "--colour=sides", "--hidden", "painter"}, true},
        {{"--antialias", "4", "--antialias", "1"}, true},  // the last counts
        {{"--antialias", "2"}, false},
        {{"--antialias", "8"}, false},
        {{"--colour", "height"}, false},
        {{"--colour", "r"}, false},
        {{"--colour", "s"}, false},
    };
    // The reference picture, 120 x 90 PPM with no smoothing or colouring options.
    const TCliResult plain = RenderPpm({});
    ASSERT_EQ(plain.Code, ExitOk) << plain.Err;
    for (const Case& c : cases) {
        const TCliResult result = RenderPpm(c.args);
        const std::string name = testing::PrintToString(c.args);
        ASSERT_EQ(result.Code, ExitOk) << name << ": " << result.Err;
        // Equal sizes show that the output stays 120 x 90 whatever the smoothing, so only the
        // pixels differ.
        EXPECT_EQ(result.Out.size(), plain.Out.size()) << name;
        EXPECT_EQ(result.Out == plain.Out, c.plain) << name;
    }
}

// scene --colour writes the key; render of that scene is render --colour, and
// --colour given with the scene overrides it.
TEST_F(SmoothColourCommand, SceneFilesKeepTheColouring)
{
    // colour is written into the scene, over is given beside it, and sameAs is the --colour whose
    // direct render the scene's picture must equal.
    struct Case {
        const char* colour;
        std::vector<std::string> over;  // options given with the scene
        const char* sameAs;             // the --colour render draws alike
    } const cases[] = {
        {"height", {}, "height"},
        {"s", {}, "s"},
        {"height", {"--colour", "sides"}, "sides"},
        {"r", {"--colour", "height"}, "height"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.colour) + " " + testing::PrintToString(c.over);
        const std::string scene = File("t.parasurf.json");
        // Each case rewrites the same scene file from the torus example.
        const TCliResult written = RunCliWith({"scene", "--example", "torus", "--colour", c.colour, "-o", scene});
        ASSERT_EQ(written.Code, ExitOk) << name << ": " << written.Err;
        // The scene must hold the key exactly as "colour": "value".
        EXPECT_NE(ReadBytes(scene).find("\"colour\": \"" + std::string(c.colour) + "\""), std::string::npos)
            << name;
        std::vector<std::string> fromScene = {"--scene", scene};
        fromScene.insert(fromScene.end(), c.over.begin(), c.over.end());
        const TCliResult drawn = RenderPpm(fromScene);
        // The reference for the case, drawn from options with no scene.
        const TCliResult expected = RenderPpm({"--example", "torus", "--colour", c.sameAs});
        ASSERT_EQ(drawn.Code, ExitOk) << name << ": " << drawn.Err;
        EXPECT_TRUE(drawn.Out == expected.Out) << name;
        // Written again from the scene, the key stays.
        const TCliResult again = RunCliWith({"scene", "--scene", scene});
        // Printing the scene read back must give its file's bytes again, so the colour key
        // survives a round trip unchanged.
        EXPECT_EQ(again.Out, ReadBytes(scene)) << name;
    }
    // --antialias is for pictures and the scene has no place for it, so scene refuses it as a bad
    // command line.
    const TCliResult refused = RunCliWith({"scene", "--antialias", "2"});
    EXPECT_EQ(refused.Code, ExitUsage);
}

// animate draws each frame as render does: its first frame, the scene as
// given, is render's picture with the same smoothing and colouring.
TEST_F(SmoothColourCommand, AnimateFramesAreRendersPictures)
{
    // The same look for both commands: smoothing 3, height colouring and exact hidden surfaces.
    const std::vector<std::string> look = {"--example", "torus", "--size", "80x60", "--antialias", "3",
                                           "--colour", "height", "--hidden", "exact"};
    // f%d.png numbers the frames from 0, so two frames give f0.png and f1.png.
    std::vector<std::string> animate = {"animate", "-o", File("f%d.png"), "--frames", "2"};
    animate.insert(animate.end(), look.begin(), look.end());
    const TCliResult frames = RunCliWith(animate);
    ASSERT_EQ(frames.Code, ExitOk) << frames.Err;
    std::vector<std::string> render = {"render", "-o", File("r.png")};
    render.insert(render.end(), look.begin(), look.end());
    const TCliResult picture = RunCliWith(render);
    ASSERT_EQ(picture.Code, ExitOk) << picture.Err;
    // Frame 0, the scene as given, must be render's picture; frame 1 must differ, so the frames
    // change.
    EXPECT_TRUE(ReadBytes(File("f0.png")) == ReadBytes(File("r.png")));
    EXPECT_FALSE(ReadBytes(File("f1.png")) == ReadBytes(File("r.png")));
}

} // namespace
