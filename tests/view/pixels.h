#pragma once
// Reading the surface back in tests: one pixel's bytes, or the set of pixels
// that differ from the background.
#include <array>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "view/draw3d.h"

// Bytes of one pixel in memory order: blue, green, red.
using TBytes = std::array<uint8_t, 3>;
using TPixelSet = std::set<std::pair<int32_t, int32_t>>;

inline TBytes PixelAt(const TDraw3D& view, int32_t x, int32_t y)
{
    const uint8_t* p = view.ScanLine(y) + static_cast<size_t>(x) * 3;
    return {p[0], p[1], p[2]};
}

inline void SetPixel(TDraw3D& view, int32_t x, int32_t y, TBytes bytes)
{
    uint8_t* p = view.ScanLine(y) + static_cast<size_t>(x) * 3;
    p[0] = bytes[0];
    p[1] = bytes[1];
    p[2] = bytes[2];
}

// Every pixel whose bytes are not `background`, as (column, row) pairs.
inline TPixelSet PixelsNot(const TDraw3D& view, TBytes background)
{
    TPixelSet set;
    for (int32_t y = 0; y < view.BitmapHeight(); ++y)
        for (int32_t x = 0; x < view.BitmapWidth(); ++x)
            if (PixelAt(view, x, y) != background)
                set.insert({x, y});
    return set;
}

inline std::string Describe(const TPixelSet& set)
{
    std::ostringstream out;
    for (const auto& [x, y] : set)
        out << " (" << x << "," << y << ")";
    return out.str();
}

// A w x h surface cleared to red 255, green 255, blue 230.
inline void MakeSurface(TDraw3D& view, int32_t w, int32_t h)
{
    view.SetBitmapSize(w, h);
    view.ClearBitmap(255, 255, 230);
}

constexpr TBytes Background = {230, 255, 255};
