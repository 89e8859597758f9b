// The frame round the surfaces: its round ticks and their labels, the box of
// the sampled quads, which edges lie behind, and what a palette adds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "pass/axesframe.h"
#include "pass/pass.h"

namespace {

TEST(AxesFrame, TicksAreRoundNumbers)
{
    struct Case {
        double low, high;
        std::vector<double> ticks;
    } const cases[] = {
        {0, 1, {0, 0.2, 0.4, 0.6, 0.8, 1}},
        {-1, 1, {-1, -0.5, 0, 0.5, 1}},
        {1, -1, {-1, -0.5, 0, 0.5, 1}},  // given high first
        {0, 10, {0, 2, 4, 6, 8, 10}},
        {0.13, 0.87, {0.2, 0.4, 0.6, 0.8}},
        {-3.7, 12, {0, 5, 10}},
        {-0.3, 0.3, {-0.3, -0.2, -0.1, 0, 0.1, 0.2, 0.3}},  // 7 > 6: see below
        {0, 6.28, {0, 2, 4, 6}},
        {1000, 1003, {1000, 1000.5, 1001, 1001.5, 1002, 1002.5, 1003}},
        {2.5, 2.5, {2.5}},  // a flat side: its one value
        {-1e-3, 1e-3, {-1e-3, -5e-4, 0, 5e-4, 1e-3}},
    };
    for (const Case& c : cases) {
        const std::vector<double> ticks = RoundTicks(c.low, c.high, 6);
        std::vector<double> expected = c.ticks;
        // Seven ticks a tenth apart are too many; a fifth apart, four remain.
        if (c.low == -0.3)
            expected = {-0.2, 0, 0.2};
        if (c.low == 1000)
            expected = {1000, 1001, 1002, 1003};
        ASSERT_EQ(ticks.size(), expected.size()) << c.low << " to " << c.high;
        for (size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i], expected[i], 1e-12) << c.low << " to " << c.high << ", tick " << i;
        EXPECT_LE(static_cast<int>(ticks.size()), 6) << c.low << " to " << c.high;
    }
}

