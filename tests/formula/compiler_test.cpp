#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/formula.h"

namespace {

TFormulaCell Num(double value)
{
    return {CellNumber, value};
}

TFormulaCell Op(uint8_t kind)
{
    return {kind, 0.0};
}

// Compares the leading cells and requires every later cell to be a clean end mark.
void ExpectProgram(const TFormulaProgram& program, const std::vector<TFormulaCell>& cells,
                   const char* formula)
{
    for (size_t i = 0; i < program.size(); ++i) {
        const TFormulaCell expected = i < cells.size() ? cells[i] : TFormulaCell{CellEnd, 0.0};
        EXPECT_EQ(program[i].Kind, expected.Kind) << "formula: " << formula << ", cell " << i;
        EXPECT_EQ(program[i].Value, expected.Value) << "formula: " << formula << ", cell " << i;
    }
}

std::string Repeat(const std::string& part, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

TEST(ScanToken, ReadsNumbersAndSingleCharacters)
{
    struct Case {
        const char* Text;
        int32_t Position;
        bool Found;
        uint8_t Kind;
        double Value;
        int32_t Length;
    };
    const Case cases[] = {
        {"12.5*R", 1, true, CellNumber, 12.5, 4},
        {"12.5*R", 3, true, CellNumber, 0.5, 2},
        {"12.5*R", 5, true, '*', 0.0, 0},
        {"12.5*R", 6, true, 'R', 0.0, 0},
        {"12.5*R", 7, false, 0, 0.0, 0},
        {"R+7", 3, true, CellNumber, 7.0, 1},
        {"1E5+1", 1, true, CellNumber, 1e5, 3},       // an exponent joins the run
        {"25E-2)", 1, true, CellNumber, 0.25, 5},
        {"1..5", 1, true, CellBadNumber, 0.0, 4},
        {"1.2.3*R", 1, true, CellBadNumber, 0.0, 5},
        {"", 1, false, 0, 0.0, 0},
    };
    for (const Case& c : cases) {
        const TToken token = ScanToken(c.Text, c.Position);
        const std::string name = std::string(c.Text) + " at " + std::to_string(c.Position);
        EXPECT_EQ(token.Found, c.Found) << name;
        if (!c.Found)
            continue;
        EXPECT_EQ(token.Kind, c.Kind) << name;
        if (c.Kind == CellNumber) {
            EXPECT_EQ(token.Value, c.Value) << name;
        }
        if (c.Kind == CellNumber || c.Kind == CellBadNumber) {
            EXPECT_EQ(token.Length, c.Length) << name;
        }
    }
}

TEST(CompileFormula, WritesPostfixCellByCell)
{
    struct Case {
        const char* Formula;
        std::vector<TFormulaCell> Cells;
    };
    const uint8_t R = 'R', S = 'S', T = 'T';
    const Case cases[] = {
        {"s*sin(r/2)", {Op(S), Op(R), Num(2), Op('/'), Op(OpSin), Op('*')}},
        {"cos(r)+s*cos(r/2)*cos(r)",
         {Op(R), Op(OpCos), Op(S), Op(R), Num(2), Op('/'), Op(OpCos), Op('*'), Op(R), Op(OpCos),
          Op('*'), Op('+')}},
        {"2^3^2", {Num(2), Num(3), Op('^'), Num(2), Op('^')}},
        {"-2^2", {Num(2), Num(2), Op('^'), Op(OpUnaryMinus)}},
        {"-r+s", {Op(R), Op(OpUnaryMinus), Op(S), Op('+')}},
        {"-r*s", {Op(R), Op(S), Op('*'), Op(OpUnaryMinus)}},
        {"-r-s", {Op(R), Op(OpUnaryMinus), Op(S), Op('-')}},
        {"-sin(r)^2/s", {Op(R), Op(OpSin), Num(2), Op('^'), Op(S), Op('/'), Op(OpUnaryMinus)}},
        {"(-r)^2", {Op(R), Op(OpUnaryMinus), Num(2), Op('^')}},
        {"r*(s+1)", {Op(R), Op(S), Num(1), Op('+'), Op('*')}},
        {"sin(r)^2", {Op(R), Op(OpSin), Num(2), Op('^')}},
        {"2^sin(r)", {Num(2), Op(R), Op(OpSin), Op('^')}},
        {"sin(cos(r))", {Op(R), Op(OpCos), Op(OpSin)}},
        {"r-s-t", {Op(R), Op(S), Op('-'), Op(T), Op('-')}},
        {"r/s*t", {Op(R), Op(S), Op('/'), Op(T), Op('*')}},
        {"r+s*t", {Op(R), Op(S), Op(T), Op('*'), Op('+')}},
        {"r*s^t", {Op(R), Op(S), Op(T), Op('^'), Op('*')}},
        {"r^s*t", {Op(R), Op(S), Op('^'), Op(T), Op('*')}},
        {"k+n+x+y+z", {Op('K'), Op('N'), Op('+'), Op('X'), Op('+'), Op('Y'), Op('+'), Op('Z'), Op('+')}},
        {"pi", {Num(3.141592653589793)}},
        {"1,5", {Num(1.5)}},
        {"0.125*r", {Num(0.125), Op(R), Op('*')}},
        {"(((r)))", {Op(R)}},
        {"r+", {Op(R), Op('+')}},
        {"2r", {Num(2), Op(R)}},
        {"()", {}},
        {"+", {}},
    };
    for (const Case& c : cases) {
        const TOutcome<TFormulaProgram> program = CompileFormula(c.Formula);
        EXPECT_EQ(program.Message(), "") << "formula: " << c.Formula;
        ExpectProgram(program.Value(), c.Cells, c.Formula);
    }
}

TEST(CompileFormula, RejectsWithTheRightMessage)
{
    struct Case {
        std::string Formula;
        const char* Message;
    };
    const Case cases[] = {
        {"", "Chybny vyraz"},
        {"sin(r", "Chybny vyraz"},            // the normaliser's rejection
        {"r^-2", "Chybny vyraz"},
        {")r(", "Chybny vyraz"},              // ')' with no '(' waiting
        {"r)+(s", "Chybny vyraz"},
        {"1..5", "Chybne cislo"},
        {"r*1.2.3", "Chybne cislo"},
        {Repeat("9", 400), "Chybne cislo"},    // beyond the Double range
        {"-r" + Repeat("+r", 127), "Chybny vyraz"},  // 256 postfix cells
        {Repeat("(", 256) + "r" + Repeat(")", 256), "Chybny vyraz"},  // 256 brackets waiting
        {"r" + Repeat("+" + Repeat("(", 127) + "r", 2) + Repeat(")", 254), "Chybny vyraz"},
    };
    for (const Case& c : cases) {
        const std::string name = c.Formula.substr(0, 40);
        EXPECT_EQ(CompileFormula(c.Formula).Message(), c.Message) << "formula: " << name;
    }
}

TEST(CompileFormula, AcceptsFormulasAtTheLimits)
{
    struct Case {
        std::string Formula;
        size_t Cells;
        uint8_t LastKind;
    };
    const Case cases[] = {
        {"r" + Repeat("+r", 127), 255, '+'},                      // cell 255 stays the end mark
        {Repeat("(", 255) + "r" + Repeat(")", 255), 1, 'R'},      // 255 brackets waiting
        {"r" + Repeat("^(r", 127) + Repeat(")", 127), 255, '^'},  // '^' and '(' alternate
    };
    for (const Case& c : cases) {
        const TOutcome<TFormulaProgram> compiled = CompileFormula(c.Formula);
        const TFormulaProgram& program = compiled.Value();
        const std::string name = c.Formula.substr(0, 40);
        EXPECT_EQ(compiled.Message(), "") << "formula: " << name;
        EXPECT_EQ(program[c.Cells - 1].Kind, c.LastKind) << "formula: " << name;
        EXPECT_EQ(program[c.Cells].Kind, CellEnd) << "formula: " << name;
        EXPECT_EQ(program[255].Kind, CellEnd) << "formula: " << name;
    }
}

TEST(ExceedsFormulaCells, TellsALongFormulaFromABadOne)
{
    struct Case {
        std::string Formula;
        bool TooLong;
    };
    const Case cases[] = {
        {"-r" + Repeat("+r", 127), true},                            // 256 postfix cells
        {"r" + Repeat("+r", 5000), true},                           // far beyond
        {Repeat("(", 256) + "r" + Repeat(")", 256), true},          // 256 brackets waiting
        {"r" + Repeat("+r", 127), false},                           // fits exactly: compiles
        {"r" + Repeat("+r", 200) + ")", false},                     // bad at its end as well
        {"r" + Repeat("+r", 200) + "+sin r", false},                // a character outside the language
        {"r" + Repeat("+r", 200) + "+1..5", false},                 // a number that does not convert
        {Repeat("(", 300) + "r" + Repeat(")", 299), false},         // a bracket left open
        {"sin(r", false},
    };
    for (const Case& c : cases) {
        const std::string name = c.Formula.substr(0, 40) + "... (" + std::to_string(c.Formula.size()) + ")";
        EXPECT_EQ(ExceedsFormulaCells(c.Formula), c.TooLong) << "formula: " << name;
        // The program itself is as it always was: the long ones still fail.
        EXPECT_FALSE(c.TooLong && CompileFormula(c.Formula).Ok()) << "formula: " << name;
    }
}

TEST(CompileErrorCharacter, PointsAtTheTypedCharacterWhereTheFormulaStopsMakingSense)
{
    struct Case {
        const char* Formula;
        int32_t Character;  // index into the formula as typed; -1: it compiles
    };
    const Case cases[] = {
        {"cos(r)+s*cos(r/2)*cos(r)", -1},
        {"", 0},                  // nothing at all
        {"sin r", 3},             // the blank
        {"r+Sin(d)", 6},          // a letter outside the language
        {"r*-s", 2},              // an operator right after an operator
        {"r+)", 2},               // ... or before ')'
        {".5", 0},                // a point without a digit before it
        {"SQRT2", 0},             // a name without its bracket
        {"pir", 0},               // no such run of letters
        {"sin(r", 5},             // the bracket is missing at the end
        {"r)+(s", 1},             // the first ')' that closes nothing
        {"SIN(R))+(S", 6},        // the same after a name: SIN is one byte normalised
        {"ARCTAN(r)*1..5", 10},   // a number that does not convert, after a long name
        {"-ABS(r))*(COS(s)", 7},  // the unary minus is one byte too
        {"(+r)*)s(", 5},          // a dropped '+' moves the rest back by one
        {")r(", 0},               // counts agree, the order does not
        {"r(", 2},                // a bracket left open: the end of the text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompileErrorCharacter(c.Formula), c.Character) << "formula: " << c.Formula;
        EXPECT_EQ(CompileFormula(c.Formula).Ok(), c.Character < 0) << "formula: " << c.Formula;
    }
}

} // namespace
