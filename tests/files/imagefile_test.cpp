#include <gtest/gtest.h>

#include "files/imagefile.h"

namespace {

// The window keeps its surface in 32-bit pixels; a picture saved from it is
// byte for byte the file the 24-bit surface of the command line gives.
TEST(ImageFile, A32BitSurfaceWritesTheFileOfItsPixels)
{
    TDraw3D packed;
    packed.SetBitmapSize(7, 5);  // 21 bytes a row, padded to 24
    packed.ClearBitmap(255, 255, 230);
    packed.FillTriangle({0, 0}, {6, 1}, {2, 4}, 200, 100, 50);
    packed.DrawLine({6, 0}, {0, 4}, 1, 2, 3);
    const TDraw3D wide = ConvertedPixels(packed, TPixelFormat::Bgrx32);

    struct Case {
        const char* name;
        TImageFormat format;
    } cases[] = {{"png", TImageFormat::Png}, {"ppm", TImageFormat::Ppm}, {"bmp", TImageFormat::Bmp}};
    for (const Case& c : cases) {
        const TOutcome<std::vector<uint8_t>> expected = EncodeImage(packed, c.format);
        const TOutcome<std::vector<uint8_t>> written = EncodeImage(wide, c.format);
        ASSERT_TRUE(expected.Ok() && written.Ok()) << c.name;
        EXPECT_EQ(written.Value(), expected.Value()) << c.name;
    }
}

} // namespace
