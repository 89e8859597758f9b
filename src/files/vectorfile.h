#pragma once
// Writing the painted triangles as a vector picture, SVG or PDF, while the
// pass paints them: each quad goes into the file as it is painted, so a
// picture of any grid takes no more memory than its pass.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "files/pictureframe.h"
#include "files/vectorshape.h"
#include "pass/passoptions.h"
#include "platform/outcome.h"
#include "view/draw3d.h"

class TSvgWriter;
class TPdfWriter;

enum class TVectorFormat { Svg, Pdf, Unknown };

// The format named by a file name's extension (.svg, .pdf; any case).
TVectorFormat VectorFormatFromFileName(const std::string& fileName);

// The format named by itself ("svg", "pdf"; any case).
TVectorFormat VectorFormatFromName(const std::string& name);

// Whether a pass with these options can be drawn as a vector picture: not
// with exact hidden surfaces, which are decided pixel by pixel. The failure's
// message is the reason, the same for every front.
TOutcome<> CheckVectorOptions(const TPassOptions& options);

// The page a vector picture is drawn on: the pixel picture's size, one
// colour all over.
struct TVectorPage {
    int32_t Width = 0, Height = 0;
    uint8_t Background[3] = {0, 0, 0};
    bool Text = false;  // whether a frame's labels are to be written
};

// A vector picture written into a stream as its triangles come, in painting
// order: the page when made, each quad as one shape when its two triangles
// share their diagonal and their colour (a triangle alone otherwise), the end
// at Finish. SVG shapes and PDF paths are filled and also stroked one pixel
// wide in their own colour: a viewer's antialiasing then finds no gap between
// two neighbours for the background to show through. A stream that fails
// keeps its failure; the writer goes on without minding it.
class TVectorWriter {
public:
    // format is Svg or Pdf.
    TVectorWriter(std::ostream& out, TVectorFormat format, const TVectorPage& page);
    ~TVectorWriter();
    TVectorWriter(const TVectorWriter&) = delete;
    TVectorWriter& operator=(const TVectorWriter&) = delete;

    void Add(const TPaintedTriangle& triangle);
    // A frame's far edges (before the first triangle), and its front (once
    // the last is added).
    void AddFrameBack(const TFrame& frame);
    void AddFrameFront(const TFrame& frame);
    // Writes what is still held and the file's end.
    void Finish();

private:
    struct TTriangle {
        TVectorCorner Corner[3];
        uint8_t Red = 0, Green = 0, Blue = 0;
    };
    void Write(const TVectorShape& shape);
    void WriteHeld();

    std::unique_ptr<TSvgWriter> Svg;
    std::unique_ptr<TPdfWriter> Pdf;
    // The last triangle, held until the next tells whether the two are one quad.
    std::optional<TTriangle> Held;
};

// Runs paint, a pass into view, with every triangle it paints written into
// out as a vector picture on a page of view's size over the pass's
// background, with frame's far edges and front when a frame is asked for
// (frame's Sampled called by the pass's host). paint's failure is returned
// as it is, and out is then marked bad and left without an end; view no
// longer hands its triangles on once this returns or throws.
TOutcome<> PaintVector(std::ostream& out, TVectorFormat format, TDraw3D& view,
                       const std::function<TOutcome<>()>& paint, TPictureFrame* frame = nullptr);

// PaintVector into the file at path, through WriteFileSafely: the file that
// was there stays until the picture is complete. paint's failure comes
// before a failure to write.
TOutcome<> WriteVectorFile(const std::string& path, TVectorFormat format, TDraw3D& view,
                           const std::function<TOutcome<>()>& paint, TPictureFrame* frame = nullptr);
