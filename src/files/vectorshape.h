#pragma once
// What the SVG and the PDF writer share: a painted quad or triangle as the
// outline they write, its corners in whole hundredths of a pixel, and numbers
// written as briefly as they read back.
#include <cstdint>
#include <string>

// A corner in hundredths of a pixel. Rounding moves an edge by at most half
// a hundredth of a pixel, which changes the share of a pixel it covers by
// less than a reader's antialiasing can show; and two triangles that share a
// corner share it exactly.
struct TVectorCorner {
    int64_t X = 0, Y = 0;
    bool operator==(const TVectorCorner&) const = default;
};

// One shape as written: a single ring (a triangle, or a quad whose two
// triangles lie on either side of their diagonal), or the two triangles of a
// quad folded over its diagonal, the second turned to run the same way round
// as the first, so that a nonzero fill fills their overlap too.
struct TVectorShape {
    TVectorCorner Corner[6];
    int Rings[2] = {0, 0};  // corners of the first ring, then of the second (0: none)
    uint8_t Red = 0, Green = 0, Blue = 0;
};

// Appends value / 10^decimals with no zeros it can do without: "12.3", "7",
// ".05", "-.5".
void AppendFixed(std::string& text, int64_t value, int decimals);
