#pragma once
// Checked extended-precision arithmetic. Intermediate results are long double;
// every value that is kept is stored as a Double through StoreDouble, which is
// where an overflow shows. Division by zero and invalid operations are checked
// before they happen. Underflow and inexact results stay silent.
#include <cmath>
#include <limits>

#include "platform/floatfault.h"

// Extended is long double, and the pictures depend on its having more bits
// than a Double. It has been checked on two formats: the x87 80-bit one
// (x86-64) and IEEE binary128 (aarch64 Linux, done in software). Both draw the
// same pictures; a value now and then differs in its last bit, because a
// product rounded to 64 bits and then to a Double may land one ulp from the
// same product rounded once (see the README's Portability section). Where long
// double is only a Double (MSVC, Apple's arm64) the extra bits are gone and
// pictures may change: cmake/extendedprecision.cmake warns at configure time.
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
