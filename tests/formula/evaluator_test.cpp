/*
 * Tests of the evaluator that compile formula text with CompileFormula and run it with
 * EvaluateFormula against a TDraw3D view, whose VarR and VarS give the values of r and s. A
 * rejected argument or a malformed program comes back as the message of a TOutcome, while overflow
 * and similar floating faults are thrown as FloatFault and checked through ExpectFault. The later
 * tests compare results bit for bit with long double sines and cosines and with IntPower, asking
 * for the same arguments more than once across rounds.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "support/expectfault.h"
#include "formula/formula.h"
#include "platform/floatfault.h"
#include "view/draw3d.h"

namespace {

constexpr double Pi = 3.141592653589793;

// A failed compile is recorded as a non-fatal failure, so the test goes on with whatever Value()
// holds for that case.
TFormulaProgram Compile(const char* formula)
{
    const TOutcome<TFormulaProgram> program = CompileFormula(formula);
    EXPECT_EQ(program.Message(), "") << "formula does not compile: " << formula;
    return program.Value();
}

// The view with r = 1 and s = 2; the other variables keep their 0.
struct TSampleView {
    TDraw3D View;
    TSampleView()
    {
        View.VarR = 1;
        View.VarS = 2;
    }
};

TEST(EvaluateFormula, ComputesValues)
{
    struct Case {
        const char* Formula;
        double Expected;
        double Tolerance;  // 0 for an exact result
    };
    // Worked cases: "2^3^2" compiles to 2 3 ^ 2 ^, so it is (2^3)^2 = 64, not 2^9 = 512; "-2^2"
    // applies the minus after the power and gives -4.
    const Case cases[] = {
        {"s*r", 2, 0},
        {"r-s", -1, 0},               // the left operand is the one below the top
        {"r/s", 0.5, 0},
        {"s-r-r", 0, 0},              // left-associative: (s-r)-r
        {"s/s/s", 0.5, 0},
        {"r+s*s", 5, 0},
        {"2^3^2", 64, 0},
        {"-2^2", -4, 0},
        {"-r+s", 1, 0},
        {"-r*s", -2, 0},
        {"-(-r)", 1, 0},
        {"0^0", 1, 0},
        {"0^2", 0, 0},
        {"(-2)^3", -8, 0},
        {"(-2)^(-1)", -0.5, 0},
        {"2^(-2)", 0.25, 0},
        {"0.0000000000000001^2", 1e-32, 1e-47},   // a tiny base with a positive exponent
        {"2^0.5", std::sqrt(2.0), 1e-15},
        {"s^(r/2)", std::sqrt(2.0), 1e-15},
        {"1,5*s", 3, 0},
        {"pi", Pi, 0},
        {"x+y+z+k+t+n", 0, 0},
        {"sin(pi/6)", 0.5, 1e-15},
        {"cos(pi/3)", 0.5, 1e-15},
        {"exp(r)", std::exp(1.0), 1e-15},
        {"ln(1)", 0, 0},
        {"ln(exp(s))", 2, 1e-15},
        {"arctan(r)", Pi / 4, 1e-15},
        {"tan(pi/4)", 1, 1e-15},
        {"sqr(-s)", 4, 0},
        {"sqrt(0)", 0, 0},
        {"sqrt(s*8)", 4, 0},
        {"abs(-s)", 2, 0},
        {"arcsin(1)", 1.5707963267948966, 0},
        {"arcsin(-1)", -1.5707963267948966, 0},
        {"arcsin(0.5)", Pi / 6, 1e-15},
        {"arccos(1)", 0, 0},
        {"arccos(-1)", Pi, 0},
        {"arccos(0.5)", Pi / 3, 1e-15},
        {"arccos(-0.5)", 2 * Pi / 3, 1e-15},
        {"fa(0)", 1, 0},
        {"fa(1)", 1, 0},
        {"fa(5)", 120, 0},
        {"fa(12)", 479001600, 0},
        {"fa(13)", 6227020800.0, 0},
        {"fa(s*10)", 2432902008176640000.0, 0},
        {"cos(r)+s*cos(r/2)*cos(r)", std::cos(1.0) + 2 * std::cos(0.5) * std::cos(1.0), 1e-15},
    };
    // The view is const, so every case sees r = 1 and s = 2 however the earlier cases went.
    const TSampleView sample;
    for (const Case& c : cases) {
        const TOutcome<double> value = EvaluateFormula(sample.View, Compile(c.Formula));
        EXPECT_EQ(value.Message(), "") << "formula: " << c.Formula;
        EXPECT_NEAR(value.Value(), c.Expected, c.Tolerance) << "formula: " << c.Formula;
    }
}

TEST(EvaluateFormula, ReadsVariablesAtEachCall)
{
    struct Case {
        double R;
        double S;
        double Expected;
    };
    // One program serves all three rows, so the variables are read from the view at each call, not
    // fixed at compile time; for r = -2, s = 0.5 it gives 4 + 0.5 = 4.5.
    const Case cases[] = {{0, 0, 0}, {3, 1, 10}, {-2, 0.5, 4.5}};
    const TFormulaProgram program = Compile("r*r+s");
    TDraw3D view;
    for (const Case& c : cases) {
        view.VarR = c.R;
        view.VarS = c.S;
        EXPECT_EQ(EvaluateFormula(view, program).Value(), c.Expected) << "r " << c.R << ", s " << c.S;
    }
}

// The texts are written out here rather than taken from the engine's
// constants, so a wrong or swapped constant shows.
TEST(EvaluateFormula, RejectsArgumentsWithMessages)
{
    struct Case {
        const char* Formula;
        const char* Message;
    };
    // Messages carry diacritics here, unlike the compiler's own. "2r" and "+" compile (to 2 R and
    // to nothing) and fail only here, when values are left over or missing. A divisor of 1e-16
    // counts as zero just as a base does.
    const Case cases[] = {
        {"r/0", "Dělení nulou"},
        {"1/0.0000000000000001", "Dělení nulou"},
        {"0^(-1)", "Nepřípustný základ reálné mocniny"},
        {"0.0000000000000001^(-1)", "Nepřípustný základ reálné mocniny"},  // a base below 1e-15 counts as zero
        {"0^0.5", "Nepřípustný základ reálné mocniny"},
        {"(-8)^(1/3)", "Nepřípustný základ reálné mocniny"},
        {"0.0000000000000001^0.5", "Nepřípustný základ reálné mocniny"},
        {"ln(0)", "Nepřípustný argument logaritmu"},
        {"ln(0.0000000000000001)", "Nepřípustný argument logaritmu"},
        {"ln(-s)", "Nepřípustný argument logaritmu"},
        {"tan(pi/2)", "Nedefinovaný tangens"},
        {"tan(-pi/2)", "Nedefinovaný tangens"},
        {"sqrt(-1)", "Záporný argument odmocniny"},
        {"arcsin(1.5)", "Nepřípustný argument arcsin"},
        {"arcsin(-1.0000001)", "Nepřípustný argument arcsin"},
        {"arccos(-2)", "Nepřípustný argument arccos"},
        {"arccos(1.0000001)", "Nepřípustný argument arccos"},
        {"fa(-1)", "Nepřípustný argument faktoriálu"},
        {"fa(2.5)", "Nepřípustný argument faktoriálu"},
        {"fa(-(10^20))", "Nepřípustný argument faktoriálu"},  // negative: rejected before any rounding
        {"2r", "Chybný výraz"},                       // values left over
        {"pi2r", "Chybný výraz"},
        {"sin(r)cos(r)", "Chybný výraz"},
        {"*r", "Chybný výraz"},                       // too few values
        {"r+", "Chybný výraz"},
        {"2^", "Chybný výraz"},
        {"(*r)", "Chybný výraz"},
        {"-", "Chybný výraz"},
        {"sin()", "Chybný výraz"},
        {"()", "Chybný výraz"},
        {"+", "Chybný výraz"},
        {"ln(0)*r/0", "Nepřípustný argument logaritmu"},            // the first failure ends the run
        {"r/0+exp(1000)", "Dělení nulou"},        // no later cell is taken
    };
    const TSampleView sample;
    for (const Case& c : cases) {
        EXPECT_EQ(EvaluateFormula(sample.View, Compile(c.Formula)).Message(), c.Message)
            << "formula: " << c.Formula;
    }
}

TEST(EvaluateFormula, LeavesUncaughtFaultsToTheCaller)
{
    struct Case {
        const char* Formula;
        FloatFaultKind Kind;
    };
    // These inputs raise no message: the fault escapes EvaluateFormula, and its kind tells
    // overflow, division by zero and invalid operation apart.
    const Case cases[] = {
        {"exp(1000)", FloatFaultKind::Overflow},
        {"10^308*10", FloatFaultKind::Overflow},
        {"10^400", FloatFaultKind::Overflow},
        {"sqr(10^200)", FloatFaultKind::Overflow},
        {"s^(-5000)", FloatFaultKind::Overflow},
        {"fa(171)", FloatFaultKind::Overflow},
        {"0.5^(-2000)", FloatFaultKind::DivisionByZero},     // the power underflowed to zero
        {"2^(10^300)", FloatFaultKind::InvalidOperation},    // exponent beyond 32 bits
        {"fa(10^20)", FloatFaultKind::InvalidOperation},
    };
    const TSampleView sample;
    for (const Case& c : cases) {
        const TFormulaProgram program = Compile(c.Formula);
        // The call's result is discarded; only the kind of fault raised while it runs is checked.
        ExpectFault(c.Kind, [&] { EvaluateFormula(sample.View, program); },
                    std::string("formula: ") + c.Formula);
    }
}

// Each call starts afresh: a message, and a fault, of one call leave nothing
// behind for the next.
TEST(EvaluateFormula, AFailureDoesNotCarryOverToTheNextCall)
{
    // The order matters: a rejection, then a thrown fault, then a harmless formula that must still
    // give s + r = 2 + 1 = 3 with an empty message.
    const TFormulaProgram rejected = Compile("r/0");
    const TFormulaProgram overflowing = Compile("exp(1000)+r");
    const TFormulaProgram harmless = Compile("s+r");
    const TSampleView sample;
    EXPECT_FALSE(EvaluateFormula(sample.View, rejected).Ok());
    EXPECT_THROW(EvaluateFormula(sample.View, overflowing), FloatFault);
    const TOutcome<double> value = EvaluateFormula(sample.View, harmless);
    EXPECT_EQ(value.Message(), "");
    EXPECT_EQ(value.Value(), 3);
}

TEST(EvaluateFormula, StaysInsideItsStackOnHandMadePrograms)
{
    struct Case {
        const char* Name;
        TFormulaCell First;   // cell 0
        TFormulaCell Rest;    // cells 1 to 255, no end mark anywhere
        double Expected;
        const char* Message;
    };
    // Hand-made programs fill every cell, so the evaluator has to stop at the array's end without
    // any end mark.
    const Case cases[] = {
        {"256 numbers", {CellNumber, 1}, {CellNumber, 1}, 0, "Chybný výraz"},
        {"256 additions", {'+', 0}, {'+', 0}, 0, "Chybný výraz"},
        {"a number negated 255 times", {CellNumber, 1}, {OpUnaryMinus, 0}, -1, ""},
        {"an unknown kind", {CellNumber, 1}, {'(', 0}, 0, "Chybný výraz"},
    };
    const TSampleView sample;
    for (const Case& c : cases) {
        TFormulaProgram program;
        // Filling comes first, so that cell 0 can then be overwritten with the first cell.
        program.fill(c.Rest);
        program[0] = c.First;
        const TOutcome<double> value = EvaluateFormula(sample.View, program);
        EXPECT_EQ(value.Message(), c.Message) << c.Name;
        // The value is compared only when the outcome is Ok, since the cases that fail give no
        // value.
        if (value.Ok()) {
            EXPECT_EQ(value.Value(), c.Expected) << c.Name;
        }
    }
}

// The evaluator remembers recent sines and cosines. Arguments that come back,
// that differ in the last bit only, or that fall into the same slot must each
// give exactly what the extended-precision function gives, stored as a Double.
TEST(EvaluateFormula, RecentSinesAndCosinesAreExact)
{
    const TFormulaProgram sine = Compile("sin(r)");
    const TFormulaProgram cosine = Compile("cos(r)");
    const double base[] = {0.0, -0.0, 0.5, 1.3, 2.0, 3.141592653589793, -4.7, 6.28, 1e6, 123456.789};
    // Rounding the long double result to a double before bit-casting makes the comparison exact,
    // and it tells -0.0 from 0.0.
    auto bits = [](long double x) { return std::bit_cast<uint64_t>(static_cast<double>(x)); };
    TDraw3D view;
    // Three rounds bring every argument back. Each round also shifts b by 0.0125 times the round,
    // so for b = 0.5 round 2 asks for 0.525, a new argument near an old one.
    for (int round = 0; round < 3; ++round) {
        for (double b : base) {
            // The nextafter neighbours differ from b in the last bit only, so a result stored for
            // b must not be given for them.
            for (double r : {b, std::nextafter(b, 10.0), std::nextafter(b, -10.0), b + 0.0125 * round}) {
                view.VarR = r;
                const TOutcome<double> sineValue = EvaluateFormula(view, sine);
                EXPECT_EQ(sineValue.Message(), "") << r;
                const double s = sineValue.Value();
                const double c = EvaluateFormula(view, cosine).Value();
                EXPECT_EQ(bits(s), bits(std::sin(static_cast<long double>(r)))) << "sin " << r;
                EXPECT_EQ(bits(c), bits(std::cos(static_cast<long double>(r)))) << "cos " << r;
            }
        }
    }
}

TEST(EvaluateFormula, RecentLongPowersAreExact)
{
    // The same base under different long exponents, and the same exponent
    // over nearby bases, each asked for more than once.
    struct Case {
        const char* formula;
        // Captureless lambdas convert to this plain function pointer.
        double (*expected)(double r);
    } const cases[] = {
        {"r^4096", [](double r) { return IntPower(r, 4096); }},
        {"r^65", [](double r) { return IntPower(r, 65); }},
        {"r^(-100)", [](double r) { return IntPower(r, -100); }},
        {"r^5000", [](double r) { return IntPower(r, 5000); }},
        {"r^4096*r^65", [](double r) {
             // The two powers are multiplied in long double and rounded to a double once, the way
             // the expected result of the combined formula is built.
             return static_cast<double>(static_cast<long double>(IntPower(r, 4096)) * IntPower(r, 65));
         }},
    };
    // The bases lie near 1, so even r^5000 stays finite: 1.0001^5000 is about e^0.5, near 1.65.
    // The negative base gives odd and even exponents opposite signs, and the last base differs
    // from 1.0001 in the last bit.
    const double bases[] = {1.0001, 0.9999, -1.0001, 1.0, std::nextafter(1.0001, 2.0)};
    auto bits = [](double x) { return std::bit_cast<uint64_t>(x); };
    TDraw3D view;
    // The second round asks every formula and base again, so repeated results must match the first
    // round's bits.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            const TFormulaProgram program = Compile(c.formula);
            for (double r : bases) {
                view.VarR = r;
                const TOutcome<double> value = EvaluateFormula(view, program);
                EXPECT_EQ(value.Message(), "") << c.formula << " at " << r;
                EXPECT_EQ(bits(value.Value()), bits(c.expected(r))) << c.formula << " at " << r;
            }
        }
    }
}

TEST(EvaluateFormula, ALongPowerThatOverflowedFaultsAgain)
{
    // 2^4096 is far beyond the largest double, near 2^1024, so the power overflows.
    const TFormulaProgram program = Compile("r^4096");
    TDraw3D view;
    view.VarR = 2;
    // Two rounds show that a power which overflowed once is not answered from memory but faults
    // again.
    for (int round = 0; round < 2; ++round)
        EXPECT_THROW(EvaluateFormula(view, program), FloatFault) << "round " << round;
}

} // namespace
