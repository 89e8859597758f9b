// `parasurf-cli COMMAND --help`: that command's usage on standard output.
#include <gtest/gtest.h>

#include <algorithm>

#include "clirun.h"

namespace {

// Each case's help must start with its own synopsis, contain one of its options, and not contain
// another command's synopsis, which would show general help being printed.
TEST(Usage, EachCommandHasItsOwnHelp)
{
    struct Case {
        std::vector<std::string> args;
        const char* start;
        const char* mentions;
        const char* notMentioned;  // another command's synopsis
    } const cases[] = {
        {{"eval", "--help"}, "usage: parasurf-cli eval FORMULA", "at r and s", "render -o"},
        {{"render", "--help"}, "usage: parasurf-cli render -o FILE", "--quiet", "animate -o"},
        {{"render", "-h"}, "usage: parasurf-cli render -o FILE", "--skip-undefined", "eval FORMULA"},
        {{"animate", "--help"}, "usage: parasurf-cli animate -o FILE --frames N", "[--fx TEXT]", "scene [-o"},
        {{"scene", "--help"}, "usage: parasurf-cli scene [-o FILE] [SCENE]", "--scene - reads", "render -o"},
        {{"examples", "--help"}, "usage: parasurf-cli examples", "Exit status", "eval FORMULA"},
    };
    for (const Case& c : cases) {
        const TCliResult result = RunCliWith(c.args);
        const std::string name = testing::PrintToString(c.args);
        EXPECT_EQ(result.Code, ExitOk) << name;
        EXPECT_EQ(result.Err, "") << name;
        // rfind(start, 0) == 0 checks that standard output begins with start.
        EXPECT_EQ(result.Out.rfind(c.start, 0), 0u) << name << "\n" << result.Out;
        EXPECT_NE(result.Out.find(c.mentions), std::string::npos) << name;
        EXPECT_EQ(result.Out.find(c.notMentioned), std::string::npos) << name;
    }
}

// --help wherever an option may stand asks for the command's help; as an
// option's value or after "--" it is that value, and an unknown command's
// --help is still an unknown command.
TEST(Usage, HelpAmongTheOptionsShowsTheCommandsHelp)
{
    // After "--title", "--help" is the title's value, so scene prints its JSON. After "--", "-h"
    // is an argument: scene refuses it, and eval takes it as a formula and gives a message. An out
    // of "" matches any output, so those cases check only the code.
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* out;  // the start of standard output
    } const cases[] = {
        {{"render", "-o", "x.png", "--help"}, ExitOk, "usage: parasurf-cli render -o FILE"},
        {{"render", "--size=1x1", "-h", "-o", "x.png"}, ExitOk, "usage: parasurf-cli render -o FILE"},
        {{"scene", "--fx", "r", "--skip-undefined", "--help"}, ExitOk, "usage: parasurf-cli scene"},
        {{"scene", "--title", "--help"}, ExitOk, "{\n  \"format\": 1,\n  \"title\": \"--help\""},
        {{"scene", "--title", "t", "--", "-h"}, ExitUsage, ""},
        {{"eval", "--", "-h"}, ExitMessage, ""},
        {{"draw", "--help"}, ExitUsage, ""},
    };
    for (const Case& c : cases) {
        const TCliResult result = RunCliWith(c.args);
        const std::string name = testing::PrintToString(c.args);
        EXPECT_EQ(result.Code, c.code) << name << result.Err;
        EXPECT_EQ(result.Out.rfind(c.out, 0), 0u) << name << result.Out;
    }
}

