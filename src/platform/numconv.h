#pragma once
// Text to number, for the control panel's fields and the formula compiler.
#include <cstddef>
#include <string_view>

#include "platform/checked.h"
#include "platform/outcome.h"

// '0' to '9', whatever the locale says.
constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the number at the start of text: leading blanks, an optional sign,
// digits with at most one decimal point '.' (at least one digit), then an
// optional exponent 'e' or 'E' with an optional sign and at least one digit.
// 0 when the text does not start with a number.
size_t NumberPrefixLength(std::string_view text);

// The value of the longest valid number prefix, as an extended real; empty or
// non-numeric text gives 0 ("1.7 " gives 1.7, "12abc" gives 12). A value
// beyond even the extended range is an overflow fault.
Extended TextToExtended(std::string_view text);

// TextToExtended stored as a Double (an overflow fault beyond the Double range).
double TextToNumber(std::string_view text);

// Strict conversion for the formula compiler: the whole text must be one number
// (no blanks) whose value fits a Double; otherwise a message says which rule
// it broke.
TOutcome<double> ConvertNumber(std::string_view text);
