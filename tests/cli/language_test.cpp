// The command line's messages in the language chosen by --lang or the
// environment; without either, exactly the program's own texts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "clirun.h"
#include "front/messages.h"
#include "support/tempfolder.h"

namespace {

// Its destructor unsets the language variable, as setenv changes the whole process's environment
// and a value left by one case would reach later tests.
class LanguageChoice : public TTempFolderTest {
protected:
    LanguageChoice() : TTempFolderTest("parasurf-language-") {}
    ~LanguageChoice() override { unsetenv(LanguageVariable); }
    std::string File(const char* name) const { return (Dir / name).string(); }
};

TEST_F(LanguageChoice, MessagesNotesAndFaultsFollowTheLanguageWithTheirPlaces)
{
    // An empty variable still gives the program's own texts, as the case with the empty string
    // shows, while an unknown name is a usage problem in the next test.
    struct Case {
        const char* variable;  // PARASURF_LANG, or nullptr for none
        std::vector<std::string> args;
        int code;
        std::string err;
    } const cases[] = {
        {nullptr, {"--lang", "en", "render", "--fz", "ln(r-3)"}, ExitMessage,
         "Invalid argument of the logarithm\nin z(r,s)= at r = 0.0000, s = -0.3000\n"},
        {nullptr, {"--lang=en", "render", "--fz", "ln(r-3)"}, ExitMessage,
         "Invalid argument of the logarithm\nin z(r,s)= at r = 0.0000, s = -0.3000\n"},
        // After the command as well as before it.
        {nullptr, {"render", "--lang", "en", "--fz", "ln(r-3)"}, ExitMessage,
         "Invalid argument of the logarithm\nin z(r,s)= at r = 0.0000, s = -0.3000\n"},
        {nullptr, {"render", "--fz", "ln(r-3)", "--lang=en"}, ExitMessage,
         "Invalid argument of the logarithm\nin z(r,s)= at r = 0.0000, s = -0.3000\n"},
        {nullptr, {"render", "--fz", "ln(r-3)"}, ExitMessage,
         "Nepřípustný argument logaritmu\nin z(r,s)= at r = 0.0000, s = -0.3000\n"},
        {"en", {"render", "--fz", "ln(r-3)"}, ExitMessage,
         "Invalid argument of the logarithm\nin z(r,s)= at r = 0.0000, s = -0.3000\n"},
        // The option wins over the environment.
        {"en", {"--lang", "cs", "render", "--fz", "ln(r-3)"}, ExitMessage,
         "Nepřípustný argument logaritmu\nin z(r,s)= at r = 0.0000, s = -0.3000\n"},
        {"", {"render", "--r1", "1", "--r2", "1"}, ExitMessage,
         "Nepřípustné meze parametrů\nin r= to at r = 1.0000, s = 0.3300\n"},
        {nullptr, {"--lang", "en", "render", "--r1", "1", "--r2", "1"}, ExitMessage,
         "Invalid parameter limits\nin r= to at r = 1.0000, s = 0.3300\n"},
        {nullptr, {"--lang", "en", "render", "--fz", "ln(r-3)", "--skip-undefined"}, ExitOk,
         "parasurf-cli: Left out 819 of 1680 quads; the first: Invalid argument of the logarithm, "
         "in z(r,s)= at r = 0.0000, s = -0.3000\n"},
        {nullptr, {"--lang", "en", "render", "--fx", "(r"}, ExitMessage,
         "Syntax error in the formula\nin x(r,s)= at character 3\n"},
        {nullptr, {"--lang", "en", "render", "--fx", "r+"}, ExitMessage,
         "The formula cannot be evaluated: an operand is missing\nin x(r,s)= at r = 0.0000, s = -0.3000\n"},
        {nullptr, {"--lang", "en", "eval", "sqrt(-1)"}, ExitMessage,
         "Square root of a negative number\nat r = 0.0000, s = 0.0000\n"},
        {nullptr, {"--lang", "en", "eval", "1/0"}, ExitMessage, "Division by zero\nat r = 0.0000, s = 0.0000\n"},
        {nullptr, {"--lang", "en", "animate", "--frames", "2", "--fz", "sqrt(r-9)"}, ExitMessage,
         "Square root of a negative number\nin z(r,s)= at r = 0.0000, s = -0.3000\n"
         "in frame 0 (frames 0 to 1), where --alpha is 30\n"},
    };
    for (const Case& c : cases) {
        // The environment is set or cleared for every case, since a value from the case before
        // would otherwise carry over.
        if (c.variable != nullptr)
            setenv(LanguageVariable, c.variable, 1);
        else
            unsetenv(LanguageVariable);
        std::vector<std::string> args = c.args;
        // The command sits at index 0 without a leading --lang, at 1 after --lang=en and at 2
        // after --lang en; only the drawing commands get an output file and a 40x40 size, appended
        // after their own options, while eval gets neither.
        const bool draws = args.size() > 2 && (args[0] == "render" || args[2] == "render" || args[1] == "render"
                                               || args[2] == "animate");
        if (draws)
            args.insert(args.end(), {"-o", File(args[2] == "animate" ? "a.webp" : "x.png"), "--size", "40x40"});
        const TCliResult result = RunCliWith(args);
        const std::string name = std::string(c.variable ? c.variable : "-") + " " + testing::PrintToString(c.args);
        EXPECT_EQ(result.Code, c.code) << name;
        // Standard error is compared whole: the message, then its place, and for animate a third
        // line naming the frame and the value of --alpha there.
        EXPECT_EQ(result.Err, c.err) << name;
    }
}

TEST_F(LanguageChoice, ANameThatIsNoLanguageIsAUsageProblem)
{
    struct Case {
        const char* variable;
        std::vector<std::string> args;
        std::string problem;
    } const cases[] = {
        {nullptr, {"--lang", "de", "eval", "1"}, "parasurf-cli: --lang takes en or cs, not de\n"},
        {nullptr, {"--lang=", "eval", "1"}, "parasurf-cli: --lang takes en or cs, not \n"},
        {nullptr, {"--lang"}, "parasurf-cli: --lang takes en or cs\n"},
        {"english", {"eval", "1"}, "parasurf-cli: PARASURF_LANG takes en or cs, not english\n"},
    };
    // An unknown name in the environment is rejected like an unknown --lang value, but the problem
    // names PARASURF_LANG instead of the option.
    for (const Case& c : cases) {
        if (c.variable != nullptr)
            setenv(LanguageVariable, c.variable, 1);
        else
            unsetenv(LanguageVariable);
        const TCliResult result = RunCliWith(c.args);
        const std::string name = testing::PrintToString(c.args);
        EXPECT_EQ(result.Code, ExitUsage) << name;
        // Each problem is one line followed by the usage pointer, with nothing on standard output.
        EXPECT_EQ(result.Err, c.problem + UsagePointer) << name;
        EXPECT_EQ(result.Out, "") << name;
    }
    // A language alone does not make a command.
    unsetenv(LanguageVariable);
    // The unsetenv above keeps the last case's 'english' from turning this into a language problem
    // instead of the missing command.
    EXPECT_EQ(RunCliWith({"--lang", "en"}).Err, "parasurf-cli: give a command: eval, render, animate, scene or examples\n"
                                                + std::string(UsagePointer));
}

TEST_F(LanguageChoice, AFormulaTooLongAndAYToOverflowSayWhatTheDesktopSays)
{
    // Cleared so the expected texts are the program's own.
    unsetenv(LanguageVariable);
    std::string longFormula = "r";
    // One r and 130 more +r make 261 characters, beyond the 255 cells the message names.
    for (int i = 0; i < 130; ++i)
        longFormula += "+r";
    const TCliResult tooLong = RunCliWith({"render", "-o", File("l.png"), "--size", "8x8", "--fy", longFormula});
    EXPECT_EQ(tooLong.Code, ExitMessage);
    EXPECT_EQ(tooLong.Err, "Chybny vyraz\nin y(r,s)= at character 257\nA formula holds at most 255 cells.\n");
    // Bounds of -1e308 and 1e308 overflow while y to is derived; both commands report it alike,
    // and animate adds no frame line.
    for (const char* command : {"render", "animate"}) {
        // The command's first letter picks a PNG file for render and a WebP file for animate.
        std::vector<std::string> args = {command, "-o", File(command[0] == 'r' ? "y.png" : "y.webp"),
                                         "--size", "8x8", "--x1", "-1e308", "--x2", "1e308"};
        // animate is given two frames, the same count as the earlier animate case.
        if (command[0] == 'a')
            args.insert(args.end(), {"--frames", "2"});
        const TCliResult overflow = RunCliWith(args);
        // A floating-point fault exits with ExitFault, unlike the formula messages above, which
        // exit with ExitMessage.
        EXPECT_EQ(overflow.Code, ExitFault) << command;
        EXPECT_EQ(overflow.Err, "Floating point overflow.\n"
                                "in y = to, while deriving it from the window and the picture's shape\n")
            << command;
    }
}

} // namespace
