#include "files/pdfwriter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>

#include <zlib.h>

#include "files/helvetica.h"
#include "pass/viridis.h"

namespace {

// The objects, in the order they are written: the catalogue, the page tree,
// the page, its drawing and the drawing's length, known only at the end.
constexpr int ContentObject = 4;
constexpr int LengthObject = 5;
constexpr size_t DeflateSize = 1 << 16;

// A channel from 0 to 1 in thousandths: every one of the 256 steps keeps its
// own value, and reads back as itself.
void AppendChannel(std::string& text, uint8_t channel)
{
    AppendFixed(text, (channel * 1000 + 127) / 255, 3);
}

void AppendColour(std::string& text, uint8_t red, uint8_t green, uint8_t blue, const char* op)
{
    for (const uint8_t channel : {red, green, blue}) {
        AppendChannel(text, channel);
        text += ' ';
    }
    text += op;
}

void AppendCorner(std::string& text, const TVectorCorner& corner, const char* op)
{
    AppendFixed(text, corner.X, 2);
    text += ' ';
    AppendFixed(text, corner.Y, 2);
    text += ' ';
    text += op;
    text += ' ';
}

// The standard font every reader has, in the encoding WinAnsiText writes.
const char* const FontResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> >>";

void AppendPixels(std::string& text, double value)
{
    AppendFixed(text, std::llround(value * 100), 2);
    text += ' ';
}

void AppendLines(std::string& text, std::span<const TFrameLine> lines)
{
    for (const TFrameLine& line : lines) {
        AppendPixels(text, line.From.u);
        AppendPixels(text, line.From.v);
        text += "m ";
        AppendPixels(text, line.To.u);
        AppendPixels(text, line.To.v);
        text += "l\n";
    }
    text += "S\n";
}

// The frame's colour for strokes and fills, its line width and round ends.
void AppendFramePen(std::string& text, double unit)
{
    AppendColour(text, FrameColor[0], FrameColor[1], FrameColor[2], "rg ");
    AppendColour(text, FrameColor[0], FrameColor[1], FrameColor[2], "RG ");
    AppendPixels(text, FrameLineWidth * unit);
    text += "w 1 J\n";
}

void AppendBar(std::string& text, const TFrameBar& bar)
{
    const double band = bar.Height / ViridisSize;
    for (int i = 0; i < ViridisSize; ++i) {
        const TPaletteColor& colour = Viridis[static_cast<size_t>(i)];
        AppendColour(text, colour.Red, colour.Green, colour.Blue, "rg ");
        AppendPixels(text, bar.X);
        AppendPixels(text, bar.Y + bar.Height - (i + 1) * band);
        AppendPixels(text, bar.Width);
        AppendPixels(text, band + 0.5);
        text += "re f\n";
    }
}

// A label set flush by its alignment; the page's rows run downwards, so the
// text's own matrix turns it upright again.
void AppendLabel(std::string& text, const TFrameLabel& label, double unit)
{
    const double size = FrameTextSize(label.Kind) * unit;
    const std::string bytes = WinAnsiText(label.Text);
    const double width = HelveticaWidth(bytes) * size / 1000;
    text += "BT /F1 ";
    AppendPixels(text, size);
    text += "Tf 1 0 0 -1 ";
    AppendPixels(text, label.At.u - label.AlignX * width);
    AppendPixels(text, label.At.v + (1 - label.AlignY) * FrameCapHeight * size);
    text += "Tm (";
    for (const char c : bytes) {
        if (c == '(' || c == ')' || c == '\\')
            text += '\\';
        text += c;
    }
    text += ") Tj ET\n";
}

} // namespace

