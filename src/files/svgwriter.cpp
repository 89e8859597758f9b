#include "files/svgwriter.h"

#include <cmath>
#include <ostream>

#include "pass/viridis.h"

namespace {

constexpr size_t FlushSize = 1 << 16;

void AppendNumber(std::string& text, int64_t value)
{
    text += std::to_string(value);
}

void AppendColour(std::string& text, uint8_t red, uint8_t green, uint8_t blue)
{
    static const char Hex[] = "0123456789abcdef";
    text += '#';
    for (const uint8_t channel : {red, green, blue}) {
        text += Hex[channel >> 4];
        text += Hex[channel & 15];
    }
}

// A path's numbers need a space between them only where the next does not
// begin with its own minus sign.
void AppendCoordinate(std::string& text, int64_t hundredths, bool first)
{
    if (!first && hundredths >= 0)
        text += ' ';
    AppendFixed(text, hundredths, 2);
}

// Each ring from its first corner, the rest as steps from corner to corner:
// short numbers, and exact, since the corners are whole hundredths. After a
// closed ring the pen is back at its first corner, from where a second ring
// that starts there goes on without a move.
void AppendPath(std::string& text, const TVectorShape& shape)
{
    TVectorCorner pen;
    bool penSet = false;
    int next = 0;
    for (const int ring : shape.Rings) {
        if (ring == 0)
            break;
        const TVectorCorner start = shape.Corner[next];
        if (!penSet || !(start == pen)) {
            text += 'M';
            AppendCoordinate(text, start.X, true);
            AppendCoordinate(text, start.Y, false);
        }
        text += 'l';
        for (int i = 1; i < ring; ++i) {
            const TVectorCorner& from = shape.Corner[next + i - 1];
            const TVectorCorner& to = shape.Corner[next + i];
            AppendCoordinate(text, to.X - from.X, i == 1);
            AppendCoordinate(text, to.Y - from.Y, false);
        }
        text += 'z';
        pen = start;
        penSet = true;
        next += ring;
    }
}

// A length in pixels, to a hundredth.
void AppendPixels(std::string& text, double value)
{
    AppendFixed(text, std::llround(value * 100), 2);
}

// name="value" with a length in pixels.
void AppendAttribute(std::string& text, const char* name, double value)
{
    text += ' ';
    text += name;
    text += "=\"";
    AppendPixels(text, value);
    text += '"';
}

void AppendEscaped(std::string& text, const std::string& plain)
{
    for (const char c : plain) {
        if (c == '<')
            text += "&lt;";
        else if (c == '>')
            text += "&gt;";
        else if (c == '&')
            text += "&amp;";
        else if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
            text += c;
    }
}

void AppendFrameColour(std::string& text)
{
    AppendColour(text, FrameColor[0], FrameColor[1], FrameColor[2]);
}

void AppendLines(std::string& text, std::span<const TFrameLine> lines, double unit)
{
    if (lines.empty())
        return;
    text += "<path fill=\"none\" stroke-linecap=\"round\" stroke=\"";
    AppendFrameColour(text);
    text += '"';
    AppendAttribute(text, "stroke-width", FrameLineWidth * unit);
    text += " d=\"";
    for (const TFrameLine& line : lines) {
        text += 'M';
        AppendPixels(text, line.From.u);
        text += ' ';
        AppendPixels(text, line.From.v);
        text += 'L';
        AppendPixels(text, line.To.u);
        text += ' ';
        AppendPixels(text, line.To.v);
    }
    text += "\"/>\n";
}

void AppendBar(std::string& text, const TFrameBar& bar, double unit)
{
    const double band = bar.Height / ViridisSize;
    text += "<g stroke=\"none\">\n";
    for (int i = 0; i < ViridisSize; ++i) {
        const TPaletteColor& colour = Viridis[static_cast<size_t>(i)];
        text += "<rect";
        AppendAttribute(text, "x", bar.X);
        AppendAttribute(text, "y", bar.Y + bar.Height - (i + 1) * band);
        AppendAttribute(text, "width", bar.Width);
        AppendAttribute(text, "height", band + 0.5);
        text += " fill=\"";
        AppendColour(text, colour.Red, colour.Green, colour.Blue);
        text += "\"/>\n";
    }
    text += "</g>\n<rect fill=\"none\" stroke=\"";
    AppendFrameColour(text);
    text += '"';
    AppendAttribute(text, "stroke-width", FrameLineWidth * unit);
    AppendAttribute(text, "x", bar.X);
    AppendAttribute(text, "y", bar.Y);
    AppendAttribute(text, "width", bar.Width);
    AppendAttribute(text, "height", bar.Height);
    text += "/>\n";
}

// A label anchored at its start, middle or end, its baseline placed so its
// capitals' height is aligned as asked.
void AppendLabel(std::string& text, const TFrameLabel& label, double unit)
{
    const double size = FrameTextSize(label.Kind) * unit;
    text += "<text";
    AppendAttribute(text, "x", label.At.u);
    AppendAttribute(text, "y", label.At.v + (1 - label.AlignY) * FrameCapHeight * size);
    AppendAttribute(text, "font-size", size);
    text += label.AlignX < 1.0 / 3 ? "" : label.AlignX > 2.0 / 3 ? " text-anchor=\"end\"" : " text-anchor=\"middle\"";
    text += '>';
    AppendEscaped(text, label.Text);
    text += "</text>\n";
}

} // namespace

