// Any bytes as the text of a number field: the prefix scan, the conversions
// the pass and the compiler use, and the 6-byte rounding of the limits. A
// FloatFault is an outcome; a crash, a sanitizer report or a broken rule
// below is a finding.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fuzzsupport.h"
#include "platform/floatfault.h"
#include "platform/numconv.h"
#include "platform/real48.h"

namespace {

// The conversion's value, or NaN for a fault (no text converts to NaN).
Extended Convert(std::string_view text)
{
    try {
        return TextToExtended(text);
    } catch (const FloatFault&) {
        return NAN;
    }
}

bool SameValue(Extended a, Extended b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// A 6-byte real: finite, 40 significant bits at most, a fixed point of the
// rounding, and within half a unit of its last bit of x (or flushed to 0).
void CheckReal48(Extended x)
{
    double rounded = 0;
    try {
        rounded = RoundToReal48(x);
    } catch (const FloatFault& fault) {
        Require(fault.Kind == FloatFaultKind::Overflow);
        Require(std::fabs(x) >= std::ldexp(Extended(1), 126));
        return;
    }
    Require(std::isfinite(rounded));
    Require(RoundToReal48(rounded) == rounded);
    if (rounded == 0) {
        Require(std::fabs(x) < std::ldexp(Extended(1), -127));
        return;
    }
    Require(std::fabs(rounded) >= std::ldexp(1.0, -128) && std::fabs(rounded) < std::ldexp(1.0, 127));
    int exponent = 0;
    const Extended scaled = std::ldexp(std::frexp(static_cast<Extended>(rounded), &exponent), 40);
    Require(scaled == std::trunc(scaled));
    Require(std::fabs(rounded - x) <= std::ldexp(std::fabs(x), -40));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const size_t prefix = NumberPrefixLength(text);
    Require(prefix <= size);
    const Extended value = Convert(text);
    Require(SameValue(value, Convert(text.substr(0, prefix))));
    Require(prefix > 0 || value == 0);

    try {
        const double number = TextToNumber(text);
        Require(number == static_cast<double>(value));
    } catch (const FloatFault&) {
        Require(std::isnan(value) || std::fabs(value) > 1e308L);
    }

    const TOutcome<double> converted = ConvertNumber(text);
    if (converted.Ok()) {
        Require(prefix == size && std::isfinite(converted.Value()));
        Require(converted.Value() == static_cast<double>(value));
    } else {
        Require(!converted.Message().empty());
    }

    if (!std::isnan(value))
        CheckReal48(value);
    // The rounding alone, on any finite Double the bytes spell.
    double raw = 0;
    if (size >= sizeof raw) {
        std::memcpy(&raw, data, sizeof raw);
        if (std::isfinite(raw))
            CheckReal48(raw);
    }
    return 0;
}
