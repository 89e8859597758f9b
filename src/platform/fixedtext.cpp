#include "platform/fixedtext.h"

#include <charconv>
#include <cstdio>

std::string FixedText(double value, int width, int decimals)
{
    char buffer[400];  // the widest Double in fixed notation has 309 digits
#if defined(__cpp_lib_to_chars)
    // to_chars is exact and ignores the locale, so the point is always '.'.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
#else
    // A library without floating to_chars (the web build's): its printf is
    // exact too, and the program never leaves the "C" locale, so the point is
    // '.' there as well.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text(buffer);
#endif
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}
