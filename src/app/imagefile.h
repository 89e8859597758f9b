#pragma once
// Writing the view's surface to a picture file.
#include <string>

#include "platform/outcome.h"
#include "view/draw3d.h"

enum class TImageFormat { Png, Ppm, Bmp, Unknown };

// The format named by a file name's extension (.png, .ppm, .bmp; any case).
TImageFormat FormatFromFileName(const std::string& fileName);

// Writes the whole surface, or gives a sentence saying what went wrong. A
// failed write leaves no partial file.
TOutcome<> WriteImage(const TDraw3D& view, const std::string& fileName, TImageFormat format);
