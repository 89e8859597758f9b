/*
 * Checks RoundToReal48 on extended values. It keeps 40 significant bits, rounds ties away from
 * zero, flushes magnitudes below 2^-128 to zero and faults as overflow from 2^127 up. Panel texts
 * read as extended values become equal after rounding when they differ by less than half a unit in
 * the last kept bit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/expectfault.h"
#include "platform/numconv.h"
#include "platform/real48.h"

namespace {

Extended Pow2(int e)
{
    // ldexp builds exact powers of two, so no case depends on decimal rounding.
    return std::ldexp(Extended(1), e);
}

TEST(RoundToReal48, KeepsFortySignificantBitsTiesAwayFromZero)
{
    struct Case {
        const char* name;
        Extended input;
        Extended expected;
    } const cases[] = {
        {"zero", 0, 0},
        {"one", 1, 1},
        {"exact 40 bits", 1 + Pow2(-39), 1 + Pow2(-39)},
        {"tie rounds away", 1 + Pow2(-40), 1 + Pow2(-39)},
        {"negative tie rounds away", -(1 + Pow2(-40)), -(1 + Pow2(-39))},
        {"below the tie", 1 + Pow2(-41), 1},
        {"above the tie", 1 + Pow2(-40) + Pow2(-60), 1 + Pow2(-39)},
        {"carry into the exponent", 2 - Pow2(-41), 2},
        {"largest", (2 - Pow2(-39)) * Pow2(126), (2 - Pow2(-39)) * Pow2(126)},
        {"smallest", Pow2(-128), Pow2(-128)},
        {"below the smallest", Pow2(-129), 0},
        {"rounds up to the smallest", Pow2(-128) * (1 - Pow2(-45)), Pow2(-128)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToReal48(c.input), static_cast<double>(c.expected)) << c.name;
}

TEST(RoundToReal48, ClosePanelValuesBecomeEqual)
{
    // At 1 the last kept bit is worth 2^-39, so the tie lies at 2^-40, about 9.1e-13. An excess of
    // 1e-13 therefore rounds back to 1, while 1e-12 rounds up.
    EXPECT_EQ(RoundToReal48(TextToExtended("1.0000000000001")), 1.0);
    EXPECT_NE(RoundToReal48(TextToExtended("1.000000000001")), 1.0);
    // 6.28 loses its last bits: the rounded value is no longer the Double 6.28.
    EXPECT_NE(RoundToReal48(TextToExtended("6.28")), 6.28);
    EXPECT_NEAR(RoundToReal48(TextToExtended("6.28")), 6.28, 1e-11);
}

TEST(RoundToReal48, MagnitudeOfTwoToThe127IsAnOverflow)
{
    // (2 - 2^-41) * 2^126 rounds up to 2^127, and 1e39 already exceeds 2^127, which is about
    // 1.7e38.
    const Extended cases[] = {Pow2(127), -Pow2(127), (2 - Pow2(-41)) * Pow2(126), 1e39L};
    for (Extended x : cases)
        ExpectFault(FloatFaultKind::Overflow, [x] { RoundToReal48(x); },
                    std::to_string(static_cast<double>(x)));
}

} // namespace
