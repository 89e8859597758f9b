#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pixels.h"
#include "view/depthbuffer.h"
#include "view/draw3d.h"

namespace {

constexpr TBytes Marker = {254, 254, 254};

// A corner at a pixel with the given reciprocal depth.
TDepthCorner Corner(int32_t x, int32_t y, double inverseDepth)
{
    TDepthCorner c;
    c.Pixel = {x, y};
    c.Column = x;
    c.Row = y;
    c.InverseDepth = inverseDepth;
    return c;
}

// Small pseudo-random numbers, the same on every run.
struct TLcg {
    uint32_t State = 12345;
    int32_t Next(int32_t below)
    {
        State = State * 1103515245u + 12345u;
        return static_cast<int32_t>((State >> 16) % static_cast<uint32_t>(below));
    }
};

// With nothing in the buffer the depth test always passes, so what is left is
// the coverage: random triangles (some with a corner just off the surface,
// some with a marker pixel already in their box) must paint exactly what
// FillTriangle paints.
TEST(FillTriangleDepth, CoversExactlyThePixelsOfFillTriangle)
{
    constexpr int32_t W = 12, H = 10;
    TLcg random;
    for (int trial = 0; trial < 3000; ++trial) {
        TDepthCorner c[3];
        for (TDepthCorner& corner : c)
            corner = Corner(random.Next(W + 2) - 1, random.Next(H + 2) - 1, 0.1 + random.Next(10) * 0.01);
        TDraw3D plain, tested;
        MakeSurface(plain, W, H);
        MakeSurface(tested, W, H);
        if (trial % 3 == 0) {
            const int32_t x = random.Next(W), y = random.Next(H);
            SetPixel(plain, x, y, Marker);
            SetPixel(tested, x, y, Marker);
        }
        TDepthBuffer depth;
        depth.Reset(W, H);
        plain.FillTriangle(c[0].Pixel, c[1].Pixel, c[2].Pixel, 10, 20, 30);
        FillTriangleDepth(tested, depth, c, 10, 20, 30);
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x)
                ASSERT_EQ(PixelAt(tested, x, y), PixelAt(plain, x, y))
                    << "trial " << trial << " at " << x << "," << y << ": corners (" << c[0].Pixel.X
                    << "," << c[0].Pixel.Y << ") (" << c[1].Pixel.X << "," << c[1].Pixel.Y << ") ("
                    << c[2].Pixel.X << "," << c[2].Pixel.Y << ")";
    }
}

struct TFlatTriangle {
    TDepthCorner Corners[3];
    TBytes Color;  // blue, green, red
};

struct TProbe {
    int32_t X, Y;
    TBytes Expected;
};

