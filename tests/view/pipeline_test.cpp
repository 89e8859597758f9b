#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/expectfault.h"
#include "pixels.h"
#include "platform/floatfault.h"
#include "view/draw3d.h"
#include "view/vector3d.h"

namespace {

constexpr double Tolerance = 1e-6;


// The view of the control panel's defaults: alpha 30, beta 25, distance 15.
void DefaultCamera(TDraw3D& view)
{
    view.SetupCentralProjection(view.Eye, 30, 25, 15);
}

TEST(Pipeline, CentralProjectionOfTheDefaultCamera)
{
    struct Case {
        const char* name;
        TPoint3D p;
        double t;  // 0 where the case does not pin it
        TPoint3D r;
        double u, v;
    } cases[] = {
        {"(1,0,0)", TPoint3D{1, 0, 0}, 1.055215, TPoint3D{0.405155, -0.375312, -0.350022}, -0.527607, -0.386207},
        {"origin", TPoint3D{0, 0, 0}, 1, TPoint3D{0, 0, 0}, 0, 0},
        {"(0,0,1)", TPoint3D{0, 0, 1}, 0, TPoint3D{-0.341324, -0.197063, 0.845207}, 0, 0.932583},
        {"(1,1,1)", TPoint3D{1, 1, 1}, 0, TPoint3D{-0.341201, 0.278274, 0.335297}, 0.411593, 0.369959},
    };
    TDraw3D view;
    DefaultCamera(view);
    for (const Case& c : cases) {
        TPoint3D r;
        view.ProjectCentral(c.p, r);
        EXPECT_NEAR(r.X, c.r.X, Tolerance) << c.name;
        EXPECT_NEAR(r.Y, c.r.Y, Tolerance) << c.name;
        EXPECT_NEAR(r.Z, c.r.Z, Tolerance) << c.name;
        if (c.t != 0) {
            const double t = (r.X - view.Eye.X) / (c.p.X - view.Eye.X);
            EXPECT_NEAR(t, c.t, Tolerance) << c.name;
        }
        EXPECT_NEAR(VecDot(view.PlaneNormal, r), 0, 1e-12) << c.name << " lies in the plane";
        TPoint2D s;
        view.PlaneCoords(r, s);
        EXPECT_NEAR(s.u, c.u, Tolerance) << c.name;
        EXPECT_NEAR(s.v, c.v, Tolerance) << c.name;
    }
}

TEST(Pipeline, PointsInThePicturePlaneStayPut)
{
    TDraw3D view;
    DefaultCamera(view);
    TPoint3D onPlane[3];
    // Cross products with the normal lie in the plane n . X = 0.
    VecCross(view.PlaneNormal, TPoint3D{1, 0, 0}, onPlane[0]);
    VecCross(view.PlaneNormal, TPoint3D{0, 2, 0}, onPlane[1]);
    VecCross(view.PlaneNormal, TPoint3D{-3, 1, 5}, onPlane[2]);
    for (int i = 0; i < 3; ++i) {
        TPoint3D r;
        view.ProjectCentral(onPlane[i], r);
        EXPECT_NEAR(r.X, onPlane[i].X, 1e-12) << "point " << i;
        EXPECT_NEAR(r.Y, onPlane[i].Y, 1e-12) << "point " << i;
        EXPECT_NEAR(r.Z, onPlane[i].Z, 1e-12) << "point " << i;
    }
}

TEST(Pipeline, RadialProjectionLandsAtDistance14FromTheEye)
{
    struct Case {
        const char* name;
        TPoint3D p;
        bool pinned;
        TPoint3D r;
    } cases[] = {
        {"origin", TPoint3D{0, 0, 0}, true, TPoint3D{0.784886, 0.453154, 0.422618}},
        {"(1,0,0)", TPoint3D{1, 0, 0}, true, TPoint3D{1.173096, 0.109213, 0.101854}},
        {"(0,0,1)", TPoint3D{0, 0, 1}, false, {}},
        {"beyond the eye", TPoint3D{30, 20, 10}, false, {}},
        {"(-2,3,-1)", TPoint3D{-2, 3, -1}, false, {}},
    };
    TDraw3D view;
    DefaultCamera(view);
    for (const Case& c : cases) {
        TPoint3D r, fromEye;
        view.ProjectRadial(c.p, r);
        VecSub(view.Eye, r, fromEye);
        EXPECT_NEAR(VecLength(fromEye), 14, 1e-12) << c.name;
        if (c.pinned) {
            EXPECT_NEAR(r.X, c.r.X, Tolerance) << c.name;
            EXPECT_NEAR(r.Y, c.r.Y, Tolerance) << c.name;
            EXPECT_NEAR(r.Z, c.r.Z, Tolerance) << c.name;
        }
    }
}

// The single-pixel triangle at (1,0,0) lands where the projection mode puts it.
TEST(Pipeline, ProjectionModeChoosesTheProjection)
{
    struct Case {
        uint8_t mode;
        int32_t column, row;
    } cases[] = {
        {ParallelProjection, 100, 273},  // unprojected: (AxisXU, AxisXV) = (-0.5, -0.365998)
        {1, 100, 273},
        {CentralProjection, 94, 277},   // central: (-0.527607, -0.386207)
        {RadialProjection, 102, 272},  // radial: (-0.491966, -0.360118)
        {4, 100, 273},  // unknown modes project nothing
        {255, 100, 273},
    };
    for (const Case& c : cases) {
        TDraw3D view;
        MakeSurface(view, 400, 400);
        view.SetWindow(-1, 1, -1, 1);
        DefaultCamera(view);
        view.ProjectionMode = c.mode;
        view.DrawTriangle3D(TPoint3D{1, 0, 0}, TPoint3D{1, 0, 0}, TPoint3D{1, 0, 0}, 1, 2, 3);
        const TPixelSet painted = PixelsNot(view, Background);
        EXPECT_EQ(painted, (TPixelSet{{c.column, c.row}})) << "mode " << int(c.mode) << ":"
                                                          << Describe(painted);
    }
}

TEST(Pipeline, ColourBytesAreStoredBlueGreenRed)
{
    TDraw3D view;
    MakeSurface(view, 50, 50);
    view.SetWindow(-1, 1, -1, 1);
    DefaultCamera(view);
    view.DrawTriangle3D(TPoint3D{0, 0, 0}, TPoint3D{0, 1, 0}, TPoint3D{0, 0, 1}, 143, 235, 255);
    // The origin maps to the centre pixel, a corner of the triangle.
    EXPECT_EQ(PixelAt(view, 25, 25), (TBytes{255, 235, 143}));
}

// A recorded triangle is the one painted: the same pixels as without the
// record, its corners the unrounded ones shifted to pixel centres (each within
// half a pixel of the painted corner's centre), and none kept when a corner
// off the surface drops the triangle.
TEST(Pipeline, PaintedTrianglesAreRecordedAsPainted)
{
    struct Case {
        const char* name;
        TPoint3D a, b, c;
        size_t recorded;
    } cases[] = {
        {"inside", TPoint3D{0, 0, 0}, TPoint3D{0, 0.7, 0}, TPoint3D{0, 0, 0.6}, 1},
        {"a corner off the surface", TPoint3D{0, 0, 0}, TPoint3D{0, 9, 0}, TPoint3D{0, 0, 0.6}, 0},
        {"a point", TPoint3D{0.2, 0.1, 0}, TPoint3D{0.2, 0.1, 0}, TPoint3D{0.2, 0.1, 0}, 1},
    };
    for (const Case& c : cases) {
        TDraw3D plain, recording;
        std::vector<TPaintedTriangle> painted;
        recording.Painted = [&painted](const TPaintedTriangle& t) { painted.push_back(t); };
        for (TDraw3D* view : {&plain, &recording}) {
            MakeSurface(*view, 61, 47);
            view->SetWindow(-1, 1, -1, 1);
            DefaultCamera(*view);
            view->ProjectionMode = CentralProjection;
            view->DrawTriangle3D(c.a, c.b, c.c, 10, 20, 30);
        }
        EXPECT_EQ(PixelsNot(recording, Background), PixelsNot(plain, Background)) << c.name;
        ASSERT_EQ(painted.size(), c.recorded) << c.name;
        if (c.recorded == 0)
            continue;
        const TPoint3D corners[3] = {c.a, c.b, c.c};
        TPoint2D s[3];
        plain.ProjectTriangle(corners, s);
        for (int i = 0; i < 3; ++i) {
            EXPECT_LE(std::fabs(painted[0].Corner[i].u - (plain.MapX(s[i].u) + 0.5)), 0.5) << c.name << " " << i;
            EXPECT_LE(std::fabs(painted[0].Corner[i].v - (plain.MapY(s[i].v) + 0.5)), 0.5) << c.name << " " << i;
        }
        EXPECT_EQ(painted[0].Red * 10000 + painted[0].Green * 100 + painted[0].Blue, 102030) << c.name;
    }
}

TEST(Pipeline, VertexWithoutAnImageFaultsAndDrawsNothing)
{
    struct Case {
        const char* name;
        double distance;
        uint8_t mode;
        bool vertexAtEye;  // otherwise the origin
        FloatFaultKind kind;
    } cases[] = {
        {"central, vertex at the eye", 15, CentralProjection, true, FloatFaultKind::DivisionByZero},
        {"central, eye at the origin, vertex in the plane", 0, CentralProjection, false,
         FloatFaultKind::InvalidOperation},
        {"radial, vertex at the eye", 15, RadialProjection, true, FloatFaultKind::DivisionByZero},
    };
    for (const Case& c : cases) {
        TDraw3D view;
        MakeSurface(view, 50, 50);
        view.SetWindow(-1, 1, -1, 1);
        view.SetupCentralProjection(view.Eye, 30, 25, c.distance);
        view.ProjectionMode = c.mode;
        const TPoint3D bad = c.vertexAtEye ? view.Eye : TPoint3D{0, 0, 0};
        ExpectFault(c.kind, [&] { view.DrawTriangle3D(TPoint3D{0.1, 0, 0}, TPoint3D{0, 0.1, 0}, bad, 1, 2, 3); },
                    c.name);
        EXPECT_TRUE(PixelsNot(view, Background).empty()) << c.name;
    }
}

TEST(Pipeline, EyeAtTheOriginCollapsesEverythingToTheOrigin)
{
    TDraw3D view;
    view.SetupCentralProjection(view.Eye, 30, 25, 0);
    const TPoint3D points[] = {TPoint3D{1, 0, 0}, TPoint3D{3, -2, 5}, TPoint3D{0, 0, 1}};
    for (const TPoint3D& p : points) {
        TPoint3D r;
        view.ProjectCentral(p, r);
        EXPECT_EQ(r.X, 0.0);
        EXPECT_EQ(r.Y, 0.0);
        EXPECT_EQ(r.Z, 0.0);
    }
}

// A hand-made scene on a 40 x 40 surface with the window -2..2 both ways, so a
// picture-plane point (a, b) lands on column 20 + 10a, row 20 - 10b. World
// points are built in the frame of the default camera: a along u, b along v,
// h towards the eye. From the eye at distance 15 a point at h = 5 appears
// 15 / (15 - 5) = 1.5 times as far from the centre.
TPoint3D At(double a, double b, double h = 0)
{
    const double al = 30 * std::numbers::pi / 180, be = 25 * std::numbers::pi / 180;
    const double u[3] = {-std::sin(al), std::cos(al), 0};
    const double v[3] = {-std::cos(al) * std::sin(be), -std::sin(al) * std::sin(be), std::cos(be)};
    const double n[3] = {std::cos(al) * std::cos(be), std::sin(al) * std::cos(be), std::sin(be)};
    return TPoint3D{a * u[0] + b * v[0] + h * n[0], a * u[1] + b * v[1] + h * n[1],
             a * u[2] + b * v[2] + h * n[2]};
}

TEST(Pipeline, SceneOfASquareAndATetrahedron)
{
    TDraw3D view;
    MakeSurface(view, 40, 40);
    view.SetWindow(-2, 2, -2, 2);
    DefaultCamera(view);

    // Square with corners at columns 5..15 and rows 25..35, drawn as a patch:
    // (A, B, C) in the front colour, then (C, D, A) in the back colour.
    const TPoint3D a = At(-1.5, -1.5), b = At(-0.5, -1.5), c = At(-0.5, -0.5), d = At(-1.5, -0.5);
    view.DrawTriangle3D(a, b, c, 143, 235, 255);
    view.DrawTriangle3D(c, d, a, 255, 188, 112);
    // Tetrahedron: base (25,15), (35,15), (30,5) in the plane; apex at (0.6, 0.6)
    // lifted by 5, which shows at (0.9, 0.9), pixel (29, 11). Base first, then
    // the three sides.
    const TPoint3D p1 = At(0.5, 0.5), p2 = At(1.5, 0.5), p3 = At(1.0, 1.5), top = At(0.6, 0.6, 5);
    view.DrawTriangle3D(p1, p2, p3, 100, 100, 100);
    view.DrawTriangle3D(p1, p2, top, 200, 0, 0);
    view.DrawTriangle3D(p2, p3, top, 0, 200, 0);
    view.DrawTriangle3D(p3, p1, top, 0, 0, 200);

    constexpr TBytes Front = {255, 235, 143}, Back = {112, 188, 255};
    constexpr TBytes Side1 = {0, 0, 200}, Side2 = {0, 200, 0}, Side3 = {200, 0, 0};
    struct Case {
        const char* name;
        int32_t x, y;
        TBytes expected;
    } cases[] = {
        {"first half of the square", 14, 34, Front},
        {"corner B", 15, 35, Front},
        {"second half of the square", 6, 26, Back},
        {"corner D", 5, 25, Back},
        {"shared diagonal goes to the later triangle", 10, 30, Back},
        {"left of the square", 4, 30, Background},
        {"right of the square", 16, 30, Background},
        {"above the square", 10, 24, Background},
        {"below the square", 10, 36, Background},
        {"side 1", 30, 14, Side1},
        {"side 2", 31, 10, Side2},
        {"side 3", 28, 10, Side3},
        {"apex belongs to the last side", 29, 11, Side3},
        {"right of the base", 36, 15, Background},
        {"above the top corner", 30, 4, Background},
        {"left of the base", 24, 15, Background},
        {"centre of the picture", 20, 20, Background},
    };
    for (const Case& k : cases)
        EXPECT_EQ(PixelAt(view, k.x, k.y), k.expected) << k.name << " (" << k.x << "," << k.y << ")";

    // The square covers its 11 x 11 box and nothing else of its corner.
    int32_t inSquare = 0;
    for (const auto& [x, y] : PixelsNot(view, Background))
        inSquare += x <= 16 && y >= 24;
    EXPECT_EQ(inSquare, 121);
}

} // namespace
