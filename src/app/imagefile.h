#pragma once
// Writing the view's surface to a picture file.
#include <cstdint>
#include <string>
#include <vector>

#include "view/draw3d.h"

enum class ImageFormat { Png, Ppm, Bmp, Unknown };

// The format named by a file name's extension (.png, .ppm, .bmp; any case).
ImageFormat FormatFromFileName(const std::string& fileName);

// The format named by itself ("png", "ppm", "bmp"; any case).
ImageFormat FormatFromName(const std::string& name);

// The whole surface as the bytes of a picture file; returns an empty string
// on success, otherwise a sentence saying what went wrong.
std::string EncodeImage(const TDraw3D& view, ImageFormat format, std::vector<uint8_t>& bytes);

// Writes the whole surface through WriteFileSafely; returns an empty string on
// success, otherwise a sentence saying what went wrong. A failed write leaves
// the file that was there as it was.
std::string WriteImage(const TDraw3D& view, const std::string& fileName, ImageFormat format);
