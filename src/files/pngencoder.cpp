#include "files/pngencoder.h"

#include <png.h>

#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace {

// What libpng's callbacks reach through its pointers: the bytes written so
// far and the first error's text. libpng and zlib keep their working memory
// (about 280 KB) in malloc's: in a block of its own, pre-mapped or on a huge
// page, it cost more page faults or 2 MiB more of the process's memory than
// it saved.
struct TPngState {
    std::vector<uint8_t> Bytes;
    char Error[160] = {};
    bool OutOfMemory = false;  // the bytes could not grow
};

[[noreturn]] void OnError(png_structp png, png_const_charp message)
{
    TPngState& state = *static_cast<TPngState*>(png_get_error_ptr(png));
    std::snprintf(state.Error, sizeof state.Error, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, size_t length)
{
    TPngState& state = *static_cast<TPngState*>(png_get_io_ptr(png));
    bool full = false;
    try {
        state.Bytes.insert(state.Bytes.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        full = true;
    }
    // Outside the handler: libpng leaves by longjmp.
    if (full) {
        state.OutOfMemory = true;
        png_error(png, "out of memory");
    }
}

void OnFlush(png_structp) {}

// The header and every row. libpng reports an error by a longjmp back here,
// so nothing in this function has a destructor to skip.
bool WriteRows(png_structp png, png_infop info, const TDraw3D& view)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(view.BitmapWidth()),
                 static_cast<png_uint_32>(view.BitmapHeight()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The picture is flat-coloured triangles on a flat background: row filters
    // gain nothing on it, and a quick deflate level packs the long runs almost
    // as well as the default, in a tenth of the time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    // zlib slides its hash table with its window every 32 KB of input; the
    // default table (memory level 8) is 32K entries, most of deflate's time
    // here. With 4K entries deflate runs a fifth fewer instructions on our
    // pictures, writes a slightly smaller file and faults in less memory.
    png_set_compression_mem_level(png, 5);
    png_write_info(png, info);
    // The surface's pixels are blue, green, red; libpng swaps them into its
    // own row copy, so the surface is read as it is.
    png_set_bgr(png);
    for (int32_t y = 0; y < view.BitmapHeight(); ++y)
        png_write_row(png, view.ScanLine(y));
    png_write_end(png, info);
    return true;
}

} // namespace

TOutcome<std::vector<uint8_t>> EncodePng(const TDraw3D& view)
{
    TPngState state;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // libpng makes these two from malloc alone.
        png_destroy_write_struct(&png, nullptr);
        throw std::bad_alloc();
    }
    png_set_write_fn(png, &state, OnWrite, OnFlush);
    const bool written = WriteRows(png, info, view);
    png_destroy_write_struct(&png, &info);
    // Memory running out is no fault of the picture: it goes to the
    // front's edge like any other allocation that fails. libpng tells its
    // own ("Out of memory", zlib's "insufficient memory") by the words alone.
    if (!written && (state.OutOfMemory || std::string_view(state.Error).find("emory") != std::string_view::npos))
        throw std::bad_alloc();
    if (!written)
        return TOutcome<std::vector<uint8_t>>::Failure(std::string("PNG encoding failed: ") + state.Error);
    return std::move(state.Bytes);
}
