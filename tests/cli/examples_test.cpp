// parasurf-cli examples: every example it lists draws.
#include <gtest/gtest.h>

#include <sstream>

#include "clifiles.h"
#include "clirun.h"

namespace {

TEST_F(CommandLineFiles, EveryListedExampleRenders)
{
    const TCliResult list = RunCliWith({"examples"});
    ASSERT_EQ(list.Code, ExitOk);
    std::istringstream lines(list.Out);
    std::string name, title;
    int count = 0;
    // The name is the line's first word and the title is the rest of the line, leading spaces
    // included, so a title of spaces alone fails.
    while (lines >> name && std::getline(lines, title)) {
        ++count;
        EXPECT_NE(title.find_first_not_of(' '), std::string::npos) << name << " has no title";
        const TCliResult result = RunCliWith({"render", "--example", name, "-o", File("example.png")});
        EXPECT_EQ(result.Code, ExitOk) << name << ": " << result.Err;
        // Bytes 1 to 3 of a PNG signature spell PNG; the file is removed after each example so the
        // next one cannot pass on a leftover.
        EXPECT_EQ(ReadFile(File("example.png")).substr(1, 3), "PNG") << name;
        std::filesystem::remove(File("example.png"));
    }
    EXPECT_GE(count, 12);
}
} // namespace
