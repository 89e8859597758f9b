/*
 * Checks TDraw3D's surface bookkeeping and its window mapping. SetBitmapSize fixes the width,
 * height and row stride that ScanLine and Bits rely on, and ClearBitmap fills the pixel bytes.
 * SetWindow derives ScaleX, ScaleY, OffsetX and OffsetY. MapX and MapY turn these into rounded
 * pixel positions. A result out of int32_t range or a zero-width window raises a floating-point
 * fault, caught through ExpectFault.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/expectfault.h"
#include "pixels.h"
#include "platform/floatfault.h"
#include "view/draw3d.h"

namespace {

TEST(Surface, SizeAndRowLayout)
{
    // The stride is width x 3 rounded up to a multiple of 4, so 5 x 3 = 15 gives 16 and 6 x 3 = 18
    // gives 20. A negative width or height becomes 0, and a height of 0 still keeps the stride of
    // its width.
    struct Case {
        int32_t w, h;
        int32_t expectW, expectH;
        size_t stride;
    } cases[] = {
        {500, 500, 500, 500, 1500},
        {5, 3, 5, 3, 16},   // 15 bytes padded to 16
        {1, 1, 1, 1, 4},
        {4, 2, 4, 2, 12},
        {0, 7, 0, 7, 0},
        {-3, 4, 0, 4, 0},
        {6, -1, 6, 0, 20},
    };
    for (const Case& c : cases) {
        TDraw3D view;
        view.SetBitmapSize(c.w, c.h);
        const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_EQ(view.BitmapWidth(), c.expectW) << name;
        EXPECT_EQ(view.BitmapHeight(), c.expectH) << name;
        EXPECT_EQ(view.Stride(), c.stride) << name;
        if (c.expectH > 0) {
            // Rows follow one another at the stride from Bits(); row 2 of the 5 x 3 surface, for
            // example, starts 32 bytes in.
            EXPECT_EQ(view.ScanLine(c.expectH - 1), view.Bits() + (c.expectH - 1) * c.stride) << name;
        }
        // Clearing and drawing on an empty surface must not touch anything.
        view.ClearBitmap(1, 2, 3);
        view.FillTriangle({0, 0}, {0, 0}, {0, 0}, 1, 2, 3);
        view.DrawLine({0, 0}, {0, 0}, 1, 2, 3);
    }
}

TEST(Surface, ClearStoresBlueGreenRedInEveryPixelAndNoPadding)
{
    TDraw3D view;
    view.SetBitmapSize(5, 3);
    // Every byte, padding included, is first filled with 0x11, so the check on byte 15 of each row
    // shows that the clear wrote only the 15 pixel bytes.
    std::memset(view.Bits(), 0x11, view.Stride() * 3);
    view.ClearBitmap(255, 255, 230);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(PixelAt(view, x, y), (TBytes{230, 255, 255})) << x << "," << y;
        EXPECT_EQ(view.ScanLine(y)[15], 0x11) << "padding of row " << y;
    }
    // A second clear replaces the first.
    view.ClearBitmap(1, 2, 3);
    // The arguments are red, green, blue and are stored blue first, so (1, 2, 3) reads back as {3,
    // 2, 1}.
    EXPECT_EQ(PixelAt(view, 4, 2), (TBytes{3, 2, 1}));
}

TEST(Surface, DefaultWindowMapping)
{
    TDraw3D view;
    view.SetBitmapSize(500, 500);
    view.SetWindow(-1.7, 1.7, -1.7, 1.7);
    // The scale is 500 pixels over a window 3.4 wide, and the offset puts 0 at the centre, 250.
    EXPECT_NEAR(view.ScaleX, 500 / 3.4, 1e-12);
    EXPECT_NEAR(view.ScaleY, 500 / 3.4, 1e-12);
    EXPECT_NEAR(view.OffsetX, 250, 1e-12);
    EXPECT_NEAR(view.OffsetY, 250, 1e-12);
    struct Case {
        double x;
        int32_t column, row;
    } cases[] = {
        {0, 250, 250},
        {-1.7, 0, 500},  // left edge to column 0; bottom edge to row H
        {1.7, 500, 0},   // right edge to column W; top edge to row 0
        {1.0, 397, 103},
        {-0.5, 176, 324},
    };
    // MapY runs downward. 1.0 maps to column 250 + 147.06 = 397.06, rounded to 397, and to row 250
    // - 147.06 = 102.94, rounded to 103.
    for (const Case& c : cases) {
        EXPECT_EQ(view.MapX(c.x), c.column) << "MapX(" << c.x << ")";
        EXPECT_EQ(view.MapY(c.x), c.row) << "MapY(" << c.x << ")";
    }
}

TEST(Surface, ExactHalvesRoundToEven)
{
    TDraw3D view;
    view.SetBitmapSize(10, 10);
    view.SetWindow(0, 10, 0, 10);  // scale 1: MapX(x) = x, MapY(y) = 10 - y
    // Halfway values go to the even neighbour: 2.5 to 2, 3.5 to 4 and -1.5 to -2. MapY(10 - m) is
    // checked against the same table because it maps back to m.
    struct Case {
        double mapped;
        int32_t expected;
    } cases[] = {
        {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {0.5, 0}, {2.4999, 2}, {2.5001, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.MapX(c.mapped), c.expected) << "MapX " << c.mapped;
        EXPECT_EQ(view.MapY(10 - c.mapped), c.expected) << "MapY of " << 10 - c.mapped;
    }
}

TEST(Surface, ReversedWindowMirrors)
{
    TDraw3D view;
    view.SetBitmapSize(200, 100);
    // Swapping each pair of limits makes the scales negative and mirrors both axes.
    view.SetWindow(1, -1, 1, -1);
    EXPECT_LT(view.ScaleX, 0);
    EXPECT_EQ(view.MapX(1), 0);
    EXPECT_EQ(view.MapX(-1), 200);
    EXPECT_EQ(view.MapY(-1), 0);
    EXPECT_EQ(view.MapY(1), 100);
}

TEST(Surface, MappingOutsideInt32Faults)
{
    TDraw3D view;
    view.SetBitmapSize(500, 500);
    view.SetWindow(-1.7, 1.7, -1.7, 1.7);
    struct Case {
        const char* name;
        double x;
        bool onY;
    } cases[] = {{"x 1e8", 1e8, false}, {"x -1e8", -1e8, false}, {"y 1e8", 1e8, true}};
    for (const Case& c : cases)
        ExpectFault(FloatFaultKind::InvalidOperation,
                    [&] { c.onY ? view.MapY(c.x) : view.MapX(c.x); }, c.name);
    // Large but representable values are returned unclamped.
    EXPECT_EQ(view.MapX(1e6), 147059074);
}

TEST(Surface, ZeroWidthWindowFaultsAfterStoringEarlierSteps)
{
    struct Case {
        const char* name;
        double x1, x2, y1, y2;
        bool scaleXStored, scaleYStored;
    } cases[] = {
        {"X1 = X2", 1, 1, 0, 4, false, false},
        {"Y1 = Y2", 0, 4, 2, 2, true, false},
        {"both", 3, 3, 2, 2, false, false},
    };
    for (const Case& c : cases) {
        TDraw3D view;
        view.SetBitmapSize(8, 8);
        // The -7 sentinels show which fields SetWindow wrote before the fault.
        view.ScaleX = view.ScaleY = view.OffsetX = view.OffsetY = -7;
        ExpectFault(FloatFaultKind::DivisionByZero,
                    [&] { view.SetWindow(c.x1, c.x2, c.y1, c.y2); }, c.name);
        // Only "Y1 = Y2" stores ScaleX, 8 pixels over a width of 4 giving 2, before ScaleY divides
        // by zero. No case stores an offset, so both scales are computed, X first, before either
        // offset.
        EXPECT_EQ(view.ScaleX, c.scaleXStored ? 2.0 : -7.0) << c.name;
        EXPECT_EQ(view.ScaleY, c.scaleYStored ? 2.0 : -7.0) << c.name;
        EXPECT_EQ(view.OffsetX, -7.0) << c.name;
        EXPECT_EQ(view.OffsetY, -7.0) << c.name;
    }
}

} // namespace
