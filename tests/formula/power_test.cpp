#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "support/expectfault.h"
#include "formula/formula.h"
#include "platform/floatfault.h"

namespace {

constexpr int32_t MinInt32 = std::numeric_limits<int32_t>::min();
constexpr int32_t MaxInt32 = std::numeric_limits<int32_t>::max();

// x^n through the logarithm in extended precision, to compare a long run of
// squarings against.
double ExtendedPower(double x, int32_t n)
{
    return static_cast<double>(std::exp(static_cast<long double>(n) * std::log(static_cast<long double>(x))));
}

TEST(IntPower, MultipliesOutWholeExponents)
{
    struct Case {
        double X;
        int32_t N;
        double Expected;
        double RelativeTolerance;  // 0 for an exact result
    };
    const Case cases[] = {
        {2, 10, 1024, 0},
        {2, -2, 0.25, 0},
        {-2, 3, -8, 0},
        {-2, -3, -0.125, 0},
        {0, 0, 1, 0},
        {-7.5, 0, 1, 0},
        {0, 3, 0, 0},
        {10, 22, 1e22, 0},
        {0.5, 4096, 0, 0},                  // underflow is silent
        {2, 1023, 8.98846567431158e307, 1e-15},
        {1.0001, 4096, 1.5061843336133904, 0},             // the last one multiplied out step by step
        {1.0001, 4097, std::pow(1.0001, 4097), 1e-12},      // first exponent past the stepwise range
        {1.0001, -5000, std::pow(1.0001, -5000), 1e-12},
        {-1, MaxInt32, -1, 0},
        {-1, MinInt32, 1, 0},
        {1, MinInt32, 1, 0},
        {0.5, 100000, 0, 0},
        {0.9999999999, MaxInt32, ExtendedPower(0.9999999999, MaxInt32), 1e-9},
    };
    for (const Case& c : cases) {
        const double value = IntPower(c.X, c.N);
        EXPECT_NEAR(value, c.Expected, std::fabs(c.Expected) * c.RelativeTolerance)
            << c.X << " ^ " << c.N;
    }
}

TEST(IntPower, FaultsOnOverflowAndZeroDivisors)
{
    struct Case {
        double X;
        int32_t N;
        FloatFaultKind Kind;
    };
    const Case cases[] = {
        {2, 1024, FloatFaultKind::Overflow},
        {-10, 309, FloatFaultKind::Overflow},
        {1e200, -2, FloatFaultKind::Overflow},          // the product overflows before the division
        {1e-200, -2, FloatFaultKind::DivisionByZero},   // each product is a Double, so 1e-400 is 0
        {0, -1, FloatFaultKind::DivisionByZero},
        {2, -5000, FloatFaultKind::Overflow},
        {0.5, -5000, FloatFaultKind::DivisionByZero},
        {1.5, MaxInt32, FloatFaultKind::Overflow},
        {2, MinInt32, FloatFaultKind::Overflow},
        {0.5, MinInt32, FloatFaultKind::DivisionByZero},
        {0, MinInt32, FloatFaultKind::DivisionByZero},
    };
    for (const Case& c : cases)
        ExpectFault(c.Kind, [&] { IntPower(c.X, c.N); },
                    std::to_string(c.X) + " ^ " + std::to_string(c.N));
}

// Past 4096 factors the power is built by squaring, at most 32 steps for any
// 32-bit exponent. Its rounding differs from a step-by-step product's, so the
// exact values pinned here show which way was taken. They are the x87 80-bit
// format's. Where long double is IEEE binary128 the squares are rounded to 113
// bits instead of 64, and a rounding early in the chain is raised to the power
// of the rest of it: the two formats may differ by about n x 2^-64 relative,
// some 1e-10 for the largest exponents.
TEST(IntPower, LongExponentsAreSquared)
{
    constexpr bool X87 = std::numeric_limits<long double>::digits == 64;
    constexpr double OtherFormatTolerance = 1e-10;
    struct Case {
        int32_t N;
        double Expected;
    } const cases[] = {
        {MaxInt32, 0.80674440566759476},
        {MinInt32 + 1, 1.2395499652364901},
        {1000000000, 0.90483741054416011},
    };
    for (const Case& c : cases) {
        const double power = IntPower(0.9999999999, c.N);
        if (X87)
            EXPECT_EQ(power, c.Expected) << "exponent " << c.N;
        else
            EXPECT_NEAR(power, c.Expected, c.Expected * OtherFormatTolerance) << "exponent " << c.N;
    }
}

// A long exponent takes a few dozen multiplications, not one a factor: the
// command line's `eval 'r^2147483647'` returns at once.
TEST(IntPower, CountsItsMultiplications)
{
    struct Case {
        int32_t N;
        int32_t Multiplications;
    } const cases[] = {
        {0, 0},
        {3, 3},
        {-100, 100},
        {4096, 4096},           // the last walked factor by factor
        {4097, 12 + 2},         // 12 squarings, bits 0 and 12
        {MaxInt32, 30 + 31},    // 30 squarings, 31 bits set
        {MinInt32, 31 + 1},     // 2^31: 31 squarings, one bit
        {1000000000, 29 + 13},  // 29 squarings, 13 bits set
    };
    for (const Case& c : cases) {
        int32_t multiplications = -1;
        IntPower(1.0000000001, c.N, &multiplications);
        EXPECT_EQ(multiplications, c.Multiplications) << "exponent " << c.N;
    }
}

TEST(Factorial, ComputesExactlyThenAsDouble)
{
    struct Case {
        int32_t N;
        double Expected;
        double RelativeTolerance;
    };
    const Case cases[] = {
        {MinInt32, 1, 0},
        {-1, 1, 0},
        {0, 1, 0},
        {1, 1, 0},
        {2, 2, 0},
        {5, 120, 0},
        {12, 479001600, 0},
        {13, 6227020800.0, 0},
        {20, 2432902008176640000.0, 0},
        {170, 7.257415615307999e306, 1e-15},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Factorial(c.N), c.Expected, c.Expected * c.RelativeTolerance) << c.N << "!";
}

// Past 170! the answer is known without a single multiplication: a product
// run up to the overflow would leave the inexact and overflow flags set (and
// take seconds for the largest arguments).
TEST(Factorial, RefusesAHugeArgumentBeforeMultiplying)
{
    for (const int32_t n : {171, 1000, MaxInt32}) {
        std::feclearexcept(FE_ALL_EXCEPT);
        try {
            Factorial(n);
        } catch (const FloatFault&) {
        }
        EXPECT_EQ(std::fetestexcept(FE_INEXACT | FE_OVERFLOW), 0) << n << "!";
    }
}

TEST(Factorial, OverflowsPast170)
{
    const int32_t cases[] = {171, 1000, MaxInt32};
    for (const int32_t n : cases)
        ExpectFault(FloatFaultKind::Overflow, [n] { Factorial(n); }, std::to_string(n) + "!");
}

} // namespace
