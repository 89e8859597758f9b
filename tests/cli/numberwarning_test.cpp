// A number option read only in part: warned of, its value and picture kept.
#include <gtest/gtest.h>

#include "cli/numberwarning.h"
#include "clirun.h"
#include "support/tempfolder.h"

namespace {

TEST(NumberWarning, SaysWhatWasReadOfATextThatIsANumberOnlyInPart)
{
    struct Case {
        const char* option;
        const char* text;
        const char* warning;  // nullptr: none
    } const cases[] = {
        {"--r2", "2*pi", "--r2: read '2*pi' as 2"},
        {"--alpha", "45,5", "--alpha: read '45,5' as 45"},
        {"--dist", "abc", "--dist: read 'abc' as 0"},
        {"--x1", " -1.7e1x", "--x1: read ' -1.7e1x' as -1.7e1"},
        {"--s1", "1e", "--s1: read '1e' as 1"},
        {"--beta", "1e400x", "--beta: read '1e400x' as 1e400"},  // the pass reports the overflow
        {"--r2", "6.28", nullptr},
        {"--r2", " 6.28\t ", nullptr},  // blanks round a number are no part of it
        {"--light-beta", "-.5E+2", nullptr},
        {"--r1", "", nullptr},
        {"--dist", "   ", nullptr},
    };
    for (const Case& c : cases) {
        const auto warning = PartlyReadWarning(c.option, c.text);
        ASSERT_EQ(warning.has_value(), c.warning != nullptr) << c.option << " " << c.text;
        if (c.warning) {
            EXPECT_EQ(*warning, c.warning) << c.option << " " << c.text;
        }
    }
}

TEST(NumberWarning, FormulasAreNoNumberOptions)
{
    struct Case {
        const char* option;
        bool number;
    } const cases[] = {
        {"--fx", false}, {"--fy", false}, {"--fz", false},   {"--title", false}, {"--size", false},
        {"--alpha", true}, {"--beta", true}, {"--dist", true}, {"--light-alpha", true},
        {"--light-beta", true}, {"--x1", true}, {"--x2", true}, {"--y1", true},
        {"--r1", true}, {"--r2", true}, {"--s1", true}, {"--s2", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumberOption(c.option), c.number) << c.option;
}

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

} // namespace
