// parasurf-cli eval: a formula's value at r and s, and its failures with
// their place.
#include <gtest/gtest.h>

#include "clirun.h"

namespace {

TEST(Eval, PrintsTheValueOnStandardOutputAndFailuresWithTheirPlaceOnStandardError)
{
    // Each case names the exact standard output and standard error, so a success prints its value
    // and nothing else unless a number was read only in part, as '1,5' read as 1 still exits
    // ExitOk with a warning.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string out, err;
    } const cases[] = {
        {{"eval", "2^3^2"}, ExitOk, "64\n", ""},
        {{"eval", "-2^2"}, ExitOk, "-4\n", ""},
        {{"eval", "s*r", "--r", "1", "--s", "2"}, ExitOk, "2\n", ""},
        {{"eval", "r-s", "--r=1", "--s=2"}, ExitOk, "-1\n", ""},
        {{"eval", "r", "--r", "1,5"}, ExitOk, "1\n", "parasurf-cli: --r: read '1,5' as 1\n"},
        {{"eval", "pi"}, ExitOk, "3.1415926535897931\n", ""},
        {{"eval", "1.0001^4096"}, ExitOk, "1.5061843336133904\n", ""},  // 4096 steps, no squaring
        {{"eval", "cos(r)+s*cos(r/2)*cos(r)", "--r", "1", "--s", "0.1"}, ExitOk, "0.58771829404604359\n", ""},
        {{"eval", "r/0", "--r", "1"}, ExitMessage, "", "Dělení nulou\nat r = 1.0000, s = 0.0000\n"},
        {{"eval", "sin r"}, ExitMessage, "",
         "Chybny vyraz\nat character 4: sin r\n                   ^\n"},
        {{"eval", "COS(r))*SIN(s)"}, ExitMessage, "",
         "Chybny vyraz\nat character 7: COS(r))*SIN(s)\n                      ^\n"},
        {{"eval", "ž+r"}, ExitMessage, "", "Chybny vyraz\nat character 1: ž+r\n                ^\n"},
        {{"eval", "r+ž"}, ExitMessage, "", "Chybny vyraz\nat character 3: r+ž\n                  ^\n"},
        {{"eval", "2r"}, ExitMessage, "", "Chybný výraz\nat r = 0.0000, s = 0.0000\n"},
        {{"eval", "exp(1000)"}, ExitFault, "", "Floating point overflow.\nat r = 0.0000, s = 0.0000\n"},
        {{"eval", "r", "--r", "1e400"}, ExitFault, "", "Floating point overflow.\nwhile reading --r\n"},
        {{"eval", "r", "--s", "1e400"}, ExitFault, "", "Floating point overflow.\nwhile reading --s\n"},
        {{"eval", "--", "--r"}, ExitMessage, "",
         "Chybny vyraz\nat character 2: --r\n                 ^\n"},
    };
    // Every case runs in-process with empty standard input and a console that is no terminal;
    // failures are tagged with the second argument, the formula in all cases but the last, where
    // it is the -- that ends the options.
    for (const Case& c : cases) {
        const TCliResult result = RunCliWith(c.args);
        EXPECT_EQ(result.Code, c.code) << c.args[1];
        EXPECT_EQ(result.Out, c.out) << c.args[1];
        EXPECT_EQ(result.Err, c.err) << c.args[1];
    }
}

// Squared, not walked through two billion factors (the multiplications are
// counted in IntPower's own test): the value is the squaring's.
TEST(Eval, HugeWholeExponentReturnsAtOnce)
{
    // 2147483647 is the largest 32-bit int; the expected value is near exp(2147483647 * ln
    // 0.9999999999), that is exp(-0.2147), about 0.8067.
    const TCliResult result = RunCliWith({"eval", "r^2147483647", "--r", "0.9999999999"});
    EXPECT_EQ(result.Code, ExitOk);
    // stod reads the number before the newline, and the 1e-10 tolerance allows for rounding in the
    // last digits.
    EXPECT_NEAR(std::stod(result.Out), 0.80674440566759476, 1e-10);
    EXPECT_EQ(result.Err, "");
}
} // namespace
