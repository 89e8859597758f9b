/*
 * Turns the view's surface into the bytes of a PNG, PPM or BMP file and writes them. The format
 * comes from a file's extension or from a bare name. EncodeImage first converts any surface that
 * is not Bgr24, then hands it to the encoder for that format. WriteImage rejects an unknown
 * format, encodes, and passes the bytes to WriteFileSafely.
 */
#include "files/imagefile.h"

#include <algorithm>
#include <vector>

#include "files/filename.h"
#include "files/pngencoder.h"
#include "platform/safefile.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Folds only ASCII capitals and leaves other bytes as they are, so FormatFromName accepts "PNG" or
// "Bmp".
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Row y of the surface with each pixel turned into red, green, blue.
void RgbRow(const TDraw3D& view, int32_t y, uint8_t* out)
{
    // Reads three bytes a pixel in blue, green, red order, which EncodeImage guarantees by
    // converting to Bgr24 first, and swaps the first and third byte.
    const uint8_t* in = view.ScanLine(y);
    for (int32_t x = 0; x < view.BitmapWidth(); ++x, in += 3, out += 3) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
    }
}

// P6 is a text header followed by unpadded RGB rows, top row first; a 2 by 1 picture gives "P6\n2
// 1\n255\n" and then 6 bytes.
TBytes EncodePpm(const TDraw3D& view)
{
    const std::string header = "P6\n" + std::to_string(view.BitmapWidth()) + " " +
                               std::to_string(view.BitmapHeight()) + "\n255\n";
    const size_t rowBytes = static_cast<size_t>(view.BitmapWidth()) * 3;
    TBytes bytes(header.size() + rowBytes * static_cast<size_t>(view.BitmapHeight()));
    std::copy(header.begin(), header.end(), bytes.begin());
    for (int32_t y = 0; y < view.BitmapHeight(); ++y)
        RgbRow(view, y, bytes.data() + header.size() + rowBytes * static_cast<size_t>(y));
    return bytes;
}

void PutLittleEndian(TBytes& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A plain 24-bit BMP: bottom-up rows of blue, green, red padded to 4 bytes,
// which is the surface's own pixel order.
TBytes EncodeBmp(const TDraw3D& view)
{
    const uint32_t w = static_cast<uint32_t>(view.BitmapWidth());
    const uint32_t h = static_cast<uint32_t>(view.BitmapHeight());
    // Rounds each row up to a multiple of 4 bytes; for a width of 5, 15 bytes become (15 + 3) & ~3
    // = 16.
    const uint32_t rowSize = (w * 3 + 3) & ~3u;
    const uint32_t imageSize = rowSize * h;
    TBytes bytes = {'B', 'M'};
    // The total size is the 54-byte header (14 for the file header, 40 for the info header) plus
    // the pixel rows.
    PutLittleEndian(bytes, 54 + imageSize, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 54, 4);
    PutLittleEndian(bytes, 40, 4);  // BITMAPINFOHEADER
    PutLittleEndian(bytes, w, 4);
    // A positive height means the rows are stored bottom-up, which is why the loop below starts at
    // the last scan line.
    PutLittleEndian(bytes, h, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    PutLittleEndian(bytes, 0, 4);  // no compression
    PutLittleEndian(bytes, imageSize, 4);
    PutLittleEndian(bytes, 2835, 4);  // 72 dpi
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 0, 4);
    for (int32_t y = static_cast<int32_t>(h) - 1; y >= 0; --y) {
        const uint8_t* row = view.ScanLine(y);
        bytes.insert(bytes.end(), row, row + w * 3);
        // Pads the row with zeros up to rowSize.
        bytes.resize(bytes.size() + (rowSize - w * 3), 0);
    }
    return bytes;
}

} // namespace

TImageFormat FormatFromFileName(const std::string& fileName)
{
    if (HasExtension(fileName, ".png"))
        return TImageFormat::Png;
    if (HasExtension(fileName, ".ppm"))
        return TImageFormat::Ppm;
    if (HasExtension(fileName, ".bmp"))
        return TImageFormat::Bmp;
    return TImageFormat::Unknown;
}

TImageFormat FormatFromName(const std::string& name)
{
    const std::string lower = Lower(name);
    if (lower == "png")
        return TImageFormat::Png;
    if (lower == "ppm")
        return TImageFormat::Ppm;
    if (lower == "bmp")
        return TImageFormat::Bmp;
    return TImageFormat::Unknown;
}

TOutcome<TBytes> EncodeImage(const TDraw3D& view, TImageFormat format)
{
    // The files are written from blue, green, red rows.
    if (view.PixelFormat() != TPixelFormat::Bgr24)
        return EncodeImage(ConvertedPixels(view, TPixelFormat::Bgr24), format);
    switch (format) {
    case TImageFormat::Png:
        return EncodePng(view);
    case TImageFormat::Ppm:
        return EncodePpm(view);
    case TImageFormat::Bmp:
        return EncodeBmp(view);
    case TImageFormat::Unknown:
        break;
    }
    return TOutcome<TBytes>::Failure("unknown picture format (use png, ppm or bmp)");
}

TOutcome<> WriteImage(const TDraw3D& view, const std::string& fileName, TImageFormat format)
{
    // Checked before encoding so that the message can name the file, unlike EncodeImage's own
    // failure.
    if (format == TImageFormat::Unknown)
        return TOutcome<>::Failure("unknown picture format of " + fileName + " (use .png, .ppm or .bmp)");
    const TOutcome<TBytes> bytes = EncodeImage(view, format);
    if (!bytes.Ok())
        return TOutcome<>::Failure(bytes.Message());
    return WriteFileSafely(fileName, bytes.Value());
}
