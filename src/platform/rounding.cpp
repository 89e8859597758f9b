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
    return static_cast<int32_t>(whole);
}

int32_t RoundToInt32(Extended x)
{
    return ToInt32(RoundHalfEven(x));
}

int32_t TruncToInt32(Extended x)
{
    return ToInt32(std::trunc(x));
}
