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

// The whole surface as the bytes of a picture file, or what went wrong.
TOutcome<std::vector<uint8_t>> EncodeImage(const TDraw3D& view, TImageFormat format);

// Writes the whole surface, or gives a sentence saying what went wrong. The
// file is replaced safely: a failed write leaves the one that was there.
TOutcome<> WriteImage(const TDraw3D& view, const std::string& fileName, TImageFormat format);