// Only the exit statuses a command can give: eval draws no file and reads none.
TEST(Usage, EachCommandsHelpListsTheStatusesItGives)
{
    // Each status is the whole text from "Exit status:" to the end of the help, line breaks
    // included.
    struct Case {
        const char* command;
        const char* status;
    } const cases[] = {
        {"eval", "Exit status: 0 done, 1 formula message, 2 arithmetic fault, 64 bad\n"
                 "command line, 74 standard output or standard error could not be written.\n"},
        {"examples", "Exit status: 0 done, 64 bad command line, 74 standard output or standard\n"
                     "error could not be written.\n"},
        {"render", "Exit status: 0 done, 1 formula or limit message, 2 arithmetic fault,\n"
                   "64 bad command line, 65 not a valid scene file, 66 the scene file could\n"
                   "not be read, 71 out of memory (nothing written), 73 the file could not be\n"
                   "written, 74 standard output or standard error could not be written.\n"},
    };
    for (const Case& c : cases) {
        const std::string out = RunCliWith({c.command, "--help"}).Out;
        // substr(at) runs to the end of the output, so nothing may follow the status list.
        const size_t at = out.find("Exit status:");
        ASSERT_NE(at, std::string::npos) << c.command;
        EXPECT_EQ(out.substr(at), c.status) << c.command;
    }
}

// Only a digit after "parasurf-cli " is required, not any version number; with no command, the
// list of commands is followed by UsagePointer.
TEST(Usage, VersionAndNoCommand)
{
    const TCliResult version = RunCliWith({"--version"});
    EXPECT_EQ(version.Code, ExitOk);
    EXPECT_EQ(version.Out.rfind("parasurf-cli ", 0), 0u);
    EXPECT_NE(version.Out.find_first_of("0123456789"), std::string::npos);
    EXPECT_EQ(version.Err, "");
    const TCliResult none = RunCliWith({});
    EXPECT_EQ(none.Code, ExitUsage);
    EXPECT_EQ(none.Err, std::string("parasurf-cli: give a command: eval, render, animate, scene or examples\n") +
                            UsagePointer);
}

// Help with no command is the general usage: eval's synopsis first, render's among the rest, and
// nothing on standard error.
TEST(CommandLine, HelpGoesToStandardOutput)
{
    for (const char* option : {"--help", "-h"}) {
        const TCliResult result = RunCliWith({option});
        EXPECT_EQ(result.Code, ExitOk) << option;
        EXPECT_EQ(result.Out.rfind("usage: parasurf-cli eval FORMULA", 0), 0u) << option;
        EXPECT_NE(result.Out.find("render -o FILE"), std::string::npos) << option;
        EXPECT_EQ(result.Err, "") << option;
    }
}

TEST(CommandLine, UsageErrors)
{
    // 4294967297 is 2^32 + 1, and -4294967295 is also 1 modulo 2^32, so both must be refused
    // rather than wrap to 1. 9000x9000 exceeds 8192 on a side. --skip-undefined is refused for a
    // mesh and for eval.
    const std::vector<std::string> cases[] = {
        {},
        {"draw"},
        {"eval"},
        {"eval", "r", "s"},
        {"eval", "r", "--r"},
        {"eval", "r", "--t", "1"},
        {"render"},
        {"render", "-o", "x.gif"},
        {"render", "-o", "x.png", "--size", "0x10"},
        {"render", "-o", "x.png", "--size", "500"},
        {"render", "-o", "x.png", "--size", "9000x9000"},
        {"render", "-o", "x.png", "--size", "4294967297x5"},  // 1 after wrapping to 32 bits
        {"render", "-o", "x.png", "--size", "5x4294967297"},
        {"render", "-o", "x.png", "--size", "-4294967295x5"},
        {"render", "-o", "x.png", "stray"},
        {"render", "-o", "x.png", "--fx"},
        {"render", "-o", "x.png", "--hidden", "zbuffer"},
        {"render", "-o", "x.png", "--hidden", "Exact"},
        {"render", "-o", "x.png", "--hidden="},
        {"render", "-o", "x.png", "--hidden"},
        {"render", "-o", "x.png", "--skip-undefined=yes"},
        {"render", "-o", "x.stl", "--skip-undefined"},
        {"eval", "r", "--skip-undefined"},
    };
    for (const auto& args : cases) {
        const TCliResult result = RunCliWith(args);
        EXPECT_EQ(result.Code, ExitUsage) << testing::PrintToString(args);
        EXPECT_TRUE(IsUsageProblem(result.Err)) << testing::PrintToString(args) << result.Err;
        // One problem: a line of it, and the pointer.
        EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 2) << testing::PrintToString(args);
    }
}

} // namespace
