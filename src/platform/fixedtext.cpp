#include "platform/fixedtext.h"

#include <charconv>

std::string FixedText(double value, int width, int decimals)
{
    // to_chars is exact and ignores the locale, so the point is always '.'.
    char buffer[400];  // the widest Double in fixed notation has 309 digits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}
