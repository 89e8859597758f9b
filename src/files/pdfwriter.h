#pragma once
// A one-page PDF of a vector picture, written shape by shape as the pass
// paints: the page's drawing is one deflated stream that goes out as it is
// compressed, its length and the table of the objects' places come after it.
// Internal to the files room: TVectorWriter (vectorfile.h) is the way in.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "files/vectorshape.h"

struct z_stream_s;

class TPdfWriter {
public:
    // Writes everything before the page's drawing: a page of width x height
    // points (a pixel each at 72 dpi) filled with the background.
    TPdfWriter(std::ostream& out, int32_t width, int32_t height, const uint8_t background[3]);
    ~TPdfWriter();
    TPdfWriter(const TPdfWriter&) = delete;
    TPdfWriter& operator=(const TPdfWriter&) = delete;

    void Write(const TVectorShape& shape);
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