TEST(AxesFrame, TickTextsHaveTheStepsDecimals)
{
    struct Case {
        double value, step;
        const char* text;
    } const cases[] = {
        {0.30000000000000004, 0.1, "0.3"}, {-0.5, 0.5, "-0.5"}, {10, 2, "10"},  {-1e-17, 0.2, "0.0"},
        {1000.5, 0.5, "1000.5"},           {0.0005, 0.0005, "0.0005"},          {2.5, 0, "2.5"},
        {-2, 1, "-2"},                     {0, 0.2, "0.0"},                     {6.2831853, 0, "6.283"},
        {-0.25, 0, "-0.25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TickText(c.value, c.step), c.text) << c.value << " by " << c.step;
}

TEST(AxesFrame, BoxHoldsEveryCorner)
{
    TQuad quads[2];
    quads[0].A = {-1, 2, 0};
    quads[0].B = {3, 0, 0};
    quads[0].C = {0, 0, -4};
    quads[0].D = {0, 0, 0};
    quads[1].A = {0, 5, 1};
    quads[1].B = quads[1].C = quads[1].D = {0, 0, 0};
    const std::optional<TBox> box = BoxOfQuads(quads);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Low.X, -1);
    EXPECT_EQ(box->Low.Y, 0);
    EXPECT_EQ(box->Low.Z, -4);
    EXPECT_EQ(box->High.X, 3);
    EXPECT_EQ(box->High.Y, 5);
    EXPECT_EQ(box->High.Z, 1);
    EXPECT_FALSE(BoxOfQuads({}));
    quads[1].B.Y = NAN;
    EXPECT_FALSE(BoxOfQuads(quads));
}

// A view set up as a pass sets it: the window, then the camera.
TDraw3D ViewFrom(double alpha, double beta, double distance)
{
    TDraw3D view;
    view.SetBitmapSize(ViewSide, ViewSide);
    view.SetWindow(-3, 3, -3, 3);
    view.SetupCentralProjection(view.Eye, alpha, beta, distance);
    return view;
}

bool SameLine(const TFrameLine& a, const TFrameLine& b)
{
    const auto same = [](const TPoint2D& p, const TPoint2D& q) {
        return std::abs(p.u - q.u) < 1e-9 && std::abs(p.v - q.v) < 1e-9;
    };
    return (same(a.From, b.From) && same(a.To, b.To)) || (same(a.From, b.To) && same(a.To, b.From));
}

// The edges behind are exactly those between two faces turned away from the
// eye, counted here from the eye's place against the box's faces.
TEST(AxesFrame, FarEdgesAreBetweenFacesTurnedAway)
{
    struct Case {
        double alpha, beta, distance;
        size_t far;
    } const cases[] = {
        {30, 25, 15, 3},   // above, beyond x and y: the three edges of the corner (-1, -1, -1)
        {30, 80, 5, 8},    // overhead, within x and y: the bottom's four and the four upright
        {30, 70, 5, 5},    // overhead and beyond x only: x's far face borders five
        {120, 25, 15, 3},  // beyond -x and y
        {30, -25, 15, 3},  // below
    };
    const TBox box{{-1, -1, -1}, {1, 1, 1}};
    for (const Case& c : cases) {
        const TDraw3D view = ViewFrom(c.alpha, c.beta, c.distance);
        const std::optional<TFrame> frame = MakeFrame(view, box, {}, "");
        ASSERT_TRUE(frame) << c.alpha << ", " << c.beta;
        EXPECT_EQ(frame->Far.size(), c.far) << c.alpha << ", " << c.beta;
        EXPECT_EQ(frame->Far.size() + frame->Near.size(), 12u) << c.alpha << ", " << c.beta;
        // The corner farthest from the eye is on every far edge when three are.
        if (c.far == 3) {
            TPoint3D corner;
            corner.X = view.Eye.X > 0 ? -1 : 1;
            corner.Y = view.Eye.Y > 0 ? -1 : 1;
            corner.Z = view.Eye.Z > 0 ? -1 : 1;
            const TCornerImage image = view.ImageOf(corner);
            const TPoint2D at{view.ScaleX * image.Plane.u + view.OffsetX + 0.5,
                              view.OffsetY - view.ScaleY * image.Plane.v + 0.5};
            for (const TFrameLine& line : frame->Far) {
                const bool touches = std::hypot(line.From.u - at.u, line.From.v - at.v) < 1e-6 ||
                                     std::hypot(line.To.u - at.u, line.To.v - at.v) < 1e-6;
                EXPECT_TRUE(touches) << c.alpha << ", " << c.beta;
            }
        }
        for (const TFrameLine& far : frame->Far)
            for (const TFrameLine& near : frame->Near)
                EXPECT_FALSE(SameLine(far, near)) << c.alpha << ", " << c.beta;
    }
}

std::multiset<std::string> Texts(const TFrame& frame, TFrameTextKind kind)
{
    std::multiset<std::string> texts;
    for (const TFrameLabel& label : frame.Labels)
        if (label.Kind == kind)
            texts.insert(label.Text);
    return texts;
}

// The tick labels of the box (-1, 0, 0) to (1, 2, 1): x and y by halves, z by fifths.
const std::multiset<std::string> AxisTicks = {"-1.0", "-0.5", "0.0", "0.5", "1.0",         // x
                                              "0.0",  "0.5",  "1.0", "1.5", "2.0",         // y
                                              "0.0",  "0.2",  "0.4", "0.6", "0.8", "1.0"};  // z

std::multiset<std::string> With(std::multiset<std::string> texts, std::initializer_list<const char*> more)
{
    texts.insert(more.begin(), more.end());
    return texts;
}

// Ticks on three edges with their numbers, the three names, the title when
// there is one, and the colour bar with its range only for a palette.
TEST(AxesFrame, LabelsAndColourBar)
{
    struct Case {
        TPaletteRange palette;
        std::string title;
        bool bar;
        std::multiset<std::string> names;
        std::multiset<std::string> ticks;
        std::multiset<std::string> titles;
    } const cases[] = {
        {{}, "", false, {"x", "y", "z"}, AxisTicks, {}},
        {{TColouring::Height, -0.25, 0.75}, "Plane", true, {"x", "y", "z", "z"}, With(AxisTicks, {"-0.25", "0.75"}),
         {"Plane"}},
        {{TColouring::R, 0, 6.2831853}, "", true, {"x", "y", "z", "r"}, With(AxisTicks, {"0", "6.283"}), {}},
    };
    const TBox box{{-1, 0, 0}, {1, 2, 1}};
    const TDraw3D view = ViewFrom(30, 25, 15);
    for (const Case& c : cases) {
        const std::optional<TFrame> frame = MakeFrame(view, box, c.palette, c.title);
        ASSERT_TRUE(frame) << c.title;
        EXPECT_EQ(frame->Bar.has_value(), c.bar) << ColouringName(c.palette.By);
        EXPECT_EQ(Texts(*frame, TFrameTextKind::Name), c.names) << ColouringName(c.palette.By);
        EXPECT_EQ(Texts(*frame, TFrameTextKind::Tick), c.ticks) << ColouringName(c.palette.By);
        EXPECT_EQ(Texts(*frame, TFrameTextKind::Title), c.titles) << ColouringName(c.palette.By);
        // A tick for each of the axes' numbers: 5 + 5 + 6.
        EXPECT_EQ(frame->Ticks.size(), 16u) << ColouringName(c.palette.By);
    }
}

// A corner behind the eye has no place in the picture: no frame.
TEST(AxesFrame, NoFrameForABoxAroundTheEye)
{
    const TDraw3D view = ViewFrom(30, 25, 2);
    EXPECT_FALSE(MakeFrame(view, {{-5, -5, -5}, {5, 5, 5}}, {}, ""));
}

// On a picture twice the size, everything twice as far and twice as large.
TEST(AxesFrame, ScaledFrameGrowsEverything)
{
    const TDraw3D view = ViewFrom(30, 25, 15);
    const std::optional<TFrame> frame = MakeFrame(view, {{-1, -1, -1}, {1, 1, 1}}, {TColouring::Height, 0, 1}, "t");
    ASSERT_TRUE(frame);
    const TFrame scaled = ScaledFrame(*frame, 2);
    EXPECT_EQ(scaled.Unit, 2 * frame->Unit);
    EXPECT_EQ(scaled.Near[0].To.u, 2 * frame->Near[0].To.u);
    EXPECT_EQ(scaled.Labels.back().At.v, 2 * frame->Labels.back().At.v);
    EXPECT_EQ(scaled.Bar->Height, 2 * frame->Bar->Height);
}

} // namespace
