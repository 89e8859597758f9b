#include "platform/real48.h"

double RoundToReal48(Extended x)
{
    if (std::isnan(x))
        RaiseFault(FloatFaultKind::InvalidOperation);
    if (std::isinf(x))
        RaiseFault(FloatFaultKind::Overflow);
    if (x == 0)
        return 0.0;
    int exponent = 0;
    const Extended fraction = std::frexp(x, &exponent);  // 0.5 <= |fraction| < 1
    // Scaled to 40 whole bits, roundl is exactly "first dropped bit decides,
    // ties away from zero"; the scaling itself is exact.
    const Extended significand = std::round(std::ldexp(fraction, 40));
    const Extended rounded = std::ldexp(significand, exponent - 40);
    const Extended magnitude = std::fabs(rounded);
    if (magnitude >= std::ldexp(Extended(1), 127))
        RaiseFault(FloatFaultKind::Overflow);
    if (magnitude < std::ldexp(Extended(1), -128))
        return 0.0;
    return static_cast<double>(rounded);  // 40 bits always fit a Double exactly
}
