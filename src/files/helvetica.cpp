#include "files/helvetica.h"

#include <cstdint>

namespace {

// Helvetica's widths of the printable ASCII characters, from the space to the
// tilde, in thousandths of the font's size (the font's metrics file).
constexpr int AsciiWidths[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // space to /
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556,                                // 0 to 9
    278, 278, 584, 584, 584, 556, 1015,                                              // : to @
    667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833,                 // A to M
    722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611,                 // N to Z
    278, 278, 278, 469, 556, 333,                                                    // [ to `
    556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833,                 // a to m
    556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500,                 // n to z
    334, 260, 334, 584,                                                              // { to ~
};
// The width taken for a letter above ASCII: a lower-case letter's, near enough
// to place a label.
constexpr int OtherWidth = 556;

} // namespace

std::string WinAnsiText(const std::string& utf8)
{
    std::string text;
    for (size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<uint8_t>(utf8[i]);
        if (byte < 0x80) {
            text += byte >= 0x20 && byte < 0x7f ? static_cast<char>(byte) : '?';
            ++i;
            continue;
        }
        // Two bytes for U+0080 to U+07FF; of those, WinAnsi has U+00A0 to
        // U+00FF at the same codes as Latin-1.
        const int length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : 2;
        if (length == 2 && i + 1 < utf8.size()) {
            const uint32_t code = (byte & 0x1fu) << 6 | (static_cast<uint8_t>(utf8[i + 1]) & 0x3fu);
            text += code >= 0xa0 && code <= 0xff ? static_cast<char>(code) : '?';
        } else {
            text += '?';
        }
        i += static_cast<size_t>(length);
    }
    return text;
}

int HelveticaWidth(const std::string& winAnsi)
{
    int width = 0;
    for (const char c : winAnsi) {
        const auto byte = static_cast<uint8_t>(c);
        width += byte >= 0x20 && byte < 0x7f ? AsciiWidths[byte - 0x20] : OtherWidth;
    }
    return width;
}
