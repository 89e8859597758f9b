// The options as given: of a repeated option, the last wins, whatever the
// command.
#include <gtest/gtest.h>

#include "clirun.h"

namespace {

// Each case runs the program in-process and checks only two things: the exit code is ExitOk, and
// standard output begins with the expected bytes. A failure prints the case's name and the
// captured standard error.
TEST(CommandLine, LastOfARepeatedOptionWins)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Compared as a prefix, so a PPM case checks only the header, whose "3 1" shows which
        // --size took effect.
        std::string start;  // of standard output
    } const cases[] = {
        {"eval --r twice", {"eval", "r", "--r", "1", "--r", "2"}, "2\n"},
        {"eval --s= after --s", {"eval", "s", "--s", "1", "--s=3"}, "3\n"},
        {"--size twice", {"render", "-o", "-", "--format", "ppm", "--size", "2x2", "--size", "3x1"},
         "P6\n3 1\n255\n"},
        {"a bad --size replaced", {"render", "-o", "-", "--format", "ppm", "--size", "0x0", "--size=3x1"},
         "P6\n3 1\n255\n"},
        {"a bad --grid replaced", {"render", "-o", "-", "--format", "ppm", "--size", "3x1", "--grid", "0x5", "--grid=80x20"},
         "P6\n3 1\n255\n"},
        {"a failing formula replaced", {"render", "-o", "-", "--fz", "1/0", "--fz", "r", "--size", "2x2"},
         "\x89PNG"},
    };
    // The cases with 0x0, 0x5 or 1/0 expect success, so a value that a later one replaces is not
    // checked.
    for (const Case& c : cases) {
        const TCliResult result = RunCliWith(c.args);
        EXPECT_EQ(result.Code, ExitOk) << c.name << ": " << result.Err;
        EXPECT_EQ(result.Out.substr(0, c.start.size()), c.start) << c.name;
    }
}
} // namespace
