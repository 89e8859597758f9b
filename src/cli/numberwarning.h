#pragma once
// The warning for a number option read only in part. The panel's conversion
// reads the longest number at the start of a text and drops the rest
// ("2*pi" is 2, "45,5" is 45, "abc" is 0); the command line keeps that
// value, since it is what the panel would draw, but says what it read.
#include <optional>
#include <string>

// True for the fields that hold a number (a limit, an angle or the
// distance), false for the formulas.
bool IsNumberOption(const std::string& option);

// "--r2: read '2*pi' as 2" when the text, leading and trailing blanks aside,
// is not one number; nothing when it is, or when it is empty.
std::optional<std::string> PartlyReadWarning(const std::string& option, const std::string& text);
