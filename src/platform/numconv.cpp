/*
 * Reads numbers from text under the "C" locale, so the point is always '.'. FindNumber finds the
 * number that may start the text after blanks and tabs. TextToExtended and TextToNumber parse that
 * prefix and raise a fault on overflow. ConvertNumber wants the whole text to be the number and
 * reports a failure as a message instead of a fault.
 */
#include "platform/numconv.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

size_t SkipDigits(std::string_view text, size_t i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

// Where the number after the blanks starts, and its length (0 for none).
struct TNumberSpan {
    size_t Start;
    size_t Length;
};

TNumberSpan FindNumber(std::string_view text)
{
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const size_t intStart = i;
    i = SkipDigits(text, i);
    size_t digits = i - intStart;
    if (i < text.size() && text[i] == '.') {
        const size_t fracEnd = SkipDigits(text, i + 1);
        digits += fracEnd - (i + 1);
        // A point with no digits on either side is no number: for "-." digits stays 0 and the span
        // is empty; "5." takes the point into the span.
        if (digits > 0)
            i = fracEnd;
    }
    if (digits == 0)
        return {start, 0};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        const size_t expEnd = SkipDigits(text, e);
        // The exponent counts only with digits after it: in "2e+" the span is just "2".
        if (expEnd > e)
            i = expEnd;
    }
    return {start, i - start};
}

// strtold under the "C" locale, whatever locale the GUI toolkit has set; a
// value beyond the extended range comes back infinite.
Extended ParseValidNumber(std::string_view number)
{
    static const locale_t CLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const std::string copy(number);
    errno = 0;
    return strtold_l(copy.c_str(), nullptr, CLocale);
}

} // namespace

size_t NumberPrefixLength(std::string_view text)
{
    const TNumberSpan span = FindNumber(text);
    // The blanks before the number count: "  12x" gives 4.
    return span.Length == 0 ? 0 : span.Start + span.Length;
}

Extended TextToExtended(std::string_view text)
{
    const TNumberSpan span = FindNumber(text);
    // A text with no number at its start reads as 0.
    if (span.Length == 0)
        return 0;
    const Extended value = ParseValidNumber(text.substr(span.Start, span.Length));
    if (std::isinf(value))
        RaiseFault(FloatFaultKind::Overflow);
    return value;
}

double TextToNumber(std::string_view text)
{
    return StoreDouble(TextToExtended(text));
}

TOutcome<double> ConvertNumber(std::string_view text)
{
    const TNumberSpan span = FindNumber(text);
    // Leading blanks or anything after the number fail here: " 1" and "1x" are both "not a
    // number".
    if (span.Length == 0 || span.Start != 0 || span.Length != text.size())
        return TOutcome<double>::Failure("not a number");
    // The value is rounded to a Double without StoreDouble, so a value beyond the Double range
    // becomes a message, not a fault.
    const double value = static_cast<double>(ParseValidNumber(text));
    if (!std::isfinite(value))
        return TOutcome<double>::Failure("beyond the Double range");
    return value;
}
