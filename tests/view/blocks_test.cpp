#include <gtest/gtest.h>

#include "view/blocks.h"
#include "view/pixels.h"

namespace {

// A 3 x 2 picture of distinct pixels, spread and averaged back, is itself for
// every factor: a block nothing painted over keeps its pixel.
TEST(Blocks, SpreadThenAveragedIsThePictureItself)
{
    TDraw3D small;
    small.SetBitmapSize(3, 2);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            SetPixel(small, x, y, {static_cast<uint8_t>(40 * x + y), static_cast<uint8_t>(255 - x), 7});
    for (int32_t n : {1, 2, 3, 8}) {
        TDraw3D large, back;
        SpreadBlocks(small, n, large);
        ASSERT_EQ(large.BitmapWidth(), 3 * n);
        ASSERT_EQ(large.BitmapHeight(), 2 * n);
        EXPECT_EQ(PixelAt(large, 3 * n - 1, 2 * n - 1), PixelAt(small, 2, 1)) << n;
        EXPECT_EQ(PixelAt(large, n, n - 1), PixelAt(small, 1, 0)) << n;
        back.SetBitmapSize(3, 2);
        AverageBlocks(large, n, back);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 3; ++x)
                EXPECT_EQ(PixelAt(back, x, y), PixelAt(small, x, y)) << n << " at " << x << ", " << y;
    }
}

// A block's mean, channel by channel, rounded to the nearest with halves up.
TEST(Blocks, AverageRoundsToTheNearest)
{
    struct Case {
        const char* name;
        int32_t n;
        uint8_t blockValues[4];  // the first n * n, row by row
        uint8_t mean;
        uint8_t greenMean;  // of 255 minus each value
    } const cases[] = {
        {"even split of 0 and 255", 2, {0, 255, 0, 255}, 128, 128},  // 127.5 rounds up
        {"one of four lit", 2, {255, 0, 0, 0}, 64, 191},             // 63.75, 191.25
        {"three of four lit", 2, {255, 255, 255, 0}, 191, 64},
        {"just under a half", 2, {1, 0, 0, 0}, 0, 255},             // 0.25, 254.75
        {"a half", 2, {1, 1, 0, 0}, 1, 255},                         // 0.5 and 254.5 round up
        {"one pixel", 1, {200}, 200, 55},
    };
    for (const Case& c : cases) {
        TDraw3D large, small;
        large.SetBitmapSize(c.n, c.n);
        for (int32_t i = 0; i < c.n * c.n; ++i) {
            const uint8_t v = c.blockValues[i];
            SetPixel(large, i % c.n, i / c.n, {v, static_cast<uint8_t>(255 - v), v});
        }
        small.SetBitmapSize(1, 1);
        AverageBlocks(large, c.n, small);
        const TBytes got = PixelAt(small, 0, 0);
        EXPECT_EQ(got[0], c.mean) << c.name;
        EXPECT_EQ(got[2], c.mean) << c.name;
        EXPECT_EQ(got[1], c.greenMean) << c.name;
    }
}

} // namespace
