#pragma once
// Checked extended-precision arithmetic. Intermediate results are long double
// (the x87 80-bit format here); every value that is kept is stored as a Double
// through StoreDouble, which is where an overflow shows. Division by zero and
// invalid operations are checked before they happen. Underflow and inexact
// results stay silent.
#include <cmath>
#include <limits>

#include "platform/floatfault.h"

using Extended = long double;

// Rounds x to a Double; a result beyond the Double range is an overflow fault,
// a NaN an invalid operation.
inline double StoreDouble(Extended x)
{
    const double d = static_cast<double>(x);
    if (std::isfinite(d))
        return d;
    RaiseFault(std::isnan(d) ? FloatFaultKind::InvalidOperation : FloatFaultKind::Overflow);
}

// a / b; 0/0 is an invalid operation, any other division by zero a
// division-by-zero fault.
inline Extended Divide(Extended a, Extended b)
{
    if (b == 0)
        RaiseFault(a == 0 || std::isnan(a) ? FloatFaultKind::InvalidOperation
                                           : FloatFaultKind::DivisionByZero);
    return a / b;
}

// Square root; a negative argument is an invalid operation.
inline Extended SquareRoot(Extended x)
{
    if (x < 0 || std::isnan(x))
        RaiseFault(FloatFaultKind::InvalidOperation);
    return std::sqrt(x);
}
