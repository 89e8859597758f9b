#pragma once
// The triangle fill's edge marker and its row search, shared by the plain
// fill and the depth-tested one so both cover the same pixels.
#include <cstddef>
#include <cstdint>

// The edge colour of the fill: red, green and blue all 254. Nothing else the
// program paints has it, so in the surface it can only mean "edge".
constexpr uint8_t MarkerColor = 254;

inline bool IsMarker(const uint8_t* row, int32_t x)
{
    const uint8_t* p = row + static_cast<size_t>(x) * 3;
    return p[0] == MarkerColor && p[1] == MarkerColor && p[2] == MarkerColor;
}

// The leftmost and the rightmost marker of a row between xmin and xmax; false
// when the row holds none there.
inline bool MarkerSpan(const uint8_t* row, int32_t xmin, int32_t xmax, int32_t& left, int32_t& right)
{
    left = xmin;
    while (left <= xmax && !IsMarker(row, left))
        ++left;
    if (left > xmax)
        return false;
    right = xmax;
    while (right > left && !IsMarker(row, right))
        --right;
    return true;
}
