#include <gtest/gtest.h>

#include <string>

#include "platform/outcome.h"

namespace {

// A failure is a failure by how it was made, not by its words: one whose
// message came out empty must not read as success.
TEST(Outcome, FailureIsToldByItsKindNotItsText)
{
    struct Case {
        const char* name;
        TOutcome<int> outcome;
        bool ok;
        std::string message;
    } const cases[] = {
        {"success", TOutcome<int>(7), true, ""},
        {"failure with a message", TOutcome<int>::Failure("cannot read"), false, "cannot read"},
        {"failure with an empty message", TOutcome<int>::Failure(std::string()), false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.outcome.Ok(), c.ok) << c.name;
        EXPECT_EQ(c.outcome.Message(), c.message) << c.name;
    }
}

} // namespace
