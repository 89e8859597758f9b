// The corners evaluated on two threads: every outcome is the one this thread
// alone gives, batch after batch through the one long-lived helper, and what
// goes wrong on the helper's side leaves from the asking thread.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "pass/cornerhelper.h"
#include "pass/cornerthreads.h"

namespace {

TFormulaProgram Compiled(const char* text)
{
    const TOutcome<TFormulaProgram> program = CompileFormula(text);
    EXPECT_TRUE(program.Ok()) << text << ": " << program.Message();
    return program.Value();
}

bool SameOutcome(const TCornerOutcome& a, const TCornerOutcome& b)
{
    return std::bit_cast<uint64_t>(a.X) == std::bit_cast<uint64_t>(b.X)
           && std::bit_cast<uint64_t>(a.Y) == std::bit_cast<uint64_t>(b.Y)
           && std::bit_cast<uint64_t>(a.Z) == std::bit_cast<uint64_t>(b.Z) && a.Formula == b.Formula
           && a.Faulted == b.Faulted && (!a.Faulted || a.Fault == b.Fault) && a.Message == b.Message;
}

// Formulas whose last bits depend on the long double arithmetic, and ones
// that fail with a message or a fault at some of the points.
TEST(CornerThreads, SharedBatchesGiveWhatOneThreadGives)
{
    struct Case {
        const char *x, *y, *z;
        bool failsSomewhere;
    } const cases[] = {
        {"cos(r)*(1+s*cos(r/2))", "sin(r)*(1+s*cos(r/2))", "s*sin(r/2)", false},
        {"r", "s", "ln(r*s)", true},
        {"1/(r-s)", "s^7", "sqrt(r)", true},
        {"tan(r*s)", "exp(r*r*40)", "r^s", true},
    };
    std::vector<double> r, s;
    for (int i = 0; i < 3001; ++i) {
        r.push_back(-3.0 + i * 0.002);
        s.push_back(std::sin(i * 0.37) * 2.5);
    }
    for (const Case& c : cases) {
        const TFormulaProgram x = Compiled(c.x), y = Compiled(c.y), z = Compiled(c.z);
        TCornerPrograms programs = {&x, &y, &z};
        std::vector<TCornerOutcome> alone(r.size()), shared(r.size());
        EvaluateCorners(alone, r, s, {}, programs, false);
        // Batches of several sizes, each through the same helper.
        for (size_t first = 0, size = 1; first < r.size(); first += size, size = size * 3 + 1) {
            const size_t count = std::min(size, r.size() - first);
            EvaluateCorners(std::span(shared).subspan(first, count), std::span(r).subspan(first, count),
                            std::span(s).subspan(first, count), {}, programs, true);
        }
        int failures = 0;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_TRUE(SameOutcome(alone[i], shared[i])) << c.x << "; " << c.y << "; " << c.z << " at " << i;
            failures += alone[i].Formula >= 0 ? 1 : 0;
        }
        EXPECT_EQ(failures > 0, c.failsSomewhere) << c.x << "; " << c.y << "; " << c.z;
    }
}

// Either side's exception leaves from the asking thread once both sides are
// done, and the helper serves the next batch as before.
TEST(CornerThreads, AFailureOnEitherSideLeavesFromTheAskingThread)
{
    struct Case {
        const char* name;
        bool mineThrows, theirsThrows;
        const char* expected;
    } const cases[] = {
        {"helper", false, true, "theirs"},
        {"asker", true, false, "mine"},
        {"both", true, true, "mine"},
    };
    for (const Case& c : cases) {
        bool mineRan = false, theirsRan = false;
        const std::function<void()> mine = [&] {
            mineRan = true;
            if (c.mineThrows)
                throw std::runtime_error("mine");
        };
        const std::function<void()> theirs = [&] {
            theirsRan = true;
            if (c.theirsThrows)
                throw std::runtime_error("theirs");
        };
        try {
            if (!ShareWithHelper(mine, theirs))
                GTEST_SKIP() << "no second thread on this machine";
            ADD_FAILURE() << c.name << ": nothing was thrown";
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), c.expected) << c.name;
        }
        EXPECT_TRUE(mineRan && theirsRan) << c.name;
        bool again = false;
        EXPECT_TRUE(ShareWithHelper([] {}, [&] { again = true; })) << c.name;
        EXPECT_TRUE(again) << c.name;
    }
}

// fork copies only the forking thread: a child of a process whose helper has
// started evaluates alone instead of waiting for a helper that is not there,
// and ends without waiting for it either. The child ends itself after a
// while, so a hang fails the test instead of holding it.
TEST(CornerThreads, AForkedChildEvaluatesAlone)
{
    const std::function<void()> nothing = [] {};
    if (!ShareWithHelper(nothing, nothing))
        GTEST_SKIP() << "no second thread on this machine";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(60);
        bool theirsRan = false;
        const bool shared = ShareWithHelper(nothing, [&] { theirsRan = true; });
        std::exit(!shared && !theirsRan ? 0 : 1);  // exit, not _exit: static destruction runs too
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child hung or crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child shared with a helper it does not have";
}

} // namespace
