#include <gtest/gtest.h>

#include <string>

#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "scene/gallery.h"
#include "view/blocks.h"

namespace {

using parasurf::Plocha;

struct TSmoothCase {
    const char* name;
    const char* example;  // nullptr: the panel's defaults
    int32_t width, height, n;
    TPassOptions options;
};

TPassOptions Options(THiddenSurfaces hidden, int32_t gridR, int32_t gridS, TColouring colour)
{
    TPassOptions options;
    options.Hidden = hidden;
    options.GridR = gridR;
    options.GridS = gridS;
    options.Colour = colour;
    return options;
}

// The scene's texts with y to derived from the small picture, as the command
// line and the panel derive it.
TPanelTexts PanelFor(const TSmoothCase& c)
{
    TPanelTexts panel = c.example ? FindExample(c.example)->Scene.Texts : TPanelTexts{};
    TDraw3D scratch;
    panel.EditY2 = parasurf::SetY2(scratch, panel.EditX1, panel.EditX2, panel.EditY1, c.width, c.height);
    return panel;
}

TDraw3D Draw(const TPanelTexts& panel, int32_t width, int32_t height, TPassOptions options, int32_t n)
{
    TDraw3D view;
    view.SetBitmapSize(width, height);
    options.Antialias = n;
    TRecordingHost host;
    EXPECT_GT(Plocha(view, panel, host, options), 0);
    EXPECT_TRUE(host.Errors.empty());
    return view;
}

const uint8_t* Pixel(const TDraw3D& view, int32_t x, int32_t y)
{
    return view.ScanLine(y) + static_cast<size_t>(x) * 3;
}

bool SamePixel(const uint8_t* a, const uint8_t* b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// Whether the blocks of large under the small pixels from (x - margin, y -
// margin) to (x + margin, y + margin) are all one colour; false where they
// reach past the picture.
bool UniformBlocks(const TDraw3D& large, int32_t n, int32_t x, int32_t y, int32_t margin)
{
    const int32_t left = (x - margin) * n, top = (y - margin) * n;
    const int32_t right = (x + margin + 1) * n, bottom = (y + margin + 1) * n;
    if (left < 0 || top < 0 || right > large.BitmapWidth() || bottom > large.BitmapHeight())
        return false;
    const uint8_t* first = Pixel(large, left, top);
    for (int32_t k = top; k < bottom; ++k)
        for (int32_t j = left; j < right; ++j)
            if (!SamePixel(Pixel(large, j, k), first))
                return false;
    return true;
}

// The plain picture rounds each corner to its own, coarser pixels, which
// moves an edge by up to half of one of them, and its fill rule adds up to
// one more: so "inside a face" is a pixel whose block and the eight blocks
// round it are one colour in the large picture.
constexpr int32_t Margin = 1;

const TSmoothCase SmoothCases[] = {
    {"defaults, 2x", nullptr, 500, 500, 2, {}},
    {"defaults, 3x", nullptr, 500, 500, 3, {}},
    {"torus, 4x, exact hidden surfaces", "torus", 300, 300, 4,
     Options(THiddenSurfaces::Exact, PlainGridR, PlainGridS, TColouring::Sides)},
    {"klein, 2x, a 40x10 grid", "klein", 200, 320, 2,
     Options(THiddenSurfaces::Painter, 40, 10, TColouring::Sides)},
    {"mobius, 5x, wider than tall", "mobius", 230, 200, 5, {}},
    {"torus, 4x, by height", "torus", 250, 250, 4,
     Options(THiddenSurfaces::Painter, PlainGridR, PlainGridS, TColouring::Height)},
    {"seashell, 8x, by s", "seashell", 120, 160, 8,
     Options(THiddenSurfaces::Painter, PlainGridR, PlainGridS, TColouring::S)},
};

// The smooth picture is the picture drawn n times larger, every block
// averaged: the large picture's window is the small one's, scaled.
TEST(SmoothEdges, IsTheLargePictureAveraged)
{
    for (const TSmoothCase& c : SmoothCases) {
        const TPanelTexts panel = PanelFor(c);
        const TDraw3D smooth = Draw(panel, c.width, c.height, c.options, c.n);
        const TDraw3D large = Draw(panel, c.width * c.n, c.height * c.n, c.options, 1);
        TDraw3D averaged;
        averaged.SetBitmapSize(c.width, c.height);
        AverageBlocks(large, c.n, averaged);
        int32_t differing = 0;
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t x = 0; x < c.width; ++x)
                differing += !SamePixel(Pixel(smooth, x, y), Pixel(averaged, x, y));
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// Whether the picture's outermost rows and columns are all the background:
// the surface lies inside it. The rasteriser drops a triangle with a corner
// off the picture whole, at either size, so where one touches the border it
// may be dropped at one size and drawn at the other; the cases keep clear of
// the border so that only the smoothing is compared.
bool ClearOfTheBorder(const TDraw3D& view)
{
    const uint8_t background[3] = {BackgroundColor[2], BackgroundColor[1], BackgroundColor[0]};
    const int32_t width = view.BitmapWidth(), height = view.BitmapHeight();
    for (int32_t x = 0; x < width; ++x)
        if (!SamePixel(Pixel(view, x, 0), background) || !SamePixel(Pixel(view, x, height - 1), background))
            return false;
    for (int32_t y = 0; y < height; ++y)
        if (!SamePixel(Pixel(view, 0, y), background) || !SamePixel(Pixel(view, width - 1, y), background))
            return false;
    return true;
}

// Inside a face the smooth picture is the plain one: every pixel whose block
// in the large picture is one colour equals the plain picture's pixel. Along
// the edges the colours blend, so some pixels hold colours the plain picture
// has nowhere near them.
TEST(SmoothEdges, InsideFacesEqualsThePlainPicture)
{
    for (const TSmoothCase& c : SmoothCases) {
        const TPanelTexts panel = PanelFor(c);
        const TDraw3D smooth = Draw(panel, c.width, c.height, c.options, c.n);
        const TDraw3D plain = Draw(panel, c.width, c.height, c.options, 1);
        const TDraw3D large = Draw(panel, c.width * c.n, c.height * c.n, c.options, 1);
        EXPECT_TRUE(ClearOfTheBorder(large) && ClearOfTheBorder(plain)) << c.name;
        int32_t inside = 0, differingInside = 0, blended = 0;
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t x = 0; x < c.width; ++x) {
                const bool same = SamePixel(Pixel(smooth, x, y), Pixel(plain, x, y));
                if (UniformBlocks(large, c.n, x, y, Margin)) {
                    ++inside;
                    differingInside += !same;
                } else {
                    blended += !same;
                }
            }
        EXPECT_EQ(differingInside, 0) << c.name << ": of " << inside << " pixels inside faces";

        EXPECT_GT(inside, c.width * c.height / 4) << c.name;
        EXPECT_GT(blended, 0) << c.name;
    }
}

} // namespace
