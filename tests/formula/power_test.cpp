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
// exact values pinned here show which way was taken.
TEST(IntPower, LongExponentsAreSquared)
{
    struct Case {
        int32_t N;
        double Expected;
    } const cases[] = {
        {MaxInt32, 0.80674440566759476},
        {MinInt32 + 1, 1.2395499652364901},
        {1000000000, 0.90483741054416011},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntPower(0.9999999999, c.N), c.Expected) << "exponent " << c.N;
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
