// The progress line: when it is due, what it says, the note before a long
// job, and that nothing of it reaches a standard error that is no terminal.
#include <gtest/gtest.h>

#include <cstring>

#include "cli/progress.h"
#include "clirun.h"
#include "support/tempfolder.h"

namespace {

TEST(ProgressLine, IsDueFirstAtOnceThenFourTimesASecond)
{
    struct Case {
        double now, lastShown;
        bool due;
    } const cases[] = {
        {0, -1, true},     // never shown
        {0.1, 0, false},
        {0.249, 0, false},
        {0.25, 0, true},
        {10, 9.9, false},
        {10, 9.5, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressDue(c.now, c.lastShown), c.due) << c.now << " after " << c.lastShown;
}

TEST(ProgressLine, TextsSayWhatAndHowLong)
{
    struct Case {
        const char* name;
        std::string text, expected;
    } const cases[] = {
        {"seconds", DurationText(45), "45 s"},
        {"rounded", DurationText(59.6), "1 min 0 s"},
        {"minutes", DurationText(150), "2 min 30 s"},
        {"hours", DurationText(6 * 3600 + 5 * 60 + 20), "6 h 5 min"},
        {"negative", DurationText(-3), "0 s"},
        {"too early to tell", ProgressLineText("frame 3 of 36", 0.05, 1.5), "frame 3 of 36"},
        {"time left", ProgressLineText("frame 10 of 40", 0.25, 10), "frame 10 of 40, about 30 s left"},
        {"under a second left", ProgressLineText("painting, 99% of the quads", 0.995, 100),
         "painting, 99% of the quads"},
        {"nothing done", ProgressLineText("frame 1 of 9", 0, 5), "frame 1 of 9"},
        {"short job", LongJobNote(0.5, 20), ""},
        {"just a minute", LongJobNote(1, 60), ""},
        {"six hours", LongJobNote(1.0 / 3600, 6), "this will take about 6 h 0 min"},
        {"a minute and a bit", LongJobNote(0.1, 6.5), "this will take about 1 min 5 s"},
        {"nothing done yet", LongJobNote(0, 100), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.name;
}

class ProgressOnTerminal : public TTempFolderTest {
protected:
    ProgressOnTerminal() : TTempFolderTest("parasurf-progress-") {}
    std::string File(const char* name) const { return (Dir / name).string(); }
};

// With the test's clock every report is a second after the last: a line is
// due each time, and seventy frames of a second each make a long job.
TEST_F(ProgressOnTerminal, ShownOnlyOnATerminalAndErasedAtTheEnd)
{
    const std::string erase = "\r\033[K";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool terminal;
        std::vector<std::string> shown;  // each must be in standard error, in order
    } const cases[] = {
        {"frames", {"animate", "-o", File("a%d.png"), "--frames", "70", "--size", "8x8"}, true,
         {erase + "parasurf-cli: frame 1 of 70", erase + "parasurf-cli: frame 2 of 70",
          "parasurf-cli: this will take about 1 min 10 s\n", "parasurf-cli: frame 70 of 70"}},
        {"quads", {"render", "-o", File("r.png"), "--grid", "201x200", "--size", "8x8"}, true,
         {erase + "parasurf-cli: sampling, ", erase + "parasurf-cli: painting, "}},
        {"vector", {"render", "-o", File("v.svg"), "--grid", "201x200", "--size", "8x8"}, true,
         {erase + "parasurf-cli: sampling, ", erase + "parasurf-cli: painting and writing, "}},
        {"mesh", {"render", "-o", File("m.stl"), "--grid", "300x200"}, true,
         {erase + "parasurf-cli: sampling, ", erase + "parasurf-cli: welding and writing the mesh"}},
        {"no terminal", {"animate", "-o", File("b%d.png"), "--frames", "70", "--size", "8x8"}, false, {}},
        {"quiet", {"animate", "-o", File("c%d.png"), "--frames", "70", "--size", "8x8", "--quiet"}, true, {}},
        {"a coarse grid", {"render", "-o", File("s.png"), "--grid", "200x200", "--size", "8x8"}, true, {}},
        {"quiet render", {"render", "-o", File("q.png"), "--grid", "300x300", "--size", "8x8", "--quiet"}, true, {}},
    };
    for (const Case& c : cases) {
        const TCliResult result = RunCliWith(c.args, {"", c.terminal});
        EXPECT_EQ(result.Code, ExitOk) << c.name << result.Err;
        if (c.shown.empty()) {
            EXPECT_EQ(result.Err, "") << c.name;
            continue;
        }
        size_t from = 0;
        for (const std::string& part : c.shown) {
            const size_t at = result.Err.find(part, from);
            EXPECT_NE(at, std::string::npos) << c.name << ": " << part;
            from = at == std::string::npos ? from : at + part.size();
        }
        // The line is gone at the end, and no second note is printed.
        EXPECT_EQ(result.Err.substr(result.Err.size() - erase.size()), erase) << c.name;
        EXPECT_EQ(result.Err.find("this will take", result.Err.find("this will take") + 1), std::string::npos)
            << c.name;
    }
}

// A failure's message starts on a line of its own, not after the progress.
TEST_F(ProgressOnTerminal, MessagesFollowAnErasedLine)
{
    const TCliResult result = RunCliWith(
        {"animate", "-o", File("f%d.png"), "--frames", "4", "--alpha", "-90", "--size", "8x8"}, {"", true});
    EXPECT_EQ(result.Code, ExitFault);
    const std::string message = "\r\033[KFloating point division by zero.\n";
    EXPECT_NE(result.Err.find(message), std::string::npos) << result.Err;
}

} // namespace
