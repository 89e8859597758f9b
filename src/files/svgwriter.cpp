#include "files/svgwriter.h"

#include <ostream>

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
