#pragma once
// What the command line's file tests share: a folder of each test's own,
// and the pictures it writes read back as red, green, blue rows.
#include <gtest/gtest.h>

#include <string>

#include "support/readback.h"
#include "support/tempfolder.h"
#include "view/draw3d.h"

// The body of a PPM file, after checking its header.
inline std::string PpmPixels(const std::string& ppm, int width, int height)
{
    const std::string header =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    EXPECT_EQ(ppm.substr(0, header.size()), header);
    return ppm.size() < header.size() ? std::string() : ppm.substr(header.size());
}

// A PNG decoded back by libspng into red, green, blue rows, top row first;
// empty when it cannot be read.
inline std::string PngPixels(const std::string& png)
{
    return DecodePng(png).Pixels;
}

// The pixels of a 24-bit BMP (bottom-up rows of blue, green, red, each padded
// with zeros to a multiple of four bytes) as red, green, blue rows, top row
// first; a padding byte that is not zero fails the test.
inline std::string BmpPixels(const std::string& bmp, int width, int height)
{
    const size_t rowSize = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    std::string rgb;
    if (bmp.size() != 54 + rowSize * height)
        return rgb;
    for (int y = height - 1; y >= 0; --y) {
        const size_t row = 54 + rowSize * y;
        for (int x = 0; x < width; ++x)
            for (int channel = 2; channel >= 0; --channel)
                rgb += bmp[row + 3 * x + channel];
        for (size_t pad = row + 3 * width; pad < row + rowSize; ++pad)
            EXPECT_EQ(bmp[pad], '\0') << "padding of file row " << y;
    }
    return rgb;
}

// The surface as red, green, blue rows, top row first, like a PPM body.
inline std::string SurfaceRgb(const TDraw3D& view)
{
    std::string rgb;
    for (int32_t y = 0; y < view.BitmapHeight(); ++y) {
        const uint8_t* p = view.ScanLine(y);
        for (int32_t x = 0; x < view.BitmapWidth(); ++x, p += 3)
            rgb += {static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0])};
    }
    return rgb;
}

// The fixture of the drawing commands' tests, one for all their files so
// that a suite's tests share its name.
class CommandLineFiles : public TTempFolderTest {
protected:
    CommandLineFiles() : TTempFolderTest("parasurf-cli-") {}
    std::string File(const char* name) const { return (Dir / name).string(); }
};
