// A number option read only in part: warned of on every road of the command
// line (options, a scene file, eval's r and s), its value and picture kept.
#include <gtest/gtest.h>

#include <fstream>

#include "clirun.h"
#include "support/tempfolder.h"

namespace {

class NumberWarningFiles : public TTempFolderTest {
protected:
    NumberWarningFiles() : TTempFolderTest("parasurf-numberwarning-") {}
    std::string File(const char* name) const { return (Dir / name).string(); }
};

// The warning goes to standard error; the picture is the one of the number read.
TEST_F(NumberWarningFiles, WarnsAndDrawsWhatThePanelDraws)
{
    struct Case {
        std::vector<std::string> given, plain;
        const char* err;
    } const cases[] = {
        {{"--r2", "2*pi"}, {"--r2", "2"}, "parasurf-cli: --r2: read '2*pi' as 2\n"},
        {{"--alpha=45,5"}, {"--alpha", "45"}, "parasurf-cli: --alpha: read '45,5' as 45\n"},
        {{"--dist", "abc", "--beta", "20x"}, {"--dist", "0", "--beta", "20"},
         "parasurf-cli: --dist: read 'abc' as 0\nparasurf-cli: --beta: read '20x' as 20\n"},
        {{"--r2", "x", "--r2", "3"}, {"--r2", "3"}, ""},  // only the last counts
    };
    for (const Case& c : cases) {
        std::vector<std::string> given = {"render", "-o", File("given.ppm"), "--size", "60x60"};
        given.insert(given.end(), c.given.begin(), c.given.end());
        std::vector<std::string> plain = {"render", "-o", File("plain.ppm"), "--size", "60x60"};
        plain.insert(plain.end(), c.plain.begin(), c.plain.end());
        const TCliResult warned = RunCliWith(given);
        const TCliResult quiet = RunCliWith(plain);
        const std::string name = testing::PrintToString(c.given);
        EXPECT_EQ(warned.Err, c.err) << name;
        EXPECT_EQ(quiet.Err, "") << name;
        EXPECT_EQ(warned.Code, quiet.Code) << name;
        EXPECT_EQ(ReadFile(File("given.ppm")), ReadFile(File("plain.ppm"))) << name;
    }
}

// A scene file's number is named as its key; an option over it is named
// alone, as the file's text is not drawn.
TEST_F(NumberWarningFiles, ASceneFilesNumberIsWarnedOfByItsKey)
{
    const std::string scene = File("scene.parasurf.json");
    std::ofstream(scene) << R"({"format": 1, "r2": "2*pi", "alpha": "30deg", "fx": "r*2"})";
    struct Case {
        std::vector<std::string> options;
        const char* err;
    } const cases[] = {
        {{}, "parasurf-cli: alpha: read '30deg' as 30\nparasurf-cli: r2: read '2*pi' as 2\n"},
        {{"--r2", "3x"}, "parasurf-cli: alpha: read '30deg' as 30\nparasurf-cli: --r2: read '3x' as 3\n"},
        {{"--alpha", "30"}, "parasurf-cli: r2: read '2*pi' as 2\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"scene", "--scene", scene};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const TCliResult result = RunCliWith(args);
        EXPECT_EQ(result.Code, 0) << testing::PrintToString(c.options);
        EXPECT_EQ(result.Err, c.err) << testing::PrintToString(c.options);
    }
    // From standard input alike.
    const TCliResult piped = RunCliWith({"scene", "--scene", "-"}, {R"({"format": 1, "s1": "-0.3*2"})"});
    EXPECT_EQ(piped.Err, "parasurf-cli: s1: read '-0.3*2' as -0.3\n");
}

// eval reads r and s as the panel reads a limit, and says so.
TEST(NumberWarning, EvalWarnsOfRAndS)
{
    struct Case {
        std::vector<std::string> args;
        const char* out;
        const char* err;
    } const cases[] = {
        {{"eval", "r+s", "--r", "pi", "--s", "2"}, "2\n", "parasurf-cli: --r: read 'pi' as 0\n"},
        {{"eval", "r*s", "--r", "2", "--s=3*2"}, "6\n", "parasurf-cli: --s: read '3*2' as 3\n"},
        {{"eval", "r", "--r", "1.5"}, "1.5\n", ""},
        {{"eval", "r", "--r", "x", "--r", " 4 "}, "4\n", ""},  // the last counts
    };
    for (const Case& c : cases) {
        const TCliResult result = RunCliWith(c.args);
        const std::string name = testing::PrintToString(c.args);
        EXPECT_EQ(result.Code, 0) << name;
        EXPECT_EQ(result.Out, c.out) << name;
        EXPECT_EQ(result.Err, c.err) << name;
    }
}

} // namespace
