#include <gtest/gtest.h>

#include <string>

#include "formula/formula.h"

namespace {

// The operation codes as one-byte strings. They are kept as separate literals
// because a hex escape would swallow a following digit or letter A-F.
#define MINUS "\xC7"
#define SIN "\xC8"
#define COS "\xC9"
#define EXP "\xCA"
#define LN "\xCB"
#define ARCTAN "\xCC"
#define TAN "\xCD"
#define SQR "\xCE"
#define SQRT "\xCF"
#define ABS "\xD0"
#define ARCSIN "\xD1"
#define ARCCOS "\xD2"
#define FA "\xD3"

struct Case {
    const char* Input;
    std::string Expected;
};

TEST(NormalizeFormula, TranslatesAcceptedFormulasByteForByte)
{
    const Case cases[] = {
        {"cos(r)+s*cos(r/2)*cos(r)", COS "(R)+S*" COS "(R/2)*" COS "(R)"},
        {"sin(r)+s*cos(r/2)*sin(r)", SIN "(R)+S*" COS "(R/2)*" SIN "(R)"},
        {"s*sin(r/2)", "S*" SIN "(R/2)"},
        {"s*r", "S*R"},
        {"s*n", "S*N"},
        {"sqrt(2)", SQRT "(2)"},
        {"sqr(x)", SQR "(X)"},
        {"Sin(R)", SIN "(R)"},
        {"SIN(r)", SIN "(R)"},
        {"t*tan(t)", "T*" TAN "(T)"},
        {"abs(k)-ln(n)/arctan(y)^arcsin(z)", ABS "(K)-" LN "(N)/" ARCTAN "(Y)^" ARCSIN "(Z)"},
        {"arccos(r)*fa(s)+exp(1)", ARCCOS "(R)*" FA "(S)+" EXP "(1)"},
        {"1,5*r", "1.5*R"},
        {"3.25", "3.25"},
        {"-r", MINUS "R"},
        {"(+r)", "(R)"},
        {"+r", "R"},
        {"+", ""},
        {"-", MINUS},
        {"r-(-s)-2", "R-(" MINUS "S)-2"},
        {"r^(-2)", "R^(" MINUS "2)"},
        {"r+", "R+"},
        {"1..5", "1..5"},
        {"1,2,3", "1.2.3"},
        {")r(", ")R("},
        {"pi*r", "P*R"},
        {"PI", "P"},
        {"pi2r", "P2R"},
        {"2r", "2R"},
        {"*r", "*R"},
        {"sin()", SIN "()"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeFormula(c.Input), c.Expected) << "formula: " << c.Input;
}

TEST(NormalizeFormula, RejectsWithTheOneMessage)
{
    const char* const cases[] = {
        "",                // nothing to read
        "r^-2",            // operator directly followed by an operator
        "r*-s",
        "--r",
        "r**2",
        "(r+)",            // operator directly followed by ')'
        ".5",              // a point needs a digit or point on both sides
        "5.",
        "(.5)",
        "r.s",
        "1E5",             // E is no variable, so no exponent form
        "e",
        "b",
        "p",               // P alone is no variable
        "rs",              // two variables side by side
        "sinr",
        "pir",
        "sin",             // a function name needs '(' directly after it
        "sin+(r)",
        "sin r",           // blanks are outside the alphabet
        "r ",
        "d*r",             // letters outside the alphabet
        "r;s",
        "sin(r",           // bracket counts differ
        "r)",
        "\xC5\xBE",        // an accented letter in UTF-8, bytes above 127
        "r\xC7",           // an operation code typed in directly
    };
    for (const char* c : cases)
        EXPECT_EQ(NormalizeFormula(c), CompilerBadFormula) << "formula: \"" << c << '"';
}

} // namespace
