/*
 * Writes a fixed-point integer as decimal text for the SVG and PDF writers, dropping every zero
 * the value can do without.
 */
#include "files/vectorshape.h"

#include <charconv>

void AppendFixed(std::string& text, int64_t value, int decimals)
{
    if (value < 0)
        text += '-';
    // Negating in unsigned arithmetic covers the most negative int64_t too, whose magnitude no
    // int64_t can hold.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    uint64_t unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    uint64_t whole = magnitude / unit, fraction = magnitude % unit;
    char digits[24];
    // The whole part is left out only before a fraction: value -5 with 1 decimal gives "-.5". A
    // value of 0 still writes "0".
    if (whole != 0 || fraction == 0)
        text.append(digits, std::to_chars(digits, digits + sizeof digits, whole).ptr);
    if (fraction == 0)
        return;
    text += '.';
    // The loop stops once no fraction is left, which drops trailing zeros. For 1230 with 2
    // decimals, whole is 12 and fraction 30, giving "12.3".
    for (uint64_t place = unit / 10; fraction != 0; place /= 10) {
        text += static_cast<char>('0' + fraction / place);
        fraction %= place;
    }
}
