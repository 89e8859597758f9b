/*
 * Checks the checked arithmetic helpers: which operations raise a FloatFault of which kind and
 * with which report, which stay silent, and how FixedText pads numbers. A division fault's kind
 * depends on the dividend. A square root of a negative is an invalid operation, and storing an
 * extended value beyond the double range overflows.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/expectfault.h"
#include "platform/checked.h"
#include "platform/fixedtext.h"

namespace {

TEST(CheckedArithmetic, FaultsCarryTheirKindAndText)
{
    struct Case {
        const char* name;
        std::function<void()> operation;
        FloatFaultKind kind;
        const char* report;
    } const cases[] = {
        {"1/0", [] { Divide(1, 0); }, FloatFaultKind::DivisionByZero,
         "Floating point division by zero."},
        {"-1/0", [] { Divide(-1, 0); }, FloatFaultKind::DivisionByZero,
         "Floating point division by zero."},
        {"0/0", [] { Divide(0, 0); }, FloatFaultKind::InvalidOperation,
         "Invalid floating point operation."},
        {"sqrt(-1)", [] { SquareRoot(-1); }, FloatFaultKind::InvalidOperation,
         "Invalid floating point operation."},
        {"store 1e400", [] { StoreDouble(1e400L); }, FloatFaultKind::Overflow,
         "Floating point overflow."},
        {"store -1e400", [] { StoreDouble(-1e400L); }, FloatFaultKind::Overflow,
         "Floating point overflow."},
    };
    // The sign of a nonzero dividend does not change the kind, while 0/0 is an invalid operation
    // rather than a division by zero.
    for (const Case& c : cases) {
        ExpectFault(c.kind, c.operation, c.name);
        EXPECT_EQ(FaultReport(FloatFault{c.kind}), c.report) << c.name;
    }
}

TEST(CheckedArithmetic, UnderflowAndInexactStaySilent)
{
    // 1e-400 underflows to zero and 1/3 rounds to the nearest double, neither with a fault.
    EXPECT_EQ(StoreDouble(1e-400L), 0.0);
    EXPECT_EQ(StoreDouble(1.0L / 3), 1.0 / 3);
    EXPECT_EQ(Divide(1, 4), 0.25L);
    EXPECT_EQ(SquareRoot(0), 0.0L);
    // The largest Double and values that round down to it still store.
    EXPECT_EQ(StoreDouble(1.7976931348623157e308L), 1.7976931348623157e308);
}

TEST(FixedText, PadsToTheWidthWithTheGivenDecimals)
{
    struct Case {
        double value;
        int width, decimals;
        const char* expected;
    } const cases[] = {
        {1.7, 4, 2, "1.70"},   {2.3, 4, 2, "2.30"},       {-1.7, 4, 2, "-1.70"},
        {0, 4, 2, "0.00"},     {0.5, 8, 1, "     0.5"},   {123456.789, 4, 2, "123456.79"},
        {-0.001, 4, 2, "-0.00"}, {1e20, 4, 2, "100000000000000000000.00"},
    };
    // The width is only a minimum: 123456.789 needs nine characters and gets them. -0.001 keeps
    // its minus sign after rounding to -0.00.
    for (const Case& c : cases)
        EXPECT_EQ(FixedText(c.value, c.width, c.decimals), c.expected) << c.value;
}

} // namespace
