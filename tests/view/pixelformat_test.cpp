/*
 * Checks that the 24-bit and 32-bit pixel layouts of TDraw3D hold the same colours. Each drawing
 * helper takes a surface and a TNumbers stream. Running one helper with the same seed on two fresh
 * surfaces therefore makes identical calls on both. The first test compares the two results byte
 * by byte. The second converts a drawn 24-bit surface to 32 bits and back with ConvertedPixels.
 * Width and Height are shared by every helper and test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "view/blocks.h"
#include "view/depthbuffer.h"
#include "view/draw3d.h"

namespace {

// A small deterministic stream of numbers, the same on every machine.
class TNumbers {
public:
    explicit TNumbers(uint32_t seed) : State(seed) {}
    // Each call takes one linear congruential step modulo 2^32, since uint32_t wraps. Bits 8 and
    // up of the new state are reduced modulo to - from + 1, so the result lies in from..to
    // inclusive; Next(0, 5), for example, gives one of six values.
    int32_t Next(int32_t from, int32_t to)
    {
        State = State * 1664525u + 1013904223u;
        return from + static_cast<int32_t>((State >> 8) % static_cast<uint32_t>(to - from + 1));
    }

private:
    uint32_t State;
};

// Odd sizes, so the 24-bit rows carry padding the 32-bit ones do not.
constexpr int32_t Width = 37, Height = 23;

TPixelPoint AnyPoint(TNumbers& numbers)
{
    // A few outside the surface, whose triangles and lines are dropped whole.
    return {numbers.Next(-2, Width + 1), numbers.Next(-2, Height + 1)};
}

uint8_t AnyLevel(TNumbers& numbers)
{
    // The marker colour's neighbours too, where a byte misread would show.
    const uint8_t levels[] = {0, 1, 128, 253, 254, 255};
    return levels[numbers.Next(0, 5)];
}

void Lines(TDraw3D& view, TNumbers& numbers)
{
    for (int i = 0; i < 120; ++i)
        view.DrawLine(AnyPoint(numbers), AnyPoint(numbers), AnyLevel(numbers), AnyLevel(numbers),
                      AnyLevel(numbers));
}

void Triangles(TDraw3D& view, TNumbers& numbers)
{
    for (int i = 0; i < 120; ++i)
        view.FillTriangle(AnyPoint(numbers), AnyPoint(numbers), AnyPoint(numbers), AnyLevel(numbers),
                          AnyLevel(numbers), AnyLevel(numbers));
}

void DepthTriangles(TDraw3D& view, TNumbers& numbers)
{
    // One depth buffer serves all 120 triangles and is reset only once, to the surface size, so
    // later triangles are tested against the depths left by earlier ones.
    TDepthBuffer depth;
    depth.Reset(view.BitmapWidth(), view.BitmapHeight());
    for (int i = 0; i < 120; ++i) {
        TDepthCorner corner[3];
        for (TDepthCorner& c : corner) {
            c.Pixel = AnyPoint(numbers);
            // Column and Row sit a quarter pixel off the integer corner, so they differ from
            // Pixel. InverseDepth takes only 1/8, 2/8, 3/8 or 4/8, which makes equal depths
            // between triangles common.
            c.Column = c.Pixel.X + 0.25;
            c.Row = c.Pixel.Y - 0.25;
            c.InverseDepth = numbers.Next(1, 4) / 8.0;
        }
        FillTriangleDepth(view, depth, corner, AnyLevel(numbers), AnyLevel(numbers), AnyLevel(numbers));
    }
}

void SmoothTriangles(TDraw3D& view, TNumbers& numbers)
{
    // Plain triangles go first, so the spread and averaged surface starts from a drawn picture
    // rather than the background alone.
    Triangles(view, numbers);
    TDraw3D large;
    SpreadBlocks(view, 3, large);
    for (int i = 0; i < 60; ++i) {
        const TPixelPoint p[3] = {AnyPoint(numbers), AnyPoint(numbers), AnyPoint(numbers)};
        // Corners are scaled by 3 to match the block factor given to SpreadBlocks and
        // AverageBlocks. The +2 and +1 move two corners off a block's top-left pixel; point (4, 5)
        // as the second corner, for example, becomes (14, 15).
        large.FillTriangle({p[0].X * 3, p[0].Y * 3}, {p[1].X * 3 + 2, p[1].Y * 3}, {p[2].X * 3, p[2].Y * 3 + 1},
                           AnyLevel(numbers), AnyLevel(numbers), AnyLevel(numbers));
    }
    AverageBlocks(large, 3, view);
}

// Every pixel of a Bgrx32 surface is its Bgr24 twin's blue, green and red,
// then 255, whatever drew them.
TEST(PixelFormat, EveryRoutinePaintsTheSameColoursInBothFormats)
{
    struct Case {
        const char* name;
        std::function<void(TDraw3D&, TNumbers&)> draw;
    } cases[] = {
        {"lines", Lines},
        {"triangles", Triangles},
        {"triangles over lines", [](TDraw3D& view, TNumbers& numbers) {
             Lines(view, numbers);
             Triangles(view, numbers);
         }},
        {"depth-tested triangles", DepthTriangles},
        {"smooth edges", SmoothTriangles},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            const std::string name = std::string(c.name) + ", seed " + std::to_string(seed);
            TDraw3D packed, wide;
            wide.SetPixelFormat(TPixelFormat::Bgrx32);
            for (TDraw3D* view : {&packed, &wide}) {
                view->SetBitmapSize(Width, Height);
                view->ClearBitmap(255, 255, 230);
                // A fresh stream per surface, started from the same seed, gives both surfaces the
                // same sequence of draw calls.
                TNumbers numbers(seed);
                c.draw(*view, numbers);
            }
            // Four bytes per pixel and no padding make 37 x 4 = 148 bytes per row, so ScanLine(y)
            // + 4 * x below addresses pixel x exactly.
            ASSERT_EQ(wide.Stride(), static_cast<size_t>(Width) * 4) << name;
            bool drawn = false;
            for (int32_t y = 0; y < Height; ++y)
                for (int32_t x = 0; x < Width; ++x) {
                    const uint8_t* p = packed.ScanLine(y) + 3 * x;
                    const uint8_t* w = wide.ScanLine(y) + 4 * x;
                    ASSERT_EQ(std::memcmp(p, w, 3), 0) << name << ": pixel " << x << ", " << y;
                    ASSERT_EQ(w[3], 255) << name << ": fourth byte of pixel " << x << ", " << y;
                    // ClearBitmap(255, 255, 230) puts 230 in the first (blue) byte, and AnyLevel
                    // never yields 230. A first byte other than 230 therefore proves that a draw
                    // reached that pixel.
                    drawn = drawn || p[0] != 230;
                }
            EXPECT_TRUE(drawn) << name << " drew nothing to compare";
        }
    }
}

// What the picture files read: converting either way gives the other
// format's bytes, and a fresh 32-bit surface is black with its fourth bytes
// 255 (RGB32 expects them so).
TEST(PixelFormat, ConversionBetweenFormatsKeepsEveryByte)
{
    TDraw3D packed, wide;
    wide.SetPixelFormat(TPixelFormat::Bgrx32);
    wide.SetBitmapSize(Width, Height);
    for (int32_t y = 0; y < Height; ++y)
        for (int32_t x = 0; x < Width; ++x)
            ASSERT_EQ(wide.ScanLine(y)[4 * x + 3], 255) << "fresh pixel " << x << ", " << y;
    packed.SetBitmapSize(Width, Height);
    TNumbers numbers(7);
    // packed is drawn on without a clear, over whatever SetBitmapSize left in it.
    Triangles(packed, numbers);

    const TDraw3D widened = ConvertedPixels(packed, TPixelFormat::Bgrx32);
    const TDraw3D narrowed = ConvertedPixels(widened, TPixelFormat::Bgr24);
    ASSERT_EQ(widened.PixelFormat(), TPixelFormat::Bgrx32);
    ASSERT_EQ(narrowed.PixelFormat(), TPixelFormat::Bgr24);
    // The round trip back to 24 bits keeps the row stride of the surface it came from.
    ASSERT_EQ(narrowed.Stride(), packed.Stride());
    for (int32_t y = 0; y < Height; ++y) {
        // Only the Width * 3 pixel bytes of each row are compared, which leaves the row padding
        // out.
        ASSERT_EQ(std::memcmp(narrowed.ScanLine(y), packed.ScanLine(y), static_cast<size_t>(Width) * 3), 0)
            << "row " << y;
        for (int32_t x = 0; x < Width; ++x) {
            const uint8_t* p = packed.ScanLine(y) + 3 * x;
            const uint8_t* w = widened.ScanLine(y) + 4 * x;
            ASSERT_TRUE(w[0] == p[0] && w[1] == p[1] && w[2] == p[2] && w[3] == 255)
                << "pixel " << x << ", " << y;
        }
    }
}

} // namespace
