/*
 * Evaluates formula text by recursive descent straight from its characters, computing each
 * operation as it is read. It reports a value, the first message an operation gives, a FloatFault,
 * or that the text is no formula. ReferenceEvaluate runs a TReader twice: first with compute off,
 * where operations yield 0 and only the grammar is checked, then with compute on to get the value.
 * Sum, Product, Power and Operand call one another in grammar order and advance a shared Position
 * through the upper-cased Text.
 */
#include "reference_evaluator.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "formula/formula.h"
#include "platform/checked.h"
#include "platform/numconv.h"
#include "platform/rounding.h"

namespace {

// Divisors, zero power bases, log arguments and tangent cosines with magnitude below this count as
// zero and give a message.
constexpr Extended Tiny = 1e-15L;

// Thrown to abandon the evaluation: a text that is no formula, or the first
// message an operation gives.
struct TNotAFormula {};
struct TMessage {
    const char* Text;
};

class TReader {
public:
    // With compute false the reader only checks that the text is a formula,
    // so that a message met half-way never hides trailing nonsense.
    TReader(std::string text, double r, double s, bool compute)
        : Text(std::move(text)), R(r), S(s), Compute(compute)
    {
        // Upper-cases ASCII letters, so names match in any case: "sin(pi)" reads as "SIN(PI)".
        for (char& c : Text)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
    }

    double Formula()
    {
        const double value = Sum();
        // Characters left after a complete sum, as in "1)", make the text no formula.
        if (Position != Text.size())
            throw TNotAFormula{};
        return value;
    }

private:
    bool Take(char c)
    {
        if (Position < Text.size() && Text[Position] == c) {
            ++Position;
            return true;
        }
        return false;
    }

    // A sign stands only at the start of a sum and covers the whole first
    // product after it.
    double Sum()
    {
        const bool negative = Take('-');
        if (!negative)
            Take('+');
        double value = Product();
        // The sign covers the whole first product, powers included: "-2^2" gives -(4) = -4, and
        // "-2*3+1" gives -6 + 1 = -5.
        if (negative)
            value = -value;
        for (;;) {
            if (Take('+'))
                value = Apply('+', value, Product());
            else if (Take('-'))
                value = Apply('-', value, Product());
            else
                return value;
        }
    }

    double Product()
    {
        double value = Power();
        for (;;) {
            if (Take('*'))
                value = Apply('*', value, Power());
            else if (Take('/'))
                value = Apply('/', value, Power());
            else
                return value;
        }
    }

    // '^' groups from the left: 2^3^2 is (2^3)^2.
    double Power()
    {
        double value = Operand();
        while (Take('^'))
            value = Apply('^', value, Operand());
        return value;
    }

    double Apply(char operation, double x, double y) const
    {
        // In the checking pass, no operation can throw a message before the whole text is known to
        // parse.
        if (!Compute)
            return 0;
        // Widening the left operand makes the operation run in Extended; StoreDouble then rounds
        // each result to a double.
        const Extended left = x;
        switch (operation) {
        case '+': return StoreDouble(left + y);
        case '-': return StoreDouble(left - y);
        case '*': return StoreDouble(left * y);
        case '/':
            // A divisor such as 1e-16 gives the division message rather than a huge quotient.
            if (std::fabs(y) < Tiny)
                throw TMessage{EvalDivisionByZero};
            return StoreDouble(Divide(left, y));
        // The only other operation passed here is '^'.
        default: return Raise(x, y);
        }
    }

    static double Raise(double x, double y)
    {
        if (std::fabs(x) < Tiny && y < 0)
            throw TMessage{EvalBadPowerBase};
        // An integral exponent goes to IntPower, so (-2)^3 works. A fractional one needs a base
        // above Tiny: 2^0.5 takes exp(0.5·ln 2), while (-8)^0.5 and 0^0.5 give the message.
        const int32_t n = RoundToInt32(y);
        if (y == n)
            return IntPower(x, n);
        if (x > Tiny)
            return StoreDouble(std::exp(static_cast<Extended>(y) * std::log(static_cast<Extended>(x))));
        throw TMessage{EvalBadPowerBase};
    }

    double Operand()
    {
        if (Take('(')) {
            const double value = Sum();
            if (!Take(')'))
                throw TNotAFormula{};
            return value;
        }
        // A digit, '.' or ',' starts a number.
        if (Position < Text.size() && ((Text[Position] >= '0' && Text[Position] <= '9') ||
                                       Text[Position] == '.' || Text[Position] == ','))
            return Number();
        size_t end = Position;
        while (end < Text.size() && Text[end] >= 'A' && Text[end] <= 'Z')
            ++end;
        const std::string name = Text.substr(Position, end - Position);
        Position = end;
        if (name == "PI")
            return FormulaPi;
        if (name == "R")
            return R;
        if (name == "S")
            return S;
        // These single letters read as 0 and take no argument list. In "X(1)" the "(1)" is left
        // over, and Formula rejects it.
        if (name.size() == 1 && std::string_view("KNTXYZ").find(name[0]) != std::string_view::npos)
            return 0;
        if (name.empty() || !Take('('))
            throw TNotAFormula{};
        const double argument = Sum();
        if (!Take(')'))
            throw TNotAFormula{};
        if (!Compute)
            return IsFunction(name) ? 0 : throw TNotAFormula{};
        return Function(name, argument);
    }

