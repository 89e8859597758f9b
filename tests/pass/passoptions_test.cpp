#include <gtest/gtest.h>

#include <algorithm>

#include "pass/pass.h"
#include "pass/quadstore.h"
#include "pass/recordinghost.h"
#include "support/surface_fixture.h"

namespace {

using parasurf::Plocha;

struct TSurfaceCase {
    const char* name;
    TPanelTexts panel;
};

TPanelTexts Surface(const char* x, const char* y, const char* z, const char* r2, const char* s1,
                    const char* s2, const char* window)
{
    TPanelTexts panel;
    panel.EditRovX = x;
    panel.EditRovY = y;
    panel.EditRovZ = z;
    panel.EditR1 = "0";
    panel.EditR2 = r2;
    panel.EditS1 = s1;
    panel.EditS2 = s2;
    panel.EditX1 = std::string("-") + window;
    panel.EditX2 = window;
    panel.EditY1 = std::string("-") + window;
    panel.EditY2 = window;
    return panel;
}

int32_t Render(TDraw3D& view, const TPanelTexts& panel, THiddenSurfaces hidden)
{
    TRecordingHost host;
    view.SetBitmapSize(500, 500);
    TPassOptions options;
    options.Hidden = hidden;
    const int32_t quads = Plocha(view, panel, host, options);
    EXPECT_TRUE(host.Errors.empty());
    return quads;
}

// The four sides of every stored quad, rasterised as the fill rasterises its
// edges, in the colour (1, 1, 1) on black.
TDraw3D QuadEdges(const TDraw3D& view, int32_t quads)
{
    TDraw3D edges;
    edges.SetBitmapSize(view.BitmapWidth(), view.BitmapHeight());
    auto pixel = [&view](const TPoint3D& p) {
        TPoint3D q;
        TPoint2D s;
        view.ProjectCentral(p, q);
        view.PlaneCoords(q, s);
        return TPixelPoint{view.MapX(s.u), view.MapY(s.v)};
    };
    for (int32_t i = 0; i < quads; ++i) {
        const TQuad& quad = QuadStore[i];
        const TPixelPoint a = pixel(quad.A), b = pixel(quad.B), c = pixel(quad.C), d = pixel(quad.D);
        edges.DrawLine(a, b, 1, 1, 1);
        edges.DrawLine(b, c, 1, 1, 1);
        edges.DrawLine(c, d, 1, 1, 1);
        edges.DrawLine(d, a, 1, 1, 1);
    }
    return edges;
}

// On surfaces that do not pass through themselves and that the sort puts in
// the right order, the painter already shows the nearest quad in the inside
// of every quad. The two modes can only disagree where quads meet: the fill
// covers its edges and rounds its corners to pixels, so neighbouring quads
// overlap by up to a pixel along their common sides, where the painter gives
// the pixel to the one painted last and the exact mode to the one nearer at
// the pixel's centre. So every differing pixel lies on a quad's side.
TEST(ExactHiddenSurfaces, DiffersFromThePainterOnlyOnQuadSidesWhereTheSortIsRight)
{
    // Each row of quads ends where it starts: the 21 quads of a row reach
    // 21/20 of the s range, so the ranges are 20/21 of a turn and of a half
    // turn. A longer range would lay quads over quads, which no sort gets right.
    const TSurfaceCase cases[] = {
        {"sphere", Surface("cos(r)*cos(s)", "sin(r)*cos(s)", "sin(s)", "6.28", "-1.5708", "1.4212", "1.7")},
        {"torus", Surface("(2+0.7*cos(s))*cos(r)", "(2+0.7*cos(s))*sin(r)", "0.7*sin(s)", "6.28", "0",
                          "5.983", "3.2")},
    };
    for (const TSurfaceCase& c : cases) {
        TDraw3D painter, exact;
        Render(painter, c.panel, THiddenSurfaces::Painter);
        const int32_t quads = Render(exact, c.panel, THiddenSurfaces::Exact);
        const TDraw3D edges = QuadEdges(exact, quads);
        int differing = 0, offEdges = 0;
        for (int32_t y = 0; y < 500; ++y)
            for (int32_t x = 0; x < 500; ++x) {
                if (std::equal(painter.ScanLine(y) + 3 * x, painter.ScanLine(y) + 3 * x + 3, exact.ScanLine(y) + 3 * x))
                    continue;
                ++differing;
                if (edges.ScanLine(y)[3 * x] == 0) {
                    ++offEdges;
                    ADD_FAILURE() << c.name << ": pixel " << x << "," << y << " differs off every quad side";
                }
            }
        EXPECT_EQ(offEdges, 0) << c.name << " (" << differing << " pixels differ)";
        EXPECT_EQ(CountPixels(exact, 255, 255, 230), CountPixels(painter, 255, 255, 230)) << c.name;
        EXPECT_EQ(CountPixels(exact, 254, 254, 254), 0) << c.name;
    }
}

// The default options are the plain pass; the exact option reaches the pass.
TEST(ExactHiddenSurfaces, DefaultOptionsPaintThePinnedPicture)
{
    TDraw3D view;
    Render(view, TPanelTexts{}, TPassOptions{}.Hidden);
    EXPECT_EQ(SurfaceHash(view), DefaultPictureHash);
    Render(view, TPanelTexts{}, THiddenSurfaces::Exact);
    EXPECT_NE(SurfaceHash(view), DefaultPictureHash);
}

} // namespace
