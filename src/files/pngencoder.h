#pragma once
// The view's surface as the bytes of a PNG file, written by libpng.
#include <cstdint>
#include <vector>

#include "platform/outcome.h"
#include "view/draw3d.h"

// The whole surface, whose pixels are Bgr24 (EncodeImage converts any
// other), as a PNG of 8-bit red, green, blue, or a sentence saying what went
// wrong.
TOutcome<std::vector<uint8_t>> EncodePng(const TDraw3D& view);
