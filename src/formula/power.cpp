#include "formula/formula.h"

#include "platform/checked.h"

namespace {

// Up to this many factors the power is built one multiplication at a time;
// beyond it, squaring keeps any 32-bit exponent down to 32 steps.
constexpr int32_t StepwiseLimit = 4096;

// The largest n whose n! still fits a Double.
constexpr int32_t LargestFactorial = 170;

double StepwisePower(double x, int32_t count)
{
    double product = 1.0;
    // Each product is stored as a Double before the next step, so an overflow
    // shows at the step that leaves the Double range, not at the end.
    for (int32_t i = 0; i < count; ++i)
        product = StoreDouble(static_cast<Extended>(product) * x);
    return product;
}

double SquaringPower(double x, uint32_t count, int32_t& multiplications)
{
    // The base only grows (|x| > 1) or only shrinks (|x| < 1), so an infinite
    // square is never multiplied by an underflowed zero: the product runs to
    // infinity and StoreDouble reports the overflow.
    Extended base = x;
    Extended product = 1;
    while (count != 0) {
        if ((count & 1u) != 0) {
            product *= base;
            ++multiplications;
        }
        count >>= 1;
        if (count != 0) {
            base *= base;
            ++multiplications;
        }
    }
    return StoreDouble(product);
}

int32_t SmallFactorial(int32_t n)
{
    return n <= 1 ? 1 : n * SmallFactorial(n - 1);
}

} // namespace

double IntPower(double x, int32_t n, int32_t* multiplications)
{
    // The magnitude is taken unsigned, so -2147483648 has one too.
    const uint32_t count = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    int32_t steps = 0;
    double power = 0;
    if (count <= static_cast<uint32_t>(StepwiseLimit)) {
        power = StepwisePower(x, static_cast<int32_t>(count));
        steps = static_cast<int32_t>(count);
    } else {
        power = SquaringPower(x, count, steps);
    }
    if (multiplications)
        *multiplications = steps;
    if (n >= 0)
        return power;
    return StoreDouble(Divide(1.0L, power));
}

double Factorial(int32_t n)
{
    // 12! is the last that fits 32-bit integer arithmetic; from there on the
    // product runs in extended precision and is kept as a Double.
    if (n <= 12)
        return SmallFactorial(n);
    if (n > LargestFactorial)
        RaiseFault(FloatFaultKind::Overflow);
    Extended product = static_cast<Extended>(SmallFactorial(12));
    for (int32_t k = 13; k <= n; ++k)
        product *= k;
    return StoreDouble(product);
}
