#pragma once
// The triangle fill's edge marker and its row search. The plain fill and the
// depth-tested one draw the same marker edges and search the rows the same
// way, so both cover the same pixels.
#include <cstddef>
#include <cstdint>

// The edge colour of the fill: red, green and blue all 254. Nothing else the
// program paints has it, so in the surface it can only mean "edge".
constexpr uint8_t MarkerColor = 254;

// Bytes is the surface's bytes per pixel (3 or 4); the marker is in the
// first three.
template <size_t Bytes>
inline bool IsMarker(const uint8_t* row, int32_t x)
{
    const uint8_t* p = row + static_cast<size_t>(x) * Bytes;
    return p[0] == MarkerColor && p[1] == MarkerColor && p[2] == MarkerColor;
}

// The first marker of a row from xmin rightward, looking no further than
// xmax; xmax + 1 when there is none.
template <size_t Bytes>
inline int32_t LeftMarker(const uint8_t* row, int32_t xmin, int32_t xmax)
{
    int32_t left = xmin;
    while (left <= xmax && !IsMarker<Bytes>(row, left))
        ++left;
    return left;
}

// The first marker from xmax leftward, looking no further than left.
template <size_t Bytes>
inline int32_t RightMarker(const uint8_t* row, int32_t left, int32_t xmax)
{
    int32_t right = xmax;
    while (right > left && !IsMarker<Bytes>(row, right))
        --right;
    return right;
}
