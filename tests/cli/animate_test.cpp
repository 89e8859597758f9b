// parasurf-cli animate: a failed frame's message, its place and its number;
// the notes of frames drawn around undefined points; a file that cannot be
// written told apart from a frame's message.
#include <gtest/gtest.h>

#include "clirun.h"
#include "support/tempfolder.h"

namespace {

class AnimateCommand : public TTempFolderTest {
protected:
    AnimateCommand() : TTempFolderTest("parasurf-animate-") {}
    std::string File(const char* name) const { return (Dir / name).string(); }
};

TEST_F(AnimateCommand, AFailedFrameTellsItsPlaceAndNumber)
{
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
    for (const Case& c : cases) {
        std::vector<std::string> args = {"animate", "-o", File("f%d.png"), "--size", "40x40"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TCliResult result = RunCliWith(args);
        const std::string name = testing::PrintToString(c.args);
        EXPECT_EQ(result.Code, c.code) << name;
        EXPECT_EQ(result.Err, c.err) << name;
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
    for (const Case& c : cases) {
        const TCliResult result = RunCliWith({"animate", "-o", File(c.file), "--frames", "2", "--size", "20x20"});
        EXPECT_EQ(result.Code, ExitCantCreate) << c.file;
        EXPECT_EQ(result.Err.rfind(c.err, 0), 0u) << c.file << result.Err;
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
    EXPECT_EQ(result.Err, "parasurf-cli: frame 0: " + note);
    EXPECT_TRUE(std::filesystem::exists(File("cap2.png")));
}

} // namespace
