#include "view/blocks.h"

#include <algorithm>
#include <cstring>
#include <vector>

void SpreadBlocks(const TDraw3D& small, int32_t n, TDraw3D& large)
{
    const int32_t width = small.BitmapWidth(), height = small.BitmapHeight();
    // The blocks copy whole pixels, so large takes small's pixel format.
    if (large.PixelFormat() != small.PixelFormat())
        large.SetPixelFormat(small.PixelFormat());
    large.SetBitmapSize(width * n, height * n);
    const size_t bytes = static_cast<size_t>(small.PixelBytes());
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* from = small.ScanLine(y);
        uint8_t* first = large.ScanLine(y * n);
        for (int32_t x = 0; x < width; ++x)
            for (int32_t k = 0; k < n; ++k)
                std::memcpy(first + bytes * (static_cast<size_t>(x) * n + k), from + bytes * x, bytes);
        // The block's other rows are copies of its first.
        for (int32_t k = 1; k < n; ++k)
            std::memcpy(large.ScanLine(y * n + k), first, static_cast<size_t>(width) * n * bytes);
    }
}

void AverageBlocks(const TDraw3D& large, int32_t n, TDraw3D& small)
{
    const int32_t width = small.BitmapWidth(), height = small.BitmapHeight();
    const uint32_t count = static_cast<uint32_t>(n) * static_cast<uint32_t>(n);
    // One row of sums, a blue, green and red sum a pixel, filled from the
    // block's n rows in turn so each row of large is read once, in order.
    std::vector<uint32_t> sums(static_cast<size_t>(width) * 3);
    const size_t bytes = static_cast<size_t>(large.PixelBytes());
    const size_t outBytes = static_cast<size_t>(small.PixelBytes());
    for (int32_t y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int32_t k = 0; k < n; ++k) {
            const uint8_t* row = large.ScanLine(y * n + k);
            for (int32_t x = 0; x < width * n; ++x)
                for (int32_t c = 0; c < 3; ++c)
                    sums[static_cast<size_t>(x / n) * 3 + c] += row[bytes * x + c];
        }
        uint8_t* out = small.ScanLine(y);
        for (size_t x = 0; x < static_cast<size_t>(width); ++x)
            for (size_t c = 0; c < 3; ++c)
                out[outBytes * x + c] = static_cast<uint8_t>((sums[3 * x + c] + count / 2) / count);
    }
}
