#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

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
        {1.0001, 4096, std::pow(1.0001, 4096), 1e-12},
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
    for (const Case& c : cases) {
        try {
            IntPower(c.X, c.N);
            ADD_FAILURE() << "no fault from " << c.X << " ^ " << c.N;
        } catch (const FloatFault& fault) {
            EXPECT_EQ(fault.Kind, c.Kind) << c.X << " ^ " << c.N;
        }
    }
}

TEST(IntPower, TakesBoundedTimeForAnyExponent)
{
    const int32_t exponents[] = {MaxInt32, MinInt32 + 1, 1000000000};
    // One untimed call first: loading the code (and, under an emulator,
    // translating it) is no part of the time the exponent costs.
    IntPower(0.9999999999, MaxInt32);
    for (const int32_t n : exponents) {
        const auto start = std::chrono::steady_clock::now();
        IntPower(0.9999999999, n);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_LT(elapsed, std::chrono::milliseconds(5)) << "exponent " << n;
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

TEST(Factorial, OverflowsPast170)
{
    const int32_t cases[] = {171, 1000, MaxInt32};
    for (const int32_t n : cases) {
        try {
            Factorial(n);
            ADD_FAILURE() << "no fault from " << n << "!";
        } catch (const FloatFault& fault) {
            EXPECT_EQ(fault.Kind, FloatFaultKind::Overflow) << n << "!";
        }
    }
}

} // namespace
