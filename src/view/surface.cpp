// The pixel surface and the mapping from window coordinates to pixels.
#include <algorithm>
#include <cstring>

#include "platform/checked.h"
#include "platform/rounding.h"
#include "view/draw3d.h"

void TDraw3D::SetBitmapSize(int32_t width, int32_t height)
{
    // A size of zero or less leaves that side empty; every drawing routine
    // tests against Width and Height, so an empty surface is never touched.
    Width = std::max<int32_t>(width, 0);
    Height = std::max<int32_t>(height, 0);
    // Rows padded to whole 32-bit words, the layout a BGR888 image expects.
    RowBytes = (static_cast<size_t>(Width) * static_cast<size_t>(PixelBytes()) + 3) / 4 * 4;
    Pixels.AssignZeros(RowBytes * static_cast<size_t>(Height));
    // A 32-bit pixel's fourth byte is 255 from here on: every routine writes
    // whole pixels with it or only the three colour bytes.
    if (Format == TPixelFormat::Bgrx32)
        for (size_t i = 3; i < Pixels.Size(); i += 4)
            Pixels.Data()[i] = 255;
}

void TDraw3D::SetPixelFormat(TPixelFormat format)
{
    Format = format;
    SetBitmapSize(Width, Height);
}

TDraw3D ConvertedPixels(const TDraw3D& view, TPixelFormat format)
{
    TDraw3D converted;
    converted.SetPixelFormat(format);
    converted.SetBitmapSize(view.BitmapWidth(), view.BitmapHeight());
    const size_t fromBytes = static_cast<size_t>(view.PixelBytes());
    const size_t toBytes = static_cast<size_t>(converted.PixelBytes());
    for (int32_t y = 0; y < view.BitmapHeight(); ++y) {
        const uint8_t* from = view.ScanLine(y);
        uint8_t* to = converted.ScanLine(y);
        // Blue, green and red; a fourth byte is 255 already where there is one.
        for (size_t x = 0; x < static_cast<size_t>(view.BitmapWidth()); ++x)
            std::memcpy(to + toBytes * x, from + fromBytes * x, 3);
    }
    return converted;
}

void TDraw3D::ClearBitmap(uint8_t red, uint8_t green, uint8_t blue)
{
    if (Width == 0 || Height == 0)
        return;
    // Row 0 pixel by pixel, every other row a copy of it: the same bytes,
    // written at the speed of memcpy.
    const size_t bytes = static_cast<size_t>(PixelBytes());
    uint8_t* first = ScanLine(0);
    for (size_t x = 0; x < static_cast<size_t>(Width); ++x) {
        first[bytes * x] = blue;
        first[bytes * x + 1] = green;
        first[bytes * x + 2] = red;
    }
    for (int32_t y = 1; y < Height; ++y)
        std::memcpy(ScanLine(y), first, static_cast<size_t>(Width) * bytes);
}

void TDraw3D::SetWindow(double x1, double x2, double y1, double y2)
{
    // Each field is stored before the next one is computed: a zero-width
    // window faults with the earlier fields already written and the rest
    // untouched, and the offsets are built from the stored scales.
    ScaleX = StoreDouble(Divide(Width, Extended(x2) - x1));
    ScaleY = StoreDouble(Divide(Height, Extended(y2) - y1));
    OffsetX = StoreDouble(-Extended(x1) * ScaleX);
    OffsetY = StoreDouble(Extended(y2) * ScaleY);
}

int32_t TDraw3D::MapX(double x) const
{
    return RoundToInt32(Extended(ScaleX) * x + OffsetX);
}

int32_t TDraw3D::MapY(double y) const
{
    // Window y grows upwards, rows grow downwards.
    return RoundToInt32(Extended(OffsetY) - Extended(ScaleY) * y);
}
