#include "formula/formula.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/checked.h"
#include "platform/rounding.h"
#include "view/draw3d.h"

namespace {

// Below this a divisor, a power base or a logarithm argument counts as zero,
// and so does a cosine under the tangent.
constexpr Extended Tiny = 1e-15L;

// The helpers below return nullptr on success and the message of a rejected
// argument otherwise; a fault they do not test for leaves as a FloatFault.
using TFailure = const char*;

// sinl and cosl reduce an argument beyond pi/4 by a long multi-word division
// by pi/2 that costs more than the rest of a whole formula, and a long whole
// power costs one multiplication per unit of its exponent. The pass asks for
// the same few values again and again (cos(r) twice in one Möbius formula, r^n
// at every quad of a row), so these keep their recent results, keyed by the
// argument's exact bits (and the exponent): a hit is the very Double the call
// would store.
class TRecentResults {
public:
    constexpr TRecentResults()
    {
        for (uint64_t& bits : Arguments)
            bits = NoArgument;
    }

    // compute(v) as a Double, or the result it gave the last time for v and tag.
    template <typename F>
    double Get(double v, int32_t tag, F compute)
    {
        const uint64_t bits = std::bit_cast<uint64_t>(v);
        const uint64_t key = bits ^ static_cast<uint32_t>(tag);
        const size_t slot = (key * 0x9E3779B97F4A7C15ull) >> 60;  // one of 16
        if (Arguments[slot] != bits || Tags[slot] != tag) {
            Results[slot] = compute(static_cast<Extended>(v));
            Arguments[slot] = bits;
            Tags[slot] = tag;
        }
        return Results[slot];
    }

private:
    // A NaN's bits, which no stack value has: every value on it is finite.
    static constexpr uint64_t NoArgument = 0x7FF8000000000001ull;
    uint64_t Arguments[16];
    int32_t Tags[16] = {};
    double Results[16] = {};
};

thread_local TRecentResults RecentSines, RecentCosines, RecentPowers;

// Below this many factors a whole power is cheaper to redo than to look up.
constexpr int32_t ShortPower = 64;

TFailure Power(double x, double y, double& result)
{
    if (std::fabs(x) < Tiny && y < 0)
        return EvalBadPowerBase;
    // A whole exponent takes repeated multiplication, which also serves a
    // negative base; an exponent beyond the 32-bit range faults right here.
    const int32_t n = RoundToInt32(y);
    if (y == n) {
        if (n >= -ShortPower && n <= ShortPower)
            result = IntPower(x, n);
        else
            result = RecentPowers.Get(x, n, [n](Extended base) {
                return IntPower(static_cast<double>(base), n);
            });
        return nullptr;
    }
    if (x > Tiny) {
        result = StoreDouble(std::exp(static_cast<Extended>(y) * std::log(static_cast<Extended>(x))));
        return nullptr;
    }
    return EvalBadPowerBase;
}

TFailure Binary(uint8_t kind, double x, double y, double& result)
{
    const Extended left = x;
    switch (kind) {
    case '+':
        result = StoreDouble(left + y);
        return nullptr;
    case '-':
        result = StoreDouble(left - y);
        return nullptr;
    case '*':
        result = StoreDouble(left * y);
        return nullptr;
    case '/':
        if (std::fabs(y) < Tiny)
            return EvalDivisionByZero;
        result = StoreDouble(Divide(left, y));
        return nullptr;
    default:
        return Power(x, y, result);
    }
}

// arctan(v / sqrt(1 - v*v)) for |v| < 1; the ends of the range are exact.
TFailure Arcsin(double v, double& result)
{
    if (v == 1 || v == -1) {
        result = v * FormulaHalfPi;
        return nullptr;
    }
    if (!(std::fabs(v) < 1))
        return EvalBadArcsinArgument;
    const Extended w = v;
    result = StoreDouble(std::atan(Divide(w, SquareRoot(1 - w * w))));
    return nullptr;
}

TFailure Arccos(double v, double& result)
{
    if (v == 1 || v == -1) {
        result = v == 1 ? 0.0 : FormulaPi;
        return nullptr;
    }
    if (!(std::fabs(v) < 1))
        return EvalBadArccosArgument;
    const Extended w = v;
    result = StoreDouble(FormulaHalfPi - std::atan(Divide(w, SquareRoot(1 - w * w))));
    return nullptr;
}

TFailure FactorialOf(double v, double& result)
{
    if (v < 0)
        return EvalBadFactorialArgument;
    const int32_t n = RoundToInt32(v);
    if (v != n)
        return EvalBadFactorialArgument;
    result = Factorial(n);
    return nullptr;
}

TFailure Function(uint8_t kind, double v, double& result)
{
    const Extended w = v;
    switch (kind) {
    case OpSin:
        result = RecentSines.Get(v, 0, [](Extended x) { return StoreDouble(std::sin(x)); });
        return nullptr;
    case OpCos:
        result = RecentCosines.Get(v, 0, [](Extended x) { return StoreDouble(std::cos(x)); });
        return nullptr;
    case OpExp: result = StoreDouble(std::exp(w)); return nullptr;
    case OpArctan: result = StoreDouble(std::atan(w)); return nullptr;
    case OpSqr: result = StoreDouble(w * w); return nullptr;
    case OpAbs: result = std::fabs(v); return nullptr;
    case OpLn:
        if (!(w > Tiny))
            return EvalBadLogArgument;
        result = StoreDouble(std::log(w));
        return nullptr;
    case OpTan: {
        const Extended cosine = std::cos(w);
        if (!(std::fabs(cosine) > Tiny))
            return EvalUndefinedTangent;
        result = StoreDouble(Divide(std::sin(w), cosine));
        return nullptr;
    }
    case OpSqrt:
        if (v < 0)
            return EvalNegativeRoot;
        result = StoreDouble(SquareRoot(w));
        return nullptr;
    case OpArcsin: return Arcsin(v, result);
    case OpArccos: return Arccos(v, result);
    case OpFactorial: return FactorialOf(v, result);
    default: return EvalBadFormula;
    }
}

// Walks the cells up to the end mark on a fixed stack, one switch on each
// cell's kind. Every cell pushes at most one value, so 256 cells can never
// overflow 256 places; an operation that finds too few values, or a kind no
// compiler writes, is reported as a malformed program rather than read past
// the bottom.
TFailure Run(const TDraw3D& view, const TFormulaProgram& program, double& result)
{
    double stack[ProgramCells];
    int32_t count = 0;
    for (const TFormulaCell& cell : program) {
        const uint8_t kind = cell.Kind;
        if (kind == CellEnd)
            break;
        TFailure failure = nullptr;
        switch (kind) {
        case CellNumber: stack[count++] = cell.Value; continue;
        case 'K': stack[count++] = view.VarK; continue;
        case 'N': stack[count++] = view.VarN; continue;
        case 'R': stack[count++] = view.VarR; continue;
        case 'S': stack[count++] = view.VarS; continue;
        case 'T': stack[count++] = view.VarT; continue;
        case 'X': stack[count++] = view.VarX; continue;
        case 'Y': stack[count++] = view.VarY; continue;
        case 'Z': stack[count++] = view.VarZ; continue;
        case '+':
        case '-':
        case '*':
        case '/':
        case '^':
            if (count < 2)
                return EvalBadFormula;
            --count;
            failure = Binary(kind, stack[count - 1], stack[count], stack[count - 1]);
            break;
        default:
            if (count < 1)
                return EvalBadFormula;
            if (kind == OpUnaryMinus)
                stack[count - 1] = -stack[count - 1];
            else
                failure = Function(kind, stack[count - 1], stack[count - 1]);
        }
        if (failure != nullptr)
            return failure;
    }
    if (count != 1)
        return EvalBadFormula;
    result = stack[0];
    return nullptr;
}

} // namespace

double EvaluateFormula(const TDraw3D& view, const TFormulaProgram& program, std::string& message)
{
    if (message == CompilerBadFormula || message == CompilerBadNumber)
        return 0.0;
    message.clear();
    double result = 0.0;
    const TFailure failure = Run(view, program, result);
    if (failure == nullptr)
        return result;
    message = failure;
    return 0.0;
}
