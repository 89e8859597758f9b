#pragma once
// The frame drawn round the surfaces on request: the box that holds every
// quad sampled, in the pass's own projection, its edges split into those
// behind the surfaces and those in front, round-numbered ticks with their
// labels on three edges, the axes' names, a title and, for a palette, a
// colour bar with its range. Plain geometry in pixel units, which each
// picture (pixels, SVG, PDF, the page's canvas) draws in its own way.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pass/facecolor.h"
#include "pass/quadstore.h"
#include "view/draw3d.h"

// The least box that holds some points.
struct TBox {
    TPoint3D Low, High;
};

// The box of every corner of quads; none for no quads, or for a corner that
// is not a finite number.
std::optional<TBox> BoxOfQuads(std::span<const TQuad> quads);

// The round numbers (1, 2 or 5 times a power of ten apart) between low and
// high, the finest step that gives at most most of them; low alone when the
// range is empty.
std::vector<double> RoundTicks(double low, double high, int most);
// A tick's label: value with as many decimals as step needs ("0.5", "-2",
// "10", "0.0" among "0.2" and "0.4"), never "-0"; with a step of 0, four
// significant digits ("0.75", "6.28").
std::string TickText(double value, double step);

// A straight line in pixel units, where the centre of pixel (X, Y) is
// (X + 0.5, Y + 0.5), as the painted triangles are.
struct TFrameLine {
    TPoint2D From, To;
};

enum class TFrameTextKind {
    Tick,   // a tick's number, or an end of the colour bar's range
    Name,   // an axis's name
    Title,  // the scene's title
};

// A text placed at At: Align is the share of its width left of At (0 to 1)
// and of its height above At, so (0.5, 0.5) centres it there.
struct TFrameLabel {
    TPoint2D At;
    std::string Text;
    double AlignX = 0, AlignY = 0;
    TFrameTextKind Kind = TFrameTextKind::Tick;
};

// The colour bar: the palette's low end at the bottom of the rectangle, its
// high end at the top.
struct TFrameBar {
    double X = 0, Y = 0, Width = 0, Height = 0;
};

struct TFrame {
    std::vector<TFrameLine> Far;    // edges behind the surfaces: drawn before the quads
    std::vector<TFrameLine> Near;   // edges in front: drawn after them, with the ticks
    std::vector<TFrameLine> Ticks;
    std::vector<TFrameLabel> Labels;
    std::optional<TFrameBar> Bar;
    // Pixels to a unit of the sizes below: a 500-pixel side is 1, and the
    // frame grows with the picture.
    double Unit = 1;
};

// The frame's sizes, in units, chosen to read well on a 500 x 500 picture.
constexpr double FrameLineWidth = 1.2;
constexpr double FrameTickLength = 6;
constexpr double FrameTextGap = 3;
constexpr double FrameTickTextSize = 11;
constexpr double FrameNameTextSize = 14;
constexpr double FrameTitleTextSize = 16;
// A text's height for its alignment: a capital's, as a share of its size,
// the same in every picture whatever its font.
constexpr double FrameCapHeight = 0.72;
// The frame's lines and texts: a dark grey that reads on the background and
// on the light and dark faces alike.
constexpr uint8_t FrameColor[3] = {40, 40, 40};

// The text size of a label's kind, in units.
double FrameTextSize(TFrameTextKind kind);

// The frame of box in view's projection and picture; the colour bar when
// palette colours by a quantity; the title when it is not empty. None when a
// corner of the box has no image (behind the eye, or a fault on its way).
std::optional<TFrame> MakeFrame(const TDraw3D& view, const TBox& box, const TPaletteRange& palette,
                                const std::string& title);

// The frame on a picture factor times as large (or small).
TFrame ScaledFrame(const TFrame& frame, double factor);
