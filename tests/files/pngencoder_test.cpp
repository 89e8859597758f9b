/*
 * Checks that EncodePng turns a TDraw3D surface into a PNG that an independent reader decodes back
 * to the same pixels, and that a surface with no pixels yields a failure message rather than a
 * file. Each case fills the surface row by row through ScanLine and Stride, encodes it, decodes it
 * with libspng into tightly packed RGB rows, and compares every byte with Pattern. The surface
 * holds blue, green, red while the decoded file holds red, green, blue, so decoded channel c is
 * checked against Pattern's channel 2 - c.
 */
#include <gtest/gtest.h>

#include <spng.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/pngencoder.h"

namespace {

struct TDecoded {
    uint32_t Width = 0, Height = 0;
    std::vector<uint8_t> Rgb;  // rows top first, no padding
    bool Ok = false;
};

// Reads a PNG with libspng, a reader independent of the writer.
TDecoded Decode(const std::vector<uint8_t>& png)
{
    TDecoded decoded;
    // The context is released by spng_ctx_free when reader leaves scope, on every return path.
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> reader(spng_ctx_new(0), spng_ctx_free);
    spng_ihdr header{};
    size_t bytes = 0;
    // Any failure in reading the header or sizing the image returns with Ok still false; for RGB8,
    // bytes comes out as width * height * 3.
    if (spng_set_png_buffer(reader.get(), png.data(), png.size()) != 0 || spng_get_ihdr(reader.get(), &header) != 0
        || spng_decoded_image_size(reader.get(), SPNG_FMT_RGB8, &bytes) != 0)
        return decoded;
    decoded.Width = header.width;
    decoded.Height = header.height;
    decoded.Rgb.resize(bytes);
    decoded.Ok = spng_decode_image(reader.get(), decoded.Rgb.data(), bytes, SPNG_FMT_RGB8, 0) == 0;
    return decoded;
}

// A value for every byte that differs between neighbouring pixels, rows and
// the three channels, so a swapped channel or a shifted row shows.
uint8_t Pattern(int32_t x, int32_t y, int channel)
{
    // Example: x = 1, y = 0, channel 2 gives 7 + 170 + 1 = 178; the cast wraps larger sums modulo
    // 256.
    return static_cast<uint8_t>(x * 7 + y * 31 + channel * 85 + 1);
}

TEST(PngEncoder, DecodesToTheSurfacesPixels)
{
    struct Case {
        const char* name;
        int32_t width, height;
    } const cases[] = {
        {"one pixel", 1, 1},
        {"rows with padding", 3, 2},
        {"one row", 17, 1},
        {"one column", 1, 9},
        {"the default picture's size", 500, 500},
        {"wide", 1001, 3},
    };
    for (const Case& c : cases) {
        TDraw3D view;
        view.SetBitmapSize(c.width, c.height);
        // Padding bytes at the row ends hold a value no pixel has: they must
        // not reach the file.
        for (int32_t y = 0; y < c.height; ++y) {
            uint8_t* row = view.ScanLine(y);
            std::fill(row, row + view.Stride(), uint8_t{0xEE});
            for (int32_t x = 0; x < c.width; ++x)
                for (int channel = 0; channel < 3; ++channel)
                    row[3 * x + channel] = Pattern(x, y, channel);  // blue, green, red
        }
        const TOutcome<std::vector<uint8_t>> png = EncodePng(view);
        ASSERT_TRUE(png.Ok()) << c.name << ": " << png.Message();
        const TDecoded decoded = Decode(png.Value());
        ASSERT_TRUE(decoded.Ok) << c.name;
        EXPECT_EQ(decoded.Width, static_cast<uint32_t>(c.width)) << c.name;
        ASSERT_EQ(decoded.Height, static_cast<uint32_t>(c.height)) << c.name;
        size_t mismatches = 0;
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t x = 0; x < c.width; ++x)
                for (int channel = 0; channel < 3; ++channel)  // red, green, blue
                    mismatches += decoded.Rgb[(static_cast<size_t>(y) * c.width + x) * 3 + channel]
                                  != Pattern(x, y, 2 - channel);
        EXPECT_EQ(mismatches, 0u) << c.name;
    }
}

TEST(PngEncoder, AnEmptySurfaceIsASentenceNotACrash)
{
    struct Case {
        const char* name;
        int32_t width, height;
    } const cases[] = {
        {"never sized", -1, -1},
        {"no columns", 0, 5},
        {"no rows", 5, 0},
    };
    for (const Case& c : cases) {
        TDraw3D view;
        // A negative width marks the never-sized case, so SetBitmapSize is skipped and the view
        // stays as constructed.
        if (c.width >= 0)
            view.SetBitmapSize(c.width, c.height);
        const TOutcome<std::vector<uint8_t>> png = EncodePng(view);
        ASSERT_FALSE(png.Ok()) << c.name;
        // rfind from position 0 matches only a prefix at the very start; the next check requires
        // some reason text after it.
        EXPECT_EQ(png.Message().rfind("PNG encoding failed: ", 0), 0u) << c.name << ": " << png.Message();
        EXPECT_GT(png.Message().size(), std::string("PNG encoding failed: ").size()) << c.name;
    }
}

} // namespace
