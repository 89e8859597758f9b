#pragma once
// Writing the painted triangles as a vector picture: SVG or PDF, through
// cairo's own surfaces.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/outcome.h"
#include "view/draw3d.h"

enum class TVectorFormat { Svg, Pdf, Unknown };

// The format named by a file name's extension (.svg, .pdf; any case).
TVectorFormat VectorFormatFromFileName(const std::string& fileName);

// The format named by itself ("svg", "pdf"; any case).
TVectorFormat VectorFormatFromName(const std::string& name);

// What a vector picture is drawn from: the triangles in painting order over
// a background of one colour, on a page of the pixel picture's size.
struct TVectorPicture {
    std::span<const TPaintedTriangle> Triangles;
    int32_t Width = 0, Height = 0;
    uint8_t Background[3] = {0, 0, 0};
};

// The picture as the bytes of an SVG or PDF file, or a sentence saying what
// went wrong. Each triangle is filled and also stroked one pixel wide in its
// own colour: a viewer's antialiasing then finds no gap between two
// neighbours for the background to show through.
TOutcome<std::vector<uint8_t>> EncodeVector(const TVectorPicture& picture, TVectorFormat format);

// Writes the picture through WriteFileSafely; a failed write leaves the file
// that was there as it was.
TOutcome<> WriteVector(const TVectorPicture& picture, const std::string& fileName, TVectorFormat format);
