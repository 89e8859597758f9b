#pragma once
// Reading a whole surface back in the pass and command-line tests: its hash
// and its colour counts.
#include <cstdint>

#include "view/draw3d.h"

// FNV-1a over the visible pixel bytes, row by row.
inline uint64_t SurfaceHash(const TDraw3D& view)
{
    uint64_t hash = 1469598103934665603ull;
    for (int32_t y = 0; y < view.BitmapHeight(); ++y) {
        const uint8_t* row = view.ScanLine(y);
        for (int32_t i = 0; i < view.BitmapWidth() * 3; ++i)
            hash = (hash ^ row[i]) * 1099511628211ull;
    }
    return hash;
}

// How many pixels hold the colour (red, green, blue).
inline int CountPixels(const TDraw3D& view, uint8_t red, uint8_t green, uint8_t blue)
{
    int count = 0;
    for (int32_t y = 0; y < view.BitmapHeight(); ++y) {
        const uint8_t* p = view.ScanLine(y);
        for (int32_t x = 0; x < view.BitmapWidth(); ++x, p += 3)
            count += p[0] == blue && p[1] == green && p[2] == red;
    }
    return count;
}

// The default picture's bytes, checked by eye and pinned here.
constexpr uint64_t DefaultPictureHash = 11894988981577754512ull;
