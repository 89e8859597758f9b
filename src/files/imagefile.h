#pragma once
// Writing the view's surface to a picture file.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/outcome.h"
#include "view/draw3d.h"

enum class TImageFormat { Png, Ppm, Bmp, Unknown };

// The format named by a file name's extension (.png, .ppm, .bmp; any case).
TImageFormat FormatFromFileName(const std::string& fileName);

// The format named by itself ("png", "ppm", "bmp"; any case).
TImageFormat FormatFromName(const std::string& name);

// The whole surface as the bytes of a picture file, or a sentence saying what
// went wrong.
TOutcome<std::vector<uint8_t>> EncodeImage(const TDraw3D& view, TImageFormat format);

// Writes the whole surface through WriteFileSafely, or gives a sentence saying
// what went wrong. A failed write leaves the file that was there as it was.
TOutcome<> WriteImage(const TDraw3D& view, const std::string& fileName, TImageFormat format);
