#pragma once
// The SVG text of a vector picture, written shape by shape as the pass paints.
// Internal to the files room: TVectorWriter (vectorfile.h) is the way in.
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>

#include "files/vectorshape.h"
#include "pass/axesframe.h"

class TSvgWriter {
public:
    // Writes the head: a page of width x height pixels filled with the
    // background.
    TSvgWriter(std::ostream& out, int32_t width, int32_t height, const uint8_t background[3]);
    TSvgWriter(const TSvgWriter&) = delete;
    TSvgWriter& operator=(const TSvgWriter&) = delete;

    void Write(const TVectorShape& shape);
    // A frame's lines; its front (near edges, ticks, colour bar and labels,
    // the labels as text elements).
    void WriteFrameLines(std::span<const TFrameLine> lines, double unit);
    void WriteFrameFront(const TFrame& frame);
    // Writes the end; nothing may be written after it.
    void Finish();

private:
    void Flush();

    std::ostream& Out;
    // Gathered here and written in pieces of a few tens of kilobytes.
    std::string Text;
};
