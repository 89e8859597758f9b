// `parasurf-cli COMMAND --help`: that command's usage on standard output.
#include <gtest/gtest.h>

#include "clirun.h"

namespace {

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
        EXPECT_EQ(result.Out.rfind(c.start, 0), 0u) << name << "\n" << result.Out;
        EXPECT_NE(result.Out.find(c.mentions), std::string::npos) << name;
        EXPECT_EQ(result.Out.find(c.notMentioned), std::string::npos) << name;
    }
}

// Only right after the command: elsewhere --help is an option like any
// other, and an unknown command's --help is still an unknown command.
TEST(Usage, HelpElsewhereIsAUsageError)
{
    const std::vector<std::string> cases[] = {
        {"render", "-o", "x.png", "--help"},
        {"draw", "--help"},
        {"scene", "--fx", "r", "--help"},
    };
    for (const auto& args : cases) {
        const TCliResult result = RunCliWith(args);
        EXPECT_EQ(result.Code, ExitUsage) << testing::PrintToString(args);
        EXPECT_EQ(result.Out, "") << testing::PrintToString(args);
    }
}

} // namespace
