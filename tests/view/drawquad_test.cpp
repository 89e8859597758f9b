#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/floatfault.h"
#include "view/draw3d.h"
#include "view/vector3d.h"

namespace {

// What drawing a quad leaves: the pixels, the triangles kept and the fault.
struct TDrawn {
    std::vector<uint8_t> Pixels;
    std::vector<TPaintedTriangle> Painted;
    std::optional<FloatFaultKind> Fault;
};

TDraw3D Camera(uint8_t mode)
{
    TDraw3D view;
    view.SetBitmapSize(41, 37);
    view.ClearBitmap(255, 255, 230);
    view.SetWindow(-1, 1, -1, 1);
    view.SetupCentralProjection(view.Eye, 30, 25, 15);
    view.ProjectionMode = mode;
    return view;
}

template <typename Draw>
TDrawn DrawWith(uint8_t mode, Draw draw)
{
    TDraw3D view = Camera(mode);
    TDrawn drawn;
    view.Painted = [&drawn](const TPaintedTriangle& t) { drawn.Painted.push_back(t); };
    try {
        draw(view);
    } catch (const FloatFault& fault) {
        drawn.Fault = fault.Kind;
    }
    drawn.Pixels.assign(view.Bits(), view.Bits() + view.Stride() * static_cast<size_t>(view.BitmapHeight()));
    return drawn;
}

bool SamePainted(const std::vector<TPaintedTriangle>& a, const std::vector<TPaintedTriangle>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
}

std::string FaultName(const std::optional<FloatFaultKind>& fault)
{
    return fault ? FaultText(*fault) : "no fault";
}

// Corners of every kind the walk may hand the painting: ordinary ones, and
// ones that fault at each step of the way to pixels, with different faults,
// so that any other order of the steps or the corners raises another fault.
std::vector<TPoint3D> CornerKinds(uint8_t mode)
{
    const TDraw3D view = Camera(mode);
    TPoint3D inPlane;  // far out in the picture plane: its column is no int32
    VecCross(view.PlaneNormal, TPoint3D{0, 0, 1e12}, inPlane);
    const double huge = DBL_MAX;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {
        {0.1, 0, 0},      {0, 0.7, 0},       {-0.2, 0.1, 0.5}, {0, 0, 0.6},
        view.Eye,          // central: division by zero in the projection
        {nan, 0, 0},       // invalid operation in the projection or the plane coordinates
        inPlane,           // invalid operation mapping it to a column
        {std::copysign(huge, view.AxisXU), std::copysign(huge, view.AxisYU), std::copysign(huge, view.AxisZU)},
    };
}

// Each corner taken to pixels once must change nothing: for every quad of
// four corners from the kinds above, DrawQuad3D leaves the pixels, the kept
// triangles and the fault of the two DrawTriangle3D calls it stands for.
TEST(DrawQuad3D, PaintsAndFaultsAsItsTwoTriangles)
{
    struct Case {
        const char* name;
        uint8_t mode;
    } cases[] = {
        {"central", CentralProjection},
        {"radial", RadialProjection},
        {"parallel", ParallelProjection},
    };
    for (const Case& c : cases) {
        const std::vector<TPoint3D> kinds = CornerKinds(c.mode);
        const size_t n = kinds.size();
        std::vector<std::string> faultsSeen;
        for (size_t code = 0; code < n * n * n * n; ++code) {
            const TPoint3D& a = kinds[code % n];
            const TPoint3D& b = kinds[code / n % n];
            const TPoint3D& p = kinds[code / n / n % n];
            const TPoint3D& d = kinds[code / n / n / n];
            const TDrawn expected = DrawWith(c.mode, [&](TDraw3D& view) {
                view.DrawTriangle3D(a, b, p, 10, 20, 30);
                view.DrawTriangle3D(p, d, a, 10, 20, 30);
            });
            const TDrawn drawn = DrawWith(c.mode, [&](TDraw3D& view) { view.DrawQuad3D(a, b, p, d, 10, 20, 30); });
            const std::string name = std::string(c.name) + ", corners " + std::to_string(code % n) + " "
                                     + std::to_string(code / n % n) + " " + std::to_string(code / n / n % n)
                                     + " " + std::to_string(code / n / n / n);
            ASSERT_EQ(FaultName(drawn.Fault), FaultName(expected.Fault)) << name;
            ASSERT_TRUE(drawn.Pixels == expected.Pixels) << name;
            ASSERT_TRUE(SamePainted(drawn.Painted, expected.Painted)) << name;
            const std::string fault = FaultName(expected.Fault) + (expected.Painted.empty() ? "" : " after painting");
            if (std::find(faultsSeen.begin(), faultsSeen.end(), fault) == faultsSeen.end())
                faultsSeen.push_back(fault);
        }
        // The kinds reach every fault, before and after the first triangle:
        // otherwise the table would not show a change of order.
        std::string seen;
        for (const std::string& fault : faultsSeen)
            seen += fault + "; ";
        EXPECT_GE(faultsSeen.size(), c.mode == ParallelProjection ? 5u : 6u) << c.name << ": " << seen;
    }
}

} // namespace
