#include "platform/rounding.h"

#include <cfenv>

Extended RoundHalfEven(Extended x)
{
    // rintl rounds in the current mode; nothing in the program changes it from
    // round-to-nearest-even, but say so explicitly rather than rely on it.
    const int mode = std::fegetround();
    if (mode == FE_TONEAREST)
        return std::rint(x);
    std::fesetround(FE_TONEAREST);
    const Extended r = std::rint(x);
    std::fesetround(mode);
    return r;
}

static int32_t ToInt32(Extended whole)
{
    if (!(whole >= INT32_MIN && whole <= INT32_MAX))
        RaiseFault(FloatFaultKind::InvalidOperation);
    // A whole number in range is exact as a Double, and a Double converts to
    // an integer without the x87 control-word switch a long double needs.
    return static_cast<int32_t>(static_cast<double>(whole));
}

int32_t RoundToInt32(Extended x)
{
    return ToInt32(RoundHalfEven(x));
}

int32_t TruncToInt32(Extended x)
{
    return ToInt32(std::trunc(x));
}
