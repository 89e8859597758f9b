#pragma once
// The formula engine: formula text -> normalised text -> postfix program ->
// value. Messages (the failures of TOutcome) are the whole failure report of
// the first three stages; a floating-point fault that no argument test catches
// leaves as a FloatFault.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/outcome.h"

class TDraw3D;

// One cell of a compiled formula. Value is the number of a '$' cell and 0.0
// in every other cell.
struct TFormulaCell {
    uint8_t Kind;
    double Value;
};

constexpr int32_t ProgramCells = 256;

// Postfix cells from index 0 up to the first end mark; every cell after the
// last written one is an end mark, so at most ProgramCells - 1 cells carry work.
using TFormulaProgram = std::array<TFormulaCell, ProgramCells>;

// The variables a formula may name; each is also the kind of its cell.
inline constexpr char VariableLetters[] = "KNRSTXYZ";

// Whether c is one of VariableLetters.
constexpr bool IsVariableLetter(char c)
{
    for (const char* letter = VariableLetters; *letter != '\0'; ++letter)
        if (c == *letter)
            return true;
    return false;
}

// Cell kinds besides the variable letters and the binary operators, which are
// their own characters. The operation codes are also the bytes the normaliser
// writes in place of names and signs.
constexpr uint8_t CellNumber = '$';
constexpr uint8_t CellEnd = '%';
constexpr uint8_t CellBadNumber = '#';  // a token only, never a cell
constexpr uint8_t OpUnaryMinus = 0xC7;
constexpr uint8_t OpSin = 0xC8;
constexpr uint8_t OpCos = 0xC9;
constexpr uint8_t OpExp = 0xCA;
constexpr uint8_t OpLn = 0xCB;
constexpr uint8_t OpArctan = 0xCC;
constexpr uint8_t OpTan = 0xCD;
constexpr uint8_t OpSqr = 0xCE;
constexpr uint8_t OpSqrt = 0xCF;
constexpr uint8_t OpAbs = 0xD0;
constexpr uint8_t OpArcsin = 0xD1;
constexpr uint8_t OpArccos = 0xD2;
constexpr uint8_t OpFactorial = 0xD3;

constexpr double FormulaPi = 3.141592653589793;
constexpr double FormulaHalfPi = 1.5707963267948966;

// The compiler writes its messages without diacritics, the evaluator with
// them (UTF-8), so "Chybny vyraz" and "Chybný výraz" say which stage failed.
inline constexpr char CompilerBadFormula[] = "Chybny vyraz";
inline constexpr char CompilerBadNumber[] = "Chybne cislo";
inline constexpr char EvalDivisionByZero[] = "Dělení nulou";
inline constexpr char EvalBadPowerBase[] = "Nepřípustný základ reálné mocniny";
inline constexpr char EvalBadLogArgument[] = "Nepřípustný argument logaritmu";
inline constexpr char EvalUndefinedTangent[] = "Nedefinovaný tangens";
inline constexpr char EvalNegativeRoot[] = "Záporný argument odmocniny";
inline constexpr char EvalBadArcsinArgument[] = "Nepřípustný argument arcsin";
inline constexpr char EvalBadArccosArgument[] = "Nepřípustný argument arccos";
inline constexpr char EvalBadFactorialArgument[] = "Nepřípustný argument faktoriálu";
inline constexpr char EvalBadFormula[] = "Chybný výraz";

// Upper-cases, checks and translates a formula as typed; returns the
// normalised text or exactly CompilerBadFormula, the routine's own contract.
// The program's callers take NormalizeWithPlaces, whose Rejected says which.
std::string NormalizeFormula(std::string text);

// NormalizeFormula with the places of its characters in the typed text.
struct TNormalized {
    std::string Text;          // as NormalizeFormula gives it
    bool Rejected = false;     // the text is no formula: Text is CompilerBadFormula
    int32_t FailedAt = -1;     // when rejected: the typed index of the first bad character
    std::vector<int32_t> TypedIndex;  // per character of Text, when asked for
};
TNormalized NormalizeWithPlaces(std::string text, bool keepPlaces);

// One token of normalised text. Value and Length are set for numbers only.
struct TToken {
    bool Found;
    uint8_t Kind;  // '$' number, '#' number that does not convert, else the character
    double Value;
    int32_t Length;
};

// The token at position (counted from 1); Found is false past the end.
TToken ScanToken(const std::string& text, int32_t position);

// Compiles a formula as typed: the program, or CompilerBadFormula or
// CompilerBadNumber.
TOutcome<TFormulaProgram> CompileFormula(const std::string& text);

// Where a formula that does not compile stops making sense: the index of a
// character of the text as typed (bytes, from 0), the text's length when it
// ends too early, or -1 when it compiles.
int32_t CompileErrorCharacter(const std::string& text);

// Whether a formula that does not compile would compile but for the room of a
// program: it needs more than ProgramCells - 1 cells.
bool ExceedsFormulaCells(const std::string& text);

// Runs program against the variables of view: the value, or the evaluator
// message of the first rejected argument.
TOutcome<double> EvaluateFormula(const TDraw3D& view, const TFormulaProgram& program);

// The values of the variables a formula may name, apart from any scene, so
// that several threads can evaluate at points of their own. Evaluating reads
// nothing else: the same program at the same values gives the same outcome on
// any thread.
struct TFormulaVariables {
    double K = 0, N = 0, R = 0, S = 0, T = 0, X = 0, Y = 0, Z = 0;
};
TOutcome<double> EvaluateFormula(const TFormulaVariables& at, const TFormulaProgram& program);
// The formula variables of view as they are now.
TFormulaVariables FormulaVariablesOf(const TDraw3D& view);

// x to a whole power; overflow and a zero divisor are faults. When
// multiplications is given, it receives how many the power took, so a test
// can tell a squaring from a walk through every factor without a clock.
double IntPower(double x, int32_t n, int32_t* multiplications = nullptr);

// n! (1 for n <= 1); exact to 12!, a Double to 170!, an overflow fault beyond.
double Factorial(int32_t n);
