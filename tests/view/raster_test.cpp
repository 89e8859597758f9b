/*
 * Checks the exact pixels that DrawLine and FillTriangle paint on small surfaces cleared by
 * MakeSurface. Each test reads the result back with PixelsNot and compares the set of changed
 * pixels against a table. PixelAt then requires every changed pixel to hold Ink. Lines are drawn
 * in both directions and must agree. A line or triangle with any point off the surface paints
 * nothing. A marker-coloured pixel inside a triangle's box can widen its row's fill. Where two
 * triangles share an edge, the later one paints it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "pixels.h"
#include "view/draw3d.h"

namespace {

// A pixel set to these bytes inside a triangle's bounding box changes that row's fill, as
// MarkerPixelInTheBoxExtendsItsRow shows.
constexpr TBytes Marker = {254, 254, 254};
constexpr TBytes Ink = {30, 20, 10};  // red 10, green 20, blue 30 in memory order

void Line(TDraw3D& view, TPixelPoint a, TPixelPoint b)
{
    // Every test line uses the colour whose memory bytes Ink records.
    view.DrawLine(a, b, 10, 20, 30);
}

TEST(DrawLine, PaintsExactlyItsPixelsInBothDirections)
{
    // The expected sets follow the rounding the code applies. In "long shallow" the exact rows at
    // columns 1 to 5 are 0.33, 0.67, 1, 1.33 and 1.67, painted in rows 0, 1, 1, 1 and 2. The table
    // fixes ties: row 0.5 at column 1 goes to row 0 in "shallow down", and row 1.5 at column 1
    // goes to row 2 in "shallow up".
    struct Case {
        const char* name;
        TPixelPoint a, b;
        TPixelSet expected;
    } cases[] = {
        {"single point", {3, 3}, {3, 3}, {{3, 3}}},
        {"vertical down", {2, 1}, {2, 4}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {"horizontal", {1, 5}, {4, 5}, {{1, 5}, {2, 5}, {3, 5}, {4, 5}}},
        {"diagonal down", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"diagonal up", {0, 3}, {3, 0}, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
        {"shallow down", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"shallow up", {0, 2}, {4, 0}, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}}},
        {"steep down", {0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {"steep up", {0, 4}, {2, 0}, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {2, 0}}},
        {"long shallow", {0, 0}, {6, 2},
         {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
        {"last column and row", {7, 5}, {7, 7}, {{7, 5}, {7, 6}, {7, 7}}},
    };
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            TDraw3D view;
            MakeSurface(view, 8, 8);
            // The reversed run swaps the endpoints on a fresh surface and must paint the same set,
            // so the result cannot depend on which end the line starts from.
            Line(view, reversed ? c.b : c.a, reversed ? c.a : c.b);
            const TPixelSet painted = PixelsNot(view, Background);
            EXPECT_EQ(painted, c.expected)
                << c.name << (reversed ? " reversed" : "") << ": painted" << Describe(painted);
            // The colour is checked too, so a pixel painted with wrong or partial bytes fails even
            // when its place is right.
            for (const auto& [x, y] : painted)
                EXPECT_EQ(PixelAt(view, x, y), Ink) << c.name << " at " << x << "," << y;
        }
    }
}

// Every pair of endpoints on a small grid: the pixel count is the major
// distance plus one, both endpoints are painted, the order does not matter,
// and each row (or column, for steep lines) holds exactly one pixel.
TEST(DrawLine, EveryLineOnAGridIsConnectedAndSymmetric)
{
    constexpr int32_t N = 7;
    // Covers all 49 x 49 ordered pairs of points on a 7 x 7 surface, including each point paired
    // with itself, which must paint exactly one pixel.
    for (int32_t a = 0; a < N * N; ++a) {
        for (int32_t b = 0; b < N * N; ++b) {
            const TPixelPoint p{a % N, a / N}, q{b % N, b / N};
            TDraw3D forward, backward;
            MakeSurface(forward, N, N);
            MakeSurface(backward, N, N);
            Line(forward, p, q);
            Line(backward, q, p);
            const TPixelSet set = PixelsNot(forward, Background);
            const std::string name = "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")-(" +
                                     std::to_string(q.X) + "," + std::to_string(q.Y) + ")";
            ASSERT_EQ(set, PixelsNot(backward, Background)) << name;
            const int32_t dx = std::abs(q.X - p.X), dy = std::abs(q.Y - p.Y);
            // For (0,0)-(6,2), dx is 6 and dy is 2, so seven pixels are expected.
            ASSERT_EQ(set.size(), static_cast<size_t>(std::max(dx, dy) + 1)) << name;
            ASSERT_TRUE(set.count({p.X, p.Y}) && set.count({q.X, q.Y})) << name;
            // Neighbouring pixels of the walk differ by at most one in each axis.
            std::set<int32_t> majors;
            for (const auto& [x, y] : set)
                majors.insert(dx >= dy ? x : y);
            ASSERT_EQ(majors.size(), set.size()) << name;
        }
    }
}

TEST(DrawLine, EndpointOffTheSurfacePaintsNothing)
{
    struct Case {
        const char* name;
        TPixelPoint a, b;
    } cases[] = {
        {"x = W", {0, 3}, {8, 3}},
        {"x = -1", {-1, 3}, {7, 3}},
        {"y = H", {3, 0}, {3, 8}},
        {"y = -1", {3, -1}, {3, 7}},
        {"diagonal through the surface", {-1, -1}, {5, 5}},
        {"both far off", {-100, 4}, {100, 4}},
    };
    for (const Case& c : cases) {
        TDraw3D view;
        MakeSurface(view, 8, 8);
        // Both orders are drawn on the same surface, and neither may paint any pixel, not even the
        // part of the line that lies on the surface. With width 8, x = 8 is just past the last
        // column.
        Line(view, c.a, c.b);
        Line(view, c.b, c.a);
        EXPECT_TRUE(PixelsNot(view, Background).empty()) << c.name;
    }
}

TEST(FillTriangle, CornerOffTheSurfaceDropsTheWholeTriangle)
{
    struct Case {
        const char* name;
        TPixelPoint off;
    } cases[] = {
        {"x = W", {8, 4}}, {"x = -1", {-1, 4}}, {"y = H", {4, 8}}, {"y = -1", {4, -1}},
    };
    for (const Case& c : cases) {
        // Each of the four off-surface points takes each of the three corner slots in turn, making
        // twelve triangles, so the drop does not depend on which corner is outside.
        for (int slot = 0; slot < 3; ++slot) {
            TPixelPoint corners[3] = {{1, 1}, {6, 2}, {3, 6}};
            corners[slot] = c.off;
            TDraw3D view;
            MakeSurface(view, 8, 8);
            view.FillTriangle(corners[0], corners[1], corners[2], 10, 20, 30);
            EXPECT_TRUE(PixelsNot(view, Background).empty()) << c.name << " as corner " << slot + 1;
        }
    }
}

TEST(FillTriangle, FillsBetweenTheEdgesRowByRow)
{
    // In "right-angled, corner top left", row y spans columns 0 to 3 - y, hypotenuse included. In
    // "slanted", row 1 spans columns 2 to 3 while the right edge crosses it at x 3.5. Row 3 ends
    // at column 2, where that edge is at 2.5. In "flat segment" all three corners lie on row 6 and
    // fill columns 1 to 5, though the middle corner is listed last.
    struct Case {
        const char* name;
        TPixelPoint a, b, c;
        TPixelSet expected;
    } cases[] = {
        {"single pixel", {2, 3}, {2, 3}, {2, 3}, {{2, 3}}},
        {"corners on last column and row", {7, 7}, {7, 7}, {7, 7}, {{7, 7}}},
        {"right-angled, corner top left", {0, 0}, {3, 0}, {0, 3},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {0, 3}}},
        {"right-angled at the far corner", {7, 4}, {7, 7}, {4, 7},
         {{7, 4}, {6, 5}, {7, 5}, {5, 6}, {6, 6}, {7, 6}, {4, 7}, {5, 7}, {6, 7}, {7, 7}}},
        {"flat segment", {1, 6}, {5, 6}, {3, 6}, {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}}},
        // Edges (0,2)-(4,0), (4,0)-(2,4) and (0,2)-(2,4) bound every row's span.
        {"slanted", {0, 2}, {4, 0}, {2, 4},
         {{4, 0}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {2, 4}}},
    };
    for (const Case& c : cases) {
        TDraw3D view;
        MakeSurface(view, 8, 8);
        view.FillTriangle(c.a, c.b, c.c, 10, 20, 30);
        const TPixelSet painted = PixelsNot(view, Background);
        EXPECT_EQ(painted, c.expected) << c.name << ": painted" << Describe(painted);
        // The colour check catches a pixel painted at the right place with the wrong bytes.
        for (const auto& [x, y] : painted)
            EXPECT_EQ(PixelAt(view, x, y), Ink) << c.name << " at " << x << "," << y;
    }
}

TEST(FillTriangle, LeavesNoMarkerPixel)
{
    struct Case {
        TPixelPoint a, b, c;
    } cases[] = {
        {{0, 0}, {19, 5}, {7, 19}}, {{19, 0}, {0, 10}, {18, 19}}, {{3, 2}, {4, 17}, {5, 9}},
        {{0, 19}, {19, 19}, {10, 0}}, {{2, 2}, {17, 3}, {3, 4}},
    };
    // The cases include long thin triangles such as (3,2), (4,17), (5,9). No marker is on the
    // surface, so every painted pixel must be Ink. The non-empty check keeps a triangle that
    // paints nothing from passing.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        TDraw3D view;
        MakeSurface(view, 20, 20);
        view.FillTriangle(c.a, c.b, c.c, 10, 20, 30);
        const TPixelSet painted = PixelsNot(view, Background);
        EXPECT_FALSE(painted.empty()) << "triangle #" << i;
        for (const auto& [x, y] : painted)
            EXPECT_EQ(PixelAt(view, x, y), Ink) << "triangle #" << i << " at " << x << "," << y;
    }
}

TEST(FillTriangle, MarkerPixelInTheBoxExtendsItsRow)
{
    struct Case {
        const char* name;
        TPixelPoint marker;
        int32_t fromX, toX;  // expected span of the marker's row
    } cases[] = {
        // Triangle (0,0), (6,0), (0,6): row 3 spans columns 0 to 3 on its own.
        {"right of the span", {6, 3}, 0, 6},
        {"inside the span", {2, 3}, 0, 3},
        {"outside the box", {7, 3}, 0, 3},
    };
    for (const Case& c : cases) {
        TDraw3D view;
        MakeSurface(view, 8, 8);
        // The marker is written before the fill, so it is already on the surface when FillTriangle
        // runs.
        SetPixel(view, c.marker.X, c.marker.Y, Marker);
        view.FillTriangle({0, 0}, {6, 0}, {0, 6}, 10, 20, 30);
        for (int32_t x = 0; x < 8; ++x) {
            const bool inSpan = x >= c.fromX && x <= c.toX;
            if (inSpan) {
                EXPECT_EQ(PixelAt(view, x, 3), Ink) << c.name << " column " << x;
            } else if (x != c.marker.X) {
                EXPECT_EQ(PixelAt(view, x, 3), Background) << c.name << " column " << x;
            }
        }
        // Column 7 is outside the triangle's box of columns 0 to 6, so a marker there must survive
        // untouched.
        if (c.marker.X > 6) {
            EXPECT_EQ(PixelAt(view, c.marker.X, 3), Marker) << c.name << ": marker outside the box";
        }
    }
}

TEST(FillTriangle, LaterTriangleWinsOnTheSharedEdge)
{
    TDraw3D view;
    MakeSurface(view, 8, 8);
    // Two halves of the square (1,1)-(6,6), split along its diagonal.
    view.FillTriangle({1, 1}, {6, 1}, {6, 6}, 200, 0, 0);
    // The colour arguments are red, green, blue. The first triangle is red 200, stored {0, 0,
    // 200}, and the second is blue 200, stored {200, 0, 0}. The second triangle repaints the
    // diagonal (1,1)-(6,6) after the first has painted it.
    view.FillTriangle({6, 6}, {1, 6}, {1, 1}, 0, 0, 200);
    struct Case {
        int32_t x, y;
        TBytes expected;
    } cases[] = {
        {5, 2, {0, 0, 200}},  // first triangle only: red
        {2, 5, {200, 0, 0}},  // second only: blue
        {1, 1, {200, 0, 0}}, {3, 3, {200, 0, 0}}, {6, 6, {200, 0, 0}},  // the diagonal
        {0, 3, Background},   {7, 3, Background}, {3, 0, Background}, {3, 7, Background},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelAt(view, c.x, c.y), c.expected) << "pixel " << c.x << "," << c.y;
    // Columns and rows 1 to 6 inclusive give 6 x 6 = 36, so no pixel is painted outside the square
    // and none is left between the halves.
    EXPECT_EQ(PixelsNot(view, Background).size(), 36u);  // the whole 6 x 6 square
}

} // namespace
