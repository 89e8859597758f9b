/*
 * Checks UlpDistance against pairs with a known count of doubles between them, in both argument
 * orders: equal values, the two zeros, nextafter neighbours, one binade, subnormals and the whole
 * finite range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ulp.h"

namespace {

TEST(UlpDistance, CountsDoublesBetween)
{
    constexpr double Tiny = std::numeric_limits<double>::denorm_min();
    // Max has exponent 0x7FE and an all-ones 52-bit fraction, so its bits count the doubles from
    // zero up to it; from -Max to Max is twice that, since both zeros count as one point.
    constexpr double Max = std::numeric_limits<double>::max();
    struct Case {
        double A, B;
        uint64_t Expected;
    } const cases[] = {
        {1.0, 1.0, 0},
        {0.0, -0.0, 0},
        {1.0, std::nextafter(1.0, 2.0), 1},
        {1.0, std::nextafter(1.0, 0.0), 1},
        {std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0), 2},
        {-2.5, std::nextafter(std::nextafter(-2.5, -3.0), -3.0), 2},
        {1.0, 2.0, uint64_t{1} << 52},
        {Tiny, -Tiny, 2},
        {0.0, Tiny, 1},
        {-Max, Max, 2 * ((uint64_t{0x7FE} << 52) | ((uint64_t{1} << 52) - 1))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UlpDistance(c.A, c.B), c.Expected) << c.A << " to " << c.B;
        EXPECT_EQ(UlpDistance(c.B, c.A), c.Expected) << c.B << " to " << c.A;
    }
}

} // namespace
