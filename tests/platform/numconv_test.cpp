/*
 * Checks text-to-number conversion. The lenient reader skips blanks, takes the longest numeric
 * prefix and reads text with no such prefix as 0. ConvertNumber accepts only text that is a number
 * in full. Values past the double range fault as overflow, though the extended reader keeps them
 * up to its own range.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/expectfault.h"
#include "platform/numconv.h"

namespace {

TEST(TextToNumber, TakesTheLongestValidPrefix)
{
    struct Case {
        const char* text;
        double expected;
    } const cases[] = {
        {"1.7", 1.7},         {"1.7 ", 1.7},      {"12abc", 12},      {"", 0},
        {"abc", 0},           {"  -3.5e2x", -350}, {"+4", 4},         {"\t7", 7},
        {".5", 0.5},          {"5.", 5},          {"-.25", -0.25},    {"1e", 1},
        {"1e+", 1},           {"2E-1", 0.2},      {"-", 0},           {".", 0},
        {"1.2.3", 1.2},       {"1,5", 1},         {"6.28", 6.28},     {"-0.3", -0.3},
        {"1e-5000", 0},       {"0x10", 0},        {"- 5", 0},         {"3 4", 3},
    };
    // An incomplete exponent such as "1e+" is dropped, hexadecimal stops after the 0, and 1e-5000
    // underflows to 0 without a fault.
    for (const Case& c : cases)
        EXPECT_EQ(TextToNumber(c.text), c.expected) << "text \"" << c.text << '"';
}

TEST(TextToNumber, ValueBeyondTheDoubleRangeIsAnOverflowFault)
{
    // 1e400 fits an extended but not a double, so only the conversion to double overflows.
    EXPECT_GT(TextToExtended("1e400"), 1e300L);  // fits an extended real
    for (const char* text : {"1e400", "-1e400"})
        ExpectFault(FloatFaultKind::Overflow, [text] { TextToNumber(text); }, text);
    EXPECT_THROW(TextToExtended("1e99999"), FloatFault);
}

TEST(NumberPrefixLength, CountsBlanksAndTheNumber)
{
    // Two blanks plus the two digits of 12 give 4.
    EXPECT_EQ(NumberPrefixLength("  12abc"), 4u);
    EXPECT_EQ(NumberPrefixLength("1e+"), 1u);
    EXPECT_EQ(NumberPrefixLength("abc"), 0u);
}

TEST(ConvertNumber, AcceptsOnlyAWholeNumberThatFitsADouble)
{
    struct Case {
        std::string text;
        bool ok;
        double value;
    } const cases[] = {
        {"1.5", true, 1.5},   {"2", true, 2},      {"0.25", true, 0.25}, {"1E3", true, 1000},
        {"1..5", false, 0},   {"1.2.3", false, 0}, {"", false, 0},       {" 1", false, 0},
        {"1 ", false, 0},     {"1e999", false, 0}, {"x", false, 0},
        {std::string(400, '9'), false, 0},
    };
    // Blanks on either side, a second point, an exponent past the range and 400 nines all fail.
    for (const Case& c : cases) {
        const TOutcome<double> value = ConvertNumber(c.text);
        EXPECT_EQ(value.Ok(), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(value.Value(), c.value) << '"' << c.text << '"';
        }
    }
}

} // namespace
