#pragma once
// Pictures read back by programs of their own (rsvg-convert, pdftoppm) in
// tests: whether such a program is installed, and a PNG's pixels.
#include <cstdlib>
#include <memory>
#include <string>

#include <spng.h>

// Whether a program of that name is on the PATH.
inline bool Installed(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

struct TRgb {
    int Width = 0, Height = 0;
    std::string Pixels;  // red, green, blue rows, top row first
};

// The PNG's pixels; none (0 x 0) when it cannot be read.
inline TRgb DecodePng(const std::string& png)
{
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
    TRgb rgb;
    spng_ihdr header{};
    size_t size = 0;
    if (spng_set_png_buffer(ctx.get(), png.data(), png.size()) != 0 || spng_get_ihdr(ctx.get(), &header) != 0
        || spng_decoded_image_size(ctx.get(), SPNG_FMT_RGB8, &size) != 0)
        return rgb;
    rgb.Pixels.resize(size);
    if (spng_decode_image(ctx.get(), rgb.Pixels.data(), size, SPNG_FMT_RGB8, 0) != 0)
        return {};
    rgb.Width = static_cast<int>(header.width);
    rgb.Height = static_cast<int>(header.height);
    return rgb;
}