    double Number()
    {
        size_t end = Position;
        std::string digits;
        while (end < Text.size() && ((Text[end] >= '0' && Text[end] <= '9') || Text[end] == '.' || Text[end] == ',')) {
            // ',' is taken as a decimal point: "1,5" reads as 1.5. A run like "1.2.3" goes whole
            // to ConvertNumber, which decides whether it is a number.
            digits += Text[end] == ',' ? '.' : Text[end];
            ++end;
        }
        Position = end;
        const TOutcome<double> value = ConvertNumber(digits);
        if (!value.Ok())
            throw TNotAFormula{};
        return value.Value();
    }

    static double Function(const std::string& name, double v)
    {
        const Extended w = v;
        if (name == "SIN")
            return StoreDouble(std::sin(w));
        if (name == "COS")
            return StoreDouble(std::cos(w));
        if (name == "EXP")
            return StoreDouble(std::exp(w));
        if (name == "ARCTAN")
            return StoreDouble(std::atan(w));
        // SQR squares; the root is SQRT.
        if (name == "SQR")
            return StoreDouble(w * w);
        if (name == "ABS")
            return std::fabs(v);
        if (name == "LN") {
            if (!(w > Tiny))
                throw TMessage{EvalBadLogArgument};
            return StoreDouble(std::log(w));
        }
        if (name == "TAN") {
            if (!(std::fabs(std::cos(w)) > Tiny))
                throw TMessage{EvalUndefinedTangent};
            return StoreDouble(Divide(std::sin(w), std::cos(w)));
        }
        if (name == "SQRT") {
            if (v < 0)
                throw TMessage{EvalNegativeRoot};
            return StoreDouble(SquareRoot(w));
        }
        if (name == "ARCSIN" || name == "ARCCOS")
            return Arc(name == "ARCSIN", v);
        if (name == "FA") {
            // FA takes the factorial of a whole non-negative argument. Both 3.5 and -1 give the
            // message.
            if (v < 0 || v != RoundToInt32(v))
                throw TMessage{EvalBadFactorialArgument};
            return Factorial(RoundToInt32(v));
        }
        throw TNotAFormula{};
    }

    static double Arc(bool sine, double v)
    {
        // Exact ends skip the division by a zero root: ARCSIN(-1) = -HalfPi, ARCCOS(1) = 0,
        // ARCCOS(-1) = Pi.
        if (v == 1 || v == -1)
            return sine ? v * FormulaHalfPi : (v == 1 ? 0.0 : FormulaPi);
        if (!(std::fabs(v) < 1))
            throw TMessage{sine ? EvalBadArcsinArgument : EvalBadArccosArgument};
        const Extended w = v;
        // For v = 0.5, atan(0.5/0.866) gives pi/6. The arccos is then HalfPi - pi/6 = pi/3.
        const Extended angle = std::atan(Divide(w, SquareRoot(1 - w * w)));
        return StoreDouble(sine ? angle : FormulaHalfPi - angle);
    }

    // These are the names Function computes; the checking pass uses the list in place of calling
    // it.
    static bool IsFunction(const std::string& name)
    {
        for (const char* known : {"ABS", "SIN", "SQR", "SQRT", "COS", "ARCTAN", "ARCSIN", "ARCCOS",
                                  "EXP", "LN", "TAN", "FA"})
            if (name == known)
                return true;
        return false;
    }

    std::string Text;
    size_t Position = 0;
    double R, S;
    bool Compute;
};

} // namespace

TReferenceOutcome ReferenceEvaluate(const std::string& text, double r, double s)
{
    TReferenceOutcome outcome;
    try {
        // A TNotAFormula from the checking pass leaves Parsed false and Value at 0.
        TReader(text, r, s, false).Formula();
        outcome.Parsed = true;
        // Parsed is already true here, so a message or fault from the computing pass is recorded
        // as an outcome of a formula.
        outcome.Value = TReader(text, r, s, true).Formula();
    } catch (const TNotAFormula&) {
    } catch (const TMessage& message) {
        outcome.Parsed = true;
        outcome.Message = message.Text;
    } catch (const FloatFault&) {
        outcome.Parsed = true;
        outcome.Fault = true;
    }
    return outcome;
}
