#pragma once
// A one-page PDF of a vector picture, written shape by shape as the pass
// paints: the page's drawing is one deflated stream that goes out as it is
// compressed, its length and the table of the objects' places come after it.
// Internal to the files room: TVectorWriter (vectorfile.h) is the way in.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "files/vectorshape.h"
#include "pass/axesframe.h"

struct z_stream_s;

class TPdfWriter {
public:
    // Writes everything before the page's drawing: a page of width x height
    // points (a pixel each at 72 dpi) filled with the background; with
    // Helvetica among the page's resources when text is to be written.
    TPdfWriter(std::ostream& out, int32_t width, int32_t height, const uint8_t background[3],
               bool withText = false);
    ~TPdfWriter();
    TPdfWriter(const TPdfWriter&) = delete;
    TPdfWriter& operator=(const TPdfWriter&) = delete;

    void Write(const TVectorShape& shape);
    // A frame's lines; its front (near edges, ticks, colour bar and labels,
    // the labels as text a reader can find and copy). Each leaves the
    // drawing's state as it found it.
    void WriteFrameLines(std::span<const TFrameLine> lines, double unit);
    void WriteFrameFront(const TFrame& frame);
    // Writes the end of the drawing, its length, the table and the trailer;
    // nothing may be written after it.
    void Finish();

private:
    // Writes bytes into the file, counting them for the table.
    void Put(const std::string& bytes);
    void BeginObject();
    // Compresses the drawing gathered so far (all of it when finishing).
    void Deflate(bool finish);

    std::ostream& Out;
    uint64_t Written = 0;
    std::vector<uint64_t> ObjectPlaces;
    std::unique_ptr<z_stream_s> Stream;
    uint64_t Compressed = 0;
    std::string Drawing;
    // The colour last set, so that a run of shapes of one colour sets it once.
    uint32_t Colour = 0;
    bool ColourSet = false;
};
