#include "formula/formula.h"

#include <cmath>
#include <cstdint>

#include "platform/bitcast.h"
#include "platform/checked.h"
#include "platform/rounding.h"
#include "view/draw3d.h"

namespace {

// Below this a divisor, a power base or a logarithm argument counts as zero,
// and so does a cosine under the tangent.
constexpr Extended Tiny = 1e-15L;

// The helpers below give a value, or the message of a rejected argument; a
// fault they do not test for leaves as a FloatFault.
using TValue = TOutcome<double>;

TValue Reject(const char* message)
{
    return TValue::Failure(message);
}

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
        const uint64_t bits = BitCast<uint64_t>(v);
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

TValue Power(double x, double y)
{
    if (std::fabs(x) < Tiny && y < 0)
        return Reject(EvalBadPowerBase);
    // A whole exponent takes repeated multiplication, which also serves a
    // negative base; an exponent beyond the 32-bit range faults right here.
    const int32_t n = RoundToInt32(y);
    if (y == n) {
        if (n >= -ShortPower && n <= ShortPower)
            return IntPower(x, n);
        return RecentPowers.Get(x, n, [n](Extended base) {
            return IntPower(static_cast<double>(base), n);
        });
    }
    if (x > Tiny)
        return StoreDouble(std::exp(static_cast<Extended>(y) * std::log(static_cast<Extended>(x))));
    return Reject(EvalBadPowerBase);
}

TValue Binary(uint8_t kind, double x, double y)
{
    const Extended left = x;
    switch (kind) {
    case '+': return StoreDouble(left + y);
    case '-': return StoreDouble(left - y);
    case '*': return StoreDouble(left * y);
    case '/':
        if (std::fabs(y) < Tiny)
            return Reject(EvalDivisionByZero);
        return StoreDouble(Divide(left, y));
    default: return Power(x, y);
    }
}

// arctan(v / sqrt(1 - v*v)) for |v| < 1; the ends of the range are exact.
TValue Arcsin(double v)
{
    if (v == 1 || v == -1)
        return v * FormulaHalfPi;
    if (!(std::fabs(v) < 1))
        return Reject(EvalBadArcsinArgument);
    const Extended w = v;
    return StoreDouble(std::atan(Divide(w, SquareRoot(1 - w * w))));
}

TValue Arccos(double v)
{
    if (v == 1 || v == -1)
        return v == 1 ? 0.0 : FormulaPi;
    if (!(std::fabs(v) < 1))
        return Reject(EvalBadArccosArgument);
    const Extended w = v;
    return StoreDouble(FormulaHalfPi - std::atan(Divide(w, SquareRoot(1 - w * w))));
}

TValue FactorialOf(double v)
{
    if (v < 0)
        return Reject(EvalBadFactorialArgument);
    const int32_t n = RoundToInt32(v);
    if (v != n)
        return Reject(EvalBadFactorialArgument);
    return Factorial(n);
}

TValue Function(uint8_t kind, double v)
{
    const Extended w = v;
    switch (kind) {
    case OpSin: return RecentSines.Get(v, 0, [](Extended x) { return StoreDouble(std::sin(x)); });
    case OpCos: return RecentCosines.Get(v, 0, [](Extended x) { return StoreDouble(std::cos(x)); });
    case OpExp: return StoreDouble(std::exp(w));
    case OpArctan: return StoreDouble(std::atan(w));
    case OpSqr: return StoreDouble(w * w);
    case OpAbs: return std::fabs(v);
    case OpLn:
        if (!(w > Tiny))
            return Reject(EvalBadLogArgument);
        return StoreDouble(std::log(w));
    case OpTan: {
        const Extended cosine = std::cos(w);
        if (!(std::fabs(cosine) > Tiny))
            return Reject(EvalUndefinedTangent);
        return StoreDouble(Divide(std::sin(w), cosine));
    }
    case OpSqrt:
        if (v < 0)
            return Reject(EvalNegativeRoot);
        return StoreDouble(SquareRoot(w));
    case OpArcsin: return Arcsin(v);
    case OpArccos: return Arccos(v);
    case OpFactorial: return FactorialOf(v);
    default: return Reject(EvalBadFormula);
    }
}

// Walks the cells up to the end mark on a fixed stack, one switch on each
// cell's kind. Every cell pushes at most one value, so 256 cells can never
// overflow 256 places; an operation that finds too few values, or a kind no
// compiler writes, is reported as a malformed program rather than read past
// the bottom.
TValue Run(const TFormulaVariables& at, const TFormulaProgram& program)
{
    double stack[ProgramCells];
    int32_t count = 0;
    for (const TFormulaCell& cell : program) {
        const uint8_t kind = cell.Kind;
        if (kind == CellEnd)
            break;
        switch (kind) {
        case CellNumber: stack[count++] = cell.Value; continue;
        case 'K': stack[count++] = at.K; continue;
        case 'N': stack[count++] = at.N; continue;
        case 'R': stack[count++] = at.R; continue;
        case 'S': stack[count++] = at.S; continue;
        case 'T': stack[count++] = at.T; continue;
        case 'X': stack[count++] = at.X; continue;
        case 'Y': stack[count++] = at.Y; continue;
        case 'Z': stack[count++] = at.Z; continue;
        case '+':
        case '-':
        case '*':
        case '/':
        case '^':
            if (count < 2)
                return Reject(EvalBadFormula);
            --count;
            if (TValue value = Binary(kind, stack[count - 1], stack[count]); value.Ok())
                stack[count - 1] = value.Value();
            else
                return value;
            continue;
        default:
            if (count < 1)
                return Reject(EvalBadFormula);
            if (kind == OpUnaryMinus)
                stack[count - 1] = -stack[count - 1];
            else if (TValue value = Function(kind, stack[count - 1]); value.Ok())
                stack[count - 1] = value.Value();
            else
                return value;
        }
    }
    if (count != 1)
        return Reject(EvalBadFormula);
    return stack[0];
}

} // namespace

TOutcome<double> EvaluateFormula(const TDraw3D& view, const TFormulaProgram& program)
{
    return Run(FormulaVariablesOf(view), program);
}

TOutcome<double> EvaluateFormula(const TFormulaVariables& at, const TFormulaProgram& program)
{
    return Run(at, program);
}

TFormulaVariables FormulaVariablesOf(const TDraw3D& view)
{
    return {view.VarK, view.VarN, view.VarR, view.VarS, view.VarT, view.VarX, view.VarY, view.VarZ};
}
