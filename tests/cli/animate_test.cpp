// parasurf-cli animate: a failed frame's message, its place and its number;
// the notes of frames drawn around undefined points; a file that cannot be
// written told apart from a frame's message.
#include <gtest/gtest.h>

#include <cstring>
#include "clifiles.h"
#include "clirun.h"
#include "support/tempfolder.h"

namespace {

// Each test gets its own temporary folder, Dir, from TTempFolderTest, with this prefix passed to
// the base; File names a file inside it, and a name holding %d is passed on unexpanded as the
// frame pattern.
class AnimateCommand : public TTempFolderTest {
protected:
    AnimateCommand() : TTempFolderTest("parasurf-animate-") {}
    std::string File(const char* name) const { return (Dir / name).string(); }
};

TEST_F(AnimateCommand, AFailedFrameTellsItsPlaceAndNumber)
{
    // Each case holds the options added after the fixed ones, the exit code expected, and the
    // whole of standard error, word for word.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    } const cases[] = {
        {{"--frames", "4", "--alpha", "-90"}, ExitFault,
         "Floating point division by zero.\n"
         "in Horizont. angle (Perspective), while setting up the camera\n"
         "in frame 1 (frames 0 to 3), where --alpha is 0.00\n"},
        {{"--frames", "4", "--turn", "beta", "--beta", "-180"}, ExitFault,
         "Floating point division by zero.\n"
         "in Vertical angle (Perspective), while setting up the camera\n"
         "in frame 2 (frames 0 to 3), where --beta is 0.00\n"},
        {{"--frames", "3", "--fz", "ln(2-r)"}, ExitMessage,
         "Nepřípustný argument logaritmu\n"
         "in z(r,s)= at r = 2.0410, s = -0.2700\n"
         "in frame 0 (frames 0 to 2), where --alpha is 30\n"},
        {{"--frames", "2", "--fz", "sin r"}, ExitMessage,
         "Chybny vyraz\nin z(r,s)= at character 4\nin frame 0 (frames 0 to 1), where --alpha is 30\n"},
        {{"--frames", "2", "--fx", "exp(1000*r)"}, ExitFault,
         "Floating point overflow.\n"
         "in the distance from the eye at r = 0.3925, s = -0.3000\n"
         "in frame 0 (frames 0 to 1), where --alpha is 30\n"},
        {{"--frames", "2", "--turn", "light", "--light-alpha", "10", "--r1", "1", "--r2", "1"}, ExitMessage,
         "Nepřípustné meze parametrů\nin r= to at r = 1.0000, s = 0.3300\n"
         "in frame 0 (frames 0 to 1), where --light-alpha is 10\n"},
    };
    // The expected texts follow from a turn of 360/frames per frame: with four frames and --alpha
    // -90, frame 1 has -90 + 90 = 0, and with --beta -180, frame 2 has -180 + 2 * 90 = 0; both
    // fail there with division by zero.
    for (const Case& c : cases) {
        std::vector<std::string> args = {"animate", "-o", File("f%d.png"), "--size", "40x40"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TCliResult result = RunCliWith(args);
        // The printed arguments label a failing expectation, so it is clear which case broke.
        const std::string name = testing::PrintToString(c.args);
        EXPECT_EQ(result.Code, c.code) << name;
        EXPECT_EQ(result.Err, c.err) << name;
        // The folder must stay empty even when the failing frame is not frame 0, so frames written
        // before it must not be left behind.
        EXPECT_TRUE(std::filesystem::is_empty(Dir)) << name;
    }
}

// The file's failure is told by the outcome's kind, whatever its words.
TEST_F(AnimateCommand, AnUnwrittenFileIsNoFrameMessage)
{
    std::filesystem::create_directory(Dir / "1.png");  // frame 1's name taken by a folder
    struct Case {
        const char* file;
        const char* err;  // the start of standard error
    } const cases[] = {
        {"no/such/a.webp", "parasurf-cli: cannot write "},
        {"%d.png", "parasurf-cli: "},
    };
    // With %d.png, frame 1's file is the folder made above, so that frame cannot be written; the
    // message then only has to start with the program's prefix.
    for (const Case& c : cases) {
        const TCliResult result = RunCliWith({"animate", "-o", File(c.file), "--frames", "2", "--size", "20x20"});
        EXPECT_EQ(result.Code, ExitCantCreate) << c.file;
        // rfind at position 0 returns 0 only when standard error starts with the expected text.
        EXPECT_EQ(result.Err.rfind(c.err, 0), 0u) << c.file << result.Err;
        // A file that cannot be written must not carry the frame context that a frame's own
        // failure gets.
        EXPECT_EQ(result.Err.find("in frame"), std::string::npos) << c.file;
    }
}

// A note a frame, printed again only when it changes as the surface turns.
TEST_F(AnimateCommand, FramesDrawnAroundUndefinedPointsSaySo)
{
    const std::string note = "Left out 536 of 1680 quads; the first: Záporný argument odmocniny, "
                             "in z(r,s)= at r = -1.0000, s = -1.0000\n";
    const TCliResult result = RunCliWith({"animate", "-o", File("cap%d.png"), "--frames", "3", "--size", "30x30",
                                          "--fx=r", "--fy=s", "--fz=sqrt(1-r*r-s*s)", "--r1=-1", "--r2=1",
                                          "--s1=-1", "--s2=1", "--skip-undefined"});
    EXPECT_EQ(result.Code, ExitOk);
    // Three frames are drawn, yet only frame 0's note appears: the same quads are left out in each
    // frame, so frames 1 and 2 add nothing.
    EXPECT_EQ(result.Err, "parasurf-cli: frame 0: " + note);
    // cap2.png is the last of frames 0 to 2, so with --skip-undefined every frame is written
    // despite the undefined points.
    EXPECT_TRUE(std::filesystem::exists(File("cap2.png")));
}

TEST_F(CommandLineFiles, AnimateWritesFramesAsRenderDraws)
{
    // The pass options reach every frame as they reach render's picture.
    const std::vector<std::string> passOptions[] = {
        {}, {"--hidden", "exact", "--grid", "160x40"}, {"--axes", "--colour", "height", "--title", "Spin"}};
    // For each option set, animate runs once, and then chosen frames are compared, byte for byte,
    // with single renders.
    for (const auto& options : passOptions) {
        const std::string name = testing::PrintToString(options);
        // Seven frames: the turned angles have more than two decimals, which
        // the texts round to two.
        std::vector<std::string> animate = {"animate", "-o", File("f%d.png"), "--frames", "7", "--turn", "beta",
                                            "--size", "200x150"};
        animate.insert(animate.end(), options.begin(), options.end());
        const TCliResult result = RunCliWith(animate);
        ASSERT_EQ(result.Code, ExitOk) << name << result.Err;
        // Each frame's beta is 25 + k * 360 / 7; frame 1 is 25 + 51.43 = 76.43, frame 3 is 25 +
        // 154.29 = 179.29, and frame 6 is 25 + 308.57 = 333.57.
        struct Case {
            const char* file;
            const char* beta;
        } const cases[] = {{"f0.png", "25"}, {"f1.png", "76.43"}, {"f3.png", "179.29"}, {"f6.png", "333.57"}};
        for (const Case& c : cases) {
            // Every case renders into the same r.png, overwriting the previous case's picture
            // before the comparison.
            std::vector<std::string> render = {"render", "-o", File("r.png"), "--beta", c.beta, "--size", "200x150"};
            render.insert(render.end(), options.begin(), options.end());
            ASSERT_EQ(RunCliWith(render).Code, ExitOk) << name;
            EXPECT_EQ(ReadFile(File(c.file)), ReadFile(File("r.png"))) << c.file << " " << name;
        }
        // Seven frames are numbered 0 to 6, so no eighth file may appear.
        EXPECT_FALSE(std::filesystem::exists(File("f7.png"))) << name;
    }
    // In a WebP file's RIFF header, bytes 8 to 11 read WEBP, which shows that the .webp name gave
    // one animation file.
    ASSERT_EQ(RunCliWith({"animate", "-o", File("spin.webp"), "--frames", "3", "--size", "40x40"}).Code, ExitOk);
    EXPECT_EQ(ReadFile(File("spin.webp")).substr(8, 4), "WEBP");
}

// Bad values of animate get their exit code and leave no file behind.
TEST_F(CommandLineFiles, BadFramesAndOutputsWriteNoFile)
{
    // The prefix check on err lets cases whose messages continue, such as the pattern error that
    // ends with the name, match on their first part only.
    struct Case {
        std::vector<std::string> args;
        const char* file;
        int code;
        const char* err;  // the first line
    } const cases[] = {
        {{"animate", "--frames", "0"}, "a.webp", ExitUsage, "parasurf-cli: --frames takes a whole number from 1 to 3600"},
        {{"animate"}, "a.webp", ExitUsage, "parasurf-cli: animate needs --frames N"},
        {{"animate", "--frames", "2", "--format", "png"}, "a%d.png", ExitUsage, "parasurf-cli: animate takes no --format"},
        {{"animate", "--frames", "2", "--example", "nosuch"}, "a.webp", ExitUsage, "parasurf-cli: no example is named 'nosuch'"},
        {{"animate", "--frames", "2", "--turn", "gamma"}, "a.webp", ExitUsage, "parasurf-cli: --turn takes alpha, beta or light"},
        {{"animate", "--frames", "2"}, "a%d%d.png", ExitUsage, "parasurf-cli: a frame pattern holds exactly one %d (such as %03d) and ends in .png: "},
        {{"animate", "--frames", "2"}, "a.gif", ExitUsage, "parasurf-cli: the animation file must end in .webp, or be a pattern such as frames/%03d.png"},
        {{"animate", "--frames", "3", "--fz", "sin r"}, "a.webp", ExitMessage, "Chybny vyraz"},
        {{"animate", "--frames", "4", "--alpha", "-90"}, "a%d.png", ExitFault, "Floating point division by zero."},
        {{"animate", "--frames", "2", "--size", "30x30"}, "no/such/dir/a.webp", ExitCantCreate, "parasurf-cli: cannot write "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The output goes right after the command word, so every case's arguments can start with
        // "animate".
        args.insert(args.begin() + 1, {"-o", File(c.file)});
        const TCliResult result = RunCliWith(args);
        EXPECT_EQ(result.Code, c.code) << c.file << " " << c.args.back();
        EXPECT_EQ(result.Err.substr(0, std::strlen(c.err)), c.err) << c.file << " " << c.args.back();
        // An empty folder is required in every case, including the frame-pattern fault case, where
        // frame 0 would come before the failing frame 1.
        EXPECT_TRUE(std::filesystem::is_empty(Dir)) << c.file << " " << c.args.back();
    }
}

} // namespace