TSvgWriter::TSvgWriter(std::ostream& out, int32_t width, int32_t height, const uint8_t background[3])
    : Out(out)
{
    Text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    AppendNumber(Text, width);
    Text += "\" height=\"";
    AppendNumber(Text, height);
    Text += "\" viewBox=\"0 0 ";
    AppendNumber(Text, width);
    Text += ' ';
    AppendNumber(Text, height);
    Text += "\">\n<rect width=\"100%\" height=\"100%\" fill=\"";
    AppendColour(Text, background[0], background[1], background[2]);
    // Each shape is filled and stroked one pixel wide in its own colour, so
    // that a reader's antialiasing finds no gap between two neighbours for
    // the background to show through; the group says so once and each shape
    // gives only its colour. Round joins: a mitred stroke would stick out far
    // beyond a thin triangle's sharp corner.
    Text += "\"/>\n<g fill=\"currentColor\" stroke=\"currentColor\" stroke-linejoin=\"round\">\n";
}

void TSvgWriter::Write(const TVectorShape& shape)
{
    Text += "<path color=\"";
    AppendColour(Text, shape.Red, shape.Green, shape.Blue);
    Text += "\" d=\"";
    AppendPath(Text, shape);
    Text += "\"/>\n";
    if (Text.size() >= FlushSize)
        Flush();
}

void TSvgWriter::WriteFrameLines(std::span<const TFrameLine> lines, double unit)
{
    AppendLines(Text, lines, unit);
}

void TSvgWriter::WriteFrameFront(const TFrame& frame)
{
    AppendLines(Text, frame.Near, frame.Unit);
    AppendLines(Text, frame.Ticks, frame.Unit);
    if (frame.Bar)
        AppendBar(Text, *frame.Bar, frame.Unit);
    Text += "<g stroke=\"none\" font-family=\"DejaVu Sans, Helvetica, sans-serif\" fill=\"";
    AppendFrameColour(Text);
    Text += "\">\n";
    for (const TFrameLabel& label : frame.Labels)
        AppendLabel(Text, label, frame.Unit);
    Text += "</g>\n";
}

void TSvgWriter::Finish()
{
    Text += "</g>\n</svg>\n";
    Flush();
}

void TSvgWriter::Flush()
{
    Out.write(Text.data(), static_cast<std::streamsize>(Text.size()));
    Text.clear();
}