TPdfWriter::TPdfWriter(std::ostream& out, int32_t width, int32_t height, const uint8_t background[3],
                       bool withText)
    : Out(out), Stream(std::make_unique<z_stream_s>())
{
    // The second line's bytes above 127 tell a reader the file is binary.
    Put("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    BeginObject();
    Put("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    BeginObject();
    Put("<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n");
    BeginObject();
    const std::string size = std::to_string(width) + " " + std::to_string(height);
    Put("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + size + "] /Resources " +
        (withText ? FontResources : "<< >>") + " /Contents " +
        std::to_string(ContentObject) + " 0 R >>\nendobj\n");
    BeginObject();
    Put("<< /Length " + std::to_string(LengthObject) + " 0 R /Filter /FlateDecode >>\nstream\n");
    if (deflateInit(Stream.get(), Z_DEFAULT_COMPRESSION) != Z_OK)
        Out.setstate(std::ios::badbit);
    // Rows downwards from the top as in the pixel picture; strokes one unit
    // wide (the default) with round joins, as the SVG's.
    Drawing = "1 0 0 -1 0 " + std::to_string(height) + " cm 1 j\n";
    AppendColour(Drawing, background[0], background[1], background[2], "rg");
    Drawing += " 0 0 " + size + " re f\n";
}

TPdfWriter::~TPdfWriter()
{
    deflateEnd(Stream.get());
}

void TPdfWriter::Write(const TVectorShape& shape)
{
    const uint32_t colour = shape.Red << 16 | shape.Green << 8 | shape.Blue;
    if (!ColourSet || colour != Colour) {
        AppendColour(Drawing, shape.Red, shape.Green, shape.Blue, "rg ");
        AppendColour(Drawing, shape.Red, shape.Green, shape.Blue, "RG\n");
        Colour = colour;
        ColourSet = true;
    }
    int next = 0;
    for (const int ring : shape.Rings) {
        if (ring == 0)
            break;
        if (next > 0)
            Drawing += "h ";
        AppendCorner(Drawing, shape.Corner[next], "m");
        for (int i = 1; i < ring; ++i)
            AppendCorner(Drawing, shape.Corner[next + i], "l");
        next += ring;
    }
    // The last ring closed, and the shape filled by the nonzero rule and
    // stroked, in one.
    Drawing += "b\n";
    if (Drawing.size() >= DeflateSize)
        Deflate(false);
}

void TPdfWriter::WriteFrameLines(std::span<const TFrameLine> lines, double unit)
{
    // Saved and restored: the shapes' colour and line width stay as they were.
    Drawing += "q ";
    AppendFramePen(Drawing, unit);
    AppendLines(Drawing, lines);
    Drawing += "Q\n";
}

void TPdfWriter::WriteFrameFront(const TFrame& frame)
{
    WriteFrameLines(frame.Near, frame.Unit);
    WriteFrameLines(frame.Ticks, frame.Unit);
    Drawing += "q\n";
    if (frame.Bar) {
        AppendBar(Drawing, *frame.Bar);
        AppendFramePen(Drawing, frame.Unit);
        AppendPixels(Drawing, frame.Bar->X);
        AppendPixels(Drawing, frame.Bar->Y);
        AppendPixels(Drawing, frame.Bar->Width);
        AppendPixels(Drawing, frame.Bar->Height);
        Drawing += "re S\n";
    }
    AppendFramePen(Drawing, frame.Unit);
    for (const TFrameLabel& label : frame.Labels)
        AppendLabel(Drawing, label, frame.Unit);
    Drawing += "Q\n";
}

void TPdfWriter::Finish()
{
    Deflate(true);
    Put("\nendstream\nendobj\n");
    BeginObject();
    Put(std::to_string(Compressed) + "\nendobj\n");
    const uint64_t table = Written;
    Put("xref\n0 " + std::to_string(ObjectPlaces.size() + 1) + "\n0000000000 65535 f \n");
    for (const uint64_t place : ObjectPlaces) {
        std::array<char, 32> entry{};
        std::snprintf(entry.data(), entry.size(), "%010llu 00000 n \n", static_cast<unsigned long long>(place));
        Put(entry.data());
    }
    Put("trailer\n<< /Size " + std::to_string(ObjectPlaces.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
        std::to_string(table) + "\n%%EOF\n");
}

void TPdfWriter::Put(const std::string& bytes)
{
    Out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Written += bytes.size();
}

void TPdfWriter::BeginObject()
{
    ObjectPlaces.push_back(Written);
    Put(std::to_string(ObjectPlaces.size()) + " 0 obj\n");
}

void TPdfWriter::Deflate(bool finish)
{
    z_stream& z = *Stream;
    z.next_in = reinterpret_cast<Bytef*>(Drawing.data());
    z.avail_in = static_cast<uInt>(Drawing.size());
    std::string out(DeflateSize, '\0');
    int status = Z_OK;
    do {
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        status = deflate(&z, finish ? Z_FINISH : Z_NO_FLUSH);
        if (status == Z_STREAM_ERROR) {
            // Only a stream that never began comes here: the file cannot be
            // complete.
            Out.setstate(std::ios::badbit);
            break;
        }
        const size_t produced = out.size() - z.avail_out;
        Out.write(out.data(), static_cast<std::streamsize>(produced));
        Written += produced;
        Compressed += produced;
    } while (z.avail_out == 0 || (finish && status != Z_STREAM_END));
    Drawing.clear();
}
