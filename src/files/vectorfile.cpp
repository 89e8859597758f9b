/*
 * Decides an SVG or PDF picture's format from a file or format name, refuses pass options that
 * vector output cannot draw, and streams a pass's painted triangles into the chosen writer.
 * PaintVector hooks the view's Painted callback, and the frame's DrawBack when a frame is given,
 * to a TVectorWriter. That writer holds one triangle at a time so that a quad's two triangles can
 * leave as one shape. The frame's back, the triangles, the frame's front and Finish must come in
 * that order, and each frame call and Finish first writes out the held triangle.
 */
#include "files/vectorfile.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "files/filename.h"
#include "files/pdfwriter.h"
#include "files/svgwriter.h"
#include "pass/pass.h"
#include "platform/safefile.h"

namespace {

// Folds only the ASCII letters A to Z; any other byte stays as it is.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Twice the signed area: which way round the corners run, 0 for none.
int64_t Turn(const TVectorCorner& a, const TVectorCorner& b, const TVectorCorner& c)
{
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

} // namespace

TVectorFormat VectorFormatFromFileName(const std::string& fileName)
{
    if (HasExtension(fileName, ".svg"))
        return TVectorFormat::Svg;
    if (HasExtension(fileName, ".pdf"))
        return TVectorFormat::Pdf;
    return TVectorFormat::Unknown;
}

TVectorFormat VectorFormatFromName(const std::string& name)
{
    const std::string lower = Lower(name);
    if (lower == "svg")
        return TVectorFormat::Svg;
    if (lower == "pdf")
        return TVectorFormat::Pdf;
    return TVectorFormat::Unknown;
}

TOutcome<> CheckVectorOptions(const TPassOptions& options)
{
    // Splitting the polygons where they cross would be the other way; whole
    // polygons keep the file as the painter drew it.
    if (options.Hidden == THiddenSurfaces::Exact)
        return TOutcome<>::Failure("exact hidden surfaces are decided pixel by pixel, but an SVG or PDF "
                                   "picture is whole polygons painted in order; draw it with exact hidden "
                                   "surfaces off, or make a PNG");
    return {};
}

TVectorWriter::TVectorWriter(std::ostream& out, TVectorFormat format, const TVectorPage& page)
{
    // Any format other than Pdf, Unknown included, gets the SVG writer, so exactly one of the two
    // pointers is set.
    if (format == TVectorFormat::Pdf)
        Pdf = std::make_unique<TPdfWriter>(out, page.Width, page.Height, page.Background, page.Text);
    else
        Svg = std::make_unique<TSvgWriter>(out, page.Width, page.Height, page.Background);
}

TVectorWriter::~TVectorWriter() = default;

// Two triangles are one quad's when the second begins where the first ends
// and ends where the first begins (the pass paints (p1, p2, p3), then
// (p3, p4, p1)) in the same colour. Lying on either side of their diagonal,
// they are the ring p1 p2 p3 p4; folded over it, they overlap, and the ring
// would leave their overlap empty, so they stay two rings.
void TVectorWriter::Add(const TPaintedTriangle& triangle)
{
    TTriangle next;
    for (int i = 0; i < 3; ++i) {
        // Corners go into whole hundredths of a pixel: u = 1.234 gives 123.4, rounded to 123.
        const double x = triangle.Corner[i].u * 100, y = triangle.Corner[i].v * 100;
        // No reader draws a corner at infinity; the pass never hands one on.
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e15 || std::abs(y) > 1e15)
            return;
        // The pair-matching below compares these rounded corners exactly, so a corner shared by
        // two triangles must round to the same integers in both.
        next.Corner[i] = {std::llround(x), std::llround(y)};
    }
    next.Red = triangle.Red;
    next.Green = triangle.Green;
    next.Blue = triangle.Blue;
    if (Held) {
        const TTriangle& first = *Held;
        if (next.Corner[0] == first.Corner[2] && next.Corner[2] == first.Corner[0] && next.Red == first.Red
            && next.Green == first.Green && next.Blue == first.Blue) {
            const int64_t a = Turn(first.Corner[0], first.Corner[1], first.Corner[2]);
            const int64_t b = Turn(next.Corner[0], next.Corner[1], next.Corner[2]);
            // A zero turn, a flat triangle, never counts as folded, so such a pair is written as
            // one four-corner ring.
            const bool folded = (a > 0 && b < 0) || (a < 0 && b > 0);
            // Folded: the second ring is p1 p4 p3, the next triangle reversed so that it runs the
            // same way round as the first.
            const TVectorShape shape =
                folded ? TVectorShape{{first.Corner[0], first.Corner[1], first.Corner[2], first.Corner[0],
                                       next.Corner[1], first.Corner[2]},
                                      {3, 3}, next.Red, next.Green, next.Blue}
                       : TVectorShape{{first.Corner[0], first.Corner[1], first.Corner[2], next.Corner[1]},
                                      {4, 0}, next.Red, next.Green, next.Blue};
            Write(shape);
            Held.reset();
            return;
        }
        // No match: the held triangle goes out alone and the new one is held in its place, so
        // shapes leave in painting order.
        Write({{first.Corner[0], first.Corner[1], first.Corner[2]}, {3, 0}, first.Red, first.Green, first.Blue});
    }
    Held = next;
}

