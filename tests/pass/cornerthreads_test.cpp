// The corners evaluated on two threads: every outcome is the one this thread
// alone gives, batch after batch through the one long-lived helper, and what
// goes wrong on the helper's side leaves from the asking thread.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <stdexcept>
#include <thread>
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

// A piece's exception leaves from the asking thread once the other side's
// piece is done, whichever side ran it, and the helper serves the next batch
// as before. Two pieces of one point, each side holding its piece until the
// other has begun one, so that each side runs one; the hold is bounded, so a
// helper that never comes fails the test instead of holding it.
TEST(CornerThreads, AFailureOnEitherSideLeavesFromTheAskingThread)
{
    struct Case {
        const char* name;
        bool askerThrows, helperThrows;
        const char* expected;
    } const cases[] = {
        {"helper", false, true, "helper"},
        {"asker", true, false, "asker"},
        {"both", true, true, "asker"},
    };
    const std::thread::id asker = std::this_thread::get_id();
    for (const Case& c : cases) {
        std::atomic<int> begun = 0;
        std::atomic<bool> helperRan = false;
        const std::function<void(size_t, size_t)> part = [&](size_t, size_t) {
            ++begun;
            for (int i = 0; i < 20000 && begun < 2; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const bool mine = std::this_thread::get_id() == asker;
            helperRan = helperRan || !mine;
            if (mine ? c.askerThrows : c.helperThrows)
                throw std::runtime_error(mine ? "asker" : "helper");
        };
        try {
            if (!ShareWithHelper(2, part))
                GTEST_SKIP() << "no second thread on this machine";
            ADD_FAILURE() << c.name << ": nothing was thrown";
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), c.expected) << c.name;
        }
        EXPECT_TRUE(begun == 2 && helperRan) << c.name;
        std::atomic<int> again = 0;
        EXPECT_TRUE(ShareWithHelper(100, [&](size_t first, size_t last) { again += int(last - first); }))
            << c.name;
        EXPECT_EQ(again, 100) << c.name;
    }
}

// fork copies only the forking thread: a child of a process whose helper has
// started evaluates alone instead of waiting for a helper that is not there,
// and ends without waiting for it either. The child ends itself after a
// while, so a hang fails the test instead of holding it.
TEST(CornerThreads, AForkedChildEvaluatesAlone)
{
    const std::function<void(size_t, size_t)> nothing = [](size_t, size_t) {};
    if (!ShareWithHelper(2, nothing))
        GTEST_SKIP() << "no second thread on this machine";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(60);
        bool ran = false;
        const bool shared = ShareWithHelper(2, [&](size_t, size_t) { ran = true; });
        std::exit(!shared && !ran ? 0 : 1);  // exit, not _exit: static destruction runs too
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child hung or crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child shared with a helper it does not have";
}

} // namespace
