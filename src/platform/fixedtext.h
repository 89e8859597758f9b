#pragma once
// Fixed-point text of a number: `decimals` digits after the point, padded with
// blanks on the left to at least `width` characters (1.7 with 4, 2 is "1.70").
#include <string>

std::string FixedText(double value, int width, int decimals);
