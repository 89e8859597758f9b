/*
 * Checks the conversions to int32. RoundToInt32 rounds to nearest with ties going to even, and
 * faults as an invalid operation on NaN or results outside int32. TruncToInt32 cuts toward zero
 * and throws FloatFault past the range.
 */
#include <gtest/gtest.h>

#include "support/expectfault.h"
#include "platform/rounding.h"

namespace {

TEST(RoundToInt32, NearestWithHalvesToEven)
{
    struct Case {
        Extended input;
        int32_t expected;
    } const cases[] = {
        {2.5, 2},   {3.5, 4},   {-0.5, 0},  {0.5, 0},   {1.5, 2},   {-1.5, -2},
        {2.4, 2},   {2.6, 3},   {-2.6, -3}, {2147483647.4L, 2147483647},
        {-2147483648.5L, -2147483648},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToInt32(c.input), c.expected) << static_cast<double>(c.input);
}

TEST(RoundToInt32, ValueThatDoesNotFitIsAnInvalidOperation)
{
    // 2147483647.5 is a tie that goes to the even 2147483648, one past the largest int32, so it
    // faults even though its truncation would fit.
    const Extended cases[] = {2147483647.5L, -2147483649.0L, 1e300L, -1e300L, NAN};
    for (Extended x : cases)
        ExpectFault(FloatFaultKind::InvalidOperation, [x] { RoundToInt32(x); },
                    std::to_string(static_cast<double>(x)));
}

TEST(TruncToInt32, CutsTowardZero)
{
    EXPECT_EQ(TruncToInt32(2.9L), 2);
    EXPECT_EQ(TruncToInt32(-2.9L), -2);
    EXPECT_EQ(TruncToInt32(2147483647.9L), 2147483647);
    EXPECT_THROW(TruncToInt32(2147483648.0L), FloatFault);
}

} // namespace