// Every order of the triangles gives the same surface, and the probes show
// the nearest triangle, or on a tie in depth the greater colour.
TEST(FillTriangleDepth, NearestWinsWhateverTheOrder)
{
    constexpr TBytes Red = {0, 0, 200}, Green = {0, 200, 0}, Blue = {200, 0, 0};
    constexpr TBytes Blue2 = {201, 0, 0};
    struct Case {
        const char* name;
        std::vector<TFlatTriangle> triangles;
        std::vector<TProbe> probes;
    } cases[] = {
        {"a near triangle inside a far one, edges included",
         {{{Corner(0, 0, 0.1), Corner(19, 0, 0.1), Corner(0, 19, 0.1)}, Red},
          {{Corner(3, 3, 0.5), Corner(9, 3, 0.5), Corner(3, 9, 0.5)}, Green}},
         {{3, 3, Green}, {9, 3, Green}, {5, 5, Green}, {3, 9, Green}, {12, 2, Red}, {2, 12, Red}}},
        {"two triangles crossing in depth",
         {{{Corner(0, 0, 0.2), Corner(19, 0, 0.4), Corner(0, 19, 0.2)}, Red},
          {{Corner(0, 0, 0.4), Corner(19, 0, 0.2), Corner(0, 19, 0.4)}, Green}},
         {{2, 5, Green}, {7, 5, Green}, {12, 5, Red}, {16, 1, Red}}},
        {"a tie in depth goes to the greater colour",
         {{{Corner(0, 0, 0.3), Corner(15, 0, 0.3), Corner(0, 15, 0.3)}, Blue},
          {{Corner(2, 2, 0.3), Corner(19, 2, 0.3), Corner(2, 19, 0.3)}, Blue2},
          {{Corner(4, 4, 0.1), Corner(19, 19, 0.1), Corner(4, 19, 0.1)}, Red}},
         {{5, 5, Blue2}, {3, 3, Blue2}, {1, 1, Blue}, {6, 10, Blue2}, {8, 18, Red}}},
    };
    for (const Case& c : cases) {
        std::vector<size_t> order(c.triangles.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        TDraw3D first;
        do {
            TDraw3D view;
            MakeSurface(view, 20, 20);
            TDepthBuffer depth;
            depth.Reset(20, 20);
            std::string name = std::string(c.name) + ", order";
            for (size_t i : order) {
                const TFlatTriangle& t = c.triangles[i];
                FillTriangleDepth(view, depth, t.Corners, t.Color[2], t.Color[1], t.Color[0]);
                name += " " + std::to_string(i);
            }
            for (const TProbe& probe : c.probes)
                EXPECT_EQ(PixelAt(view, probe.X, probe.Y), probe.Expected)
                    << name << " at " << probe.X << "," << probe.Y;
            EXPECT_TRUE(PixelsNot(view, Marker).size() == 400u) << name << ": a marker pixel is left";
            if (first.BitmapWidth() == 0)
                first = view;
            else
                EXPECT_TRUE(std::equal(view.Bits(), view.Bits() + 20 * view.Stride(), first.Bits()))
                    << name << " differs from the first order";
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

TEST(FillTriangleDepth, CornerBehindTheEyeDropsTheTriangle)
{
    TDraw3D view;
    MakeSurface(view, 10, 10);
    TDepthBuffer depth;
    depth.Reset(10, 10);
    const TDepthCorner c[3] = {Corner(0, 0, 0.5), Corner(9, 0, -0.5), Corner(0, 9, 0.5)};
    FillTriangleDepth(view, depth, c, 10, 20, 30);
    EXPECT_TRUE(PixelsNot(view, Background).empty());
}

// Two square quads crossing along the y axis, painted as the pass paints
// them: planes z = 0.6 x and z = -0.6 x, seen from close by so that the
// perspective is strong. Depth interpolated linearly in the picture instead
// of its reciprocal would move the crossing off the projected axis.
class CrossingQuads : public testing::Test {
protected:
    static constexpr int32_t Size = 300;
    static constexpr TBytes ColorOfRising = {200, 0, 0};   // z = 0.6 x, blue
    static constexpr TBytes ColorOfFalling = {0, 200, 0};  // z = -0.6 x, green

    void SetUp() override
    {
        MakeSurface(View, Size, Size);
        View.SetWindow(-3, 3, -3, 3);
        View.SetupCentralProjection(View.Eye, 30, 60, 4);
    }

    // Corners A, B, C, D of each quad; the pass paints (A, B, C), (C, D, A).
    struct TQuadCorners {
        TPoint3D A, B, C, D;
        TBytes Color;
    };
    static constexpr double Slope = 0.6;
    TQuadCorners Rising{TPoint3D{-1, -1, -Slope}, TPoint3D{-1, 1, -Slope}, TPoint3D{1, 1, Slope},
                        TPoint3D{1, -1, Slope}, ColorOfRising};
    TQuadCorners Falling{TPoint3D{-1, -1, Slope}, TPoint3D{-1, 1, Slope}, TPoint3D{1, 1, -Slope},
                         TPoint3D{1, -1, -Slope}, ColorOfFalling};

    // Far to near by the squared distance of A from the eye, like the pass.
    std::vector<TQuadCorners> FarToNear() const
    {
        auto distance = [this](const TPoint3D& p) {
            return std::pow(p.X - View.Eye.X, 2) + std::pow(p.Y - View.Eye.Y, 2) + std::pow(p.Z - View.Eye.Z, 2);
        };
        std::vector<TQuadCorners> quads = {Rising, Falling};
        std::sort(quads.begin(), quads.end(),
                  [&](const TQuadCorners& a, const TQuadCorners& b) { return distance(a.A) > distance(b.A); });
        return quads;
    }

    // Where a point lands in the picture, before rounding to a pixel.
    void Picture(TPoint3D p, double& column, double& row) const
    {
        TPoint3D q;
        TPoint2D s;
        View.ProjectCentral(p, q);
        View.PlaneCoords(q, s);
        column = View.ScaleX * s.u + View.OffsetX;
        row = View.OffsetY - View.ScaleY * s.v;
    }

    // Pixels a few pixels to either side of the projected crossing, and the
    // colour the nearer plane has there: the rising plane is in front where
    // x > 0, which is the side the point (0.3, y, 0) projects to.
    std::vector<TProbe> Probes() const
    {
        std::vector<TProbe> probes;
        for (double y : {-0.7, -0.3, 0.0, 0.3, 0.7}) {
            double x0, y0, x1, y1, xs, ys;
            Picture(TPoint3D{0, y, 0}, x0, y0);
            Picture(TPoint3D{0, y + 0.01, 0}, x1, y1);
            Picture(TPoint3D{0.3, y, 0}, xs, ys);
            const double length = std::hypot(x1 - x0, y1 - y0);
            const double nx = -(y1 - y0) / length, ny = (x1 - x0) / length;
            const bool plusIsPositiveX = (xs - x0) * nx + (ys - y0) * ny > 0;
            for (double offset : {-4.0, -2.0, 2.0, 4.0}) {
                const bool positiveX = (offset > 0) == plusIsPositiveX;
                probes.push_back({static_cast<int32_t>(std::lround(x0 + offset * nx)),
                                  static_cast<int32_t>(std::lround(y0 + offset * ny)),
                                  positiveX ? ColorOfRising : ColorOfFalling});
            }
        }
        return probes;
    }

    TDraw3D View;
};

TEST_F(CrossingQuads, ExactModeShowsTheCrossingWhereItIs)
{
    TDepthBuffer depth;
    depth.Reset(Size, Size);
    for (const TQuadCorners& q : FarToNear()) {
        DrawTriangle3DDepth(View, depth, q.A, q.B, q.C, q.Color[2], q.Color[1], q.Color[0]);
        DrawTriangle3DDepth(View, depth, q.C, q.D, q.A, q.Color[2], q.Color[1], q.Color[0]);
    }
    for (const TProbe& probe : Probes())
        EXPECT_EQ(PixelAt(View, probe.X, probe.Y), probe.Expected) << "at " << probe.X << "," << probe.Y;
}

TEST_F(CrossingQuads, PainterModeHidesOneSideOfTheCrossing)
{
    for (const TQuadCorners& q : FarToNear()) {
        View.DrawTriangle3D(q.A, q.B, q.C, q.Color[2], q.Color[1], q.Color[0]);
        View.DrawTriangle3D(q.C, q.D, q.A, q.Color[2], q.Color[1], q.Color[0]);
    }
    int wrong = 0;
    const std::vector<TProbe> probes = Probes();
    for (const TProbe& probe : probes)
        wrong += PixelAt(View, probe.X, probe.Y) != probe.Expected;
    // The quad painted last covers the whole crossing: half the probes.
    EXPECT_EQ(wrong, static_cast<int>(probes.size() / 2));
}

} // namespace