void TVectorWriter::WriteHeld()
{
    if (Held)
        Write({{Held->Corner[0], Held->Corner[1], Held->Corner[2]}, {3, 0}, Held->Red, Held->Green, Held->Blue});
    Held.reset();
}

void TVectorWriter::AddFrameBack(const TFrame& frame)
{
    // The held triangle is written first so that it is not drawn on top of the frame.
    WriteHeld();
    if (Pdf)
        Pdf->WriteFrameLines(frame.Far, frame.Unit);
    else
        Svg->WriteFrameLines(frame.Far, frame.Unit);
}

void TVectorWriter::AddFrameFront(const TFrame& frame)
{
    WriteHeld();
    if (Pdf)
        Pdf->WriteFrameFront(frame);
    else
        Svg->WriteFrameFront(frame);
}

void TVectorWriter::Finish()
{
    WriteHeld();
    if (Pdf)
        Pdf->Finish();
    else
        Svg->Finish();
}

void TVectorWriter::Write(const TVectorShape& shape)
{
    if (Pdf)
        Pdf->Write(shape);
    else
        Svg->Write(shape);
}

TOutcome<> PaintVector(std::ostream& out, TVectorFormat format, TDraw3D& view,
                       const std::function<TOutcome<>()>& paint, TPictureFrame* frame)
{
    TVectorPage page{view.BitmapWidth(), view.BitmapHeight()};
    std::copy(BackgroundColor, BackgroundColor + 3, page.Background);
    page.Text = frame != nullptr;
    TVectorWriter writer(out, format, page);
    // The lambdas capture the local writer by reference, so both hooks must be cleared before this
    // function leaves, on a throw as well as on a return.
    view.Painted = [&writer](const TPaintedTriangle& triangle) { writer.Add(triangle); };
    if (frame)
        frame->DrawBack = [&writer](const TFrame& made) { writer.AddFrameBack(made); };
    const auto unhook = [&] {
        view.Painted = nullptr;
        if (frame)
            frame->DrawBack = nullptr;
    };
    TOutcome<> painted;
    try {
        painted = paint();
    } catch (...) {
        unhook();
        throw;
    }
    unhook();
    if (!painted.Ok()) {
        // A failed pass gets no end written; marking the stream bad makes it report the failure.
        out.setstate(std::ios::badbit);
        return painted;
    }
    if (frame)
        if (const std::optional<TFrame> made = frame->MadeFor(page.Width))
            writer.AddFrameFront(*made);
    writer.Finish();
    return {};
}

TOutcome<> WriteVectorFile(const std::string& path, TVectorFormat format, TDraw3D& view,
                           const std::function<TOutcome<>()>& paint, TPictureFrame* frame)
{
    TOutcome<> painted;
    const TOutcome<> written =
        WriteFileSafely(path, [&](std::ostream& out) { painted = PaintVector(out, format, view, paint, frame); });
    // A failed paint is returned ahead of the write's own outcome. If the callback never runs,
    // painted keeps its default, and written is returned.
    return painted.Ok() ? written : painted;
}
