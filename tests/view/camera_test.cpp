/*
 * Checks how SetupCentralProjection places the eye, the picture-plane normal and the picture
 * coordinates (u, v) of the three world axes, given a horizontal angle alpha, a vertical angle
 * beta and a distance, all angles in degrees. Axis images are compared against fixed six-decimal
 * values and against the analytic picture frame over many angles. Angles past 90 and negative ones
 * check the quadrant correction. A zero angle must raise a division-by-zero fault.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "support/expectfault.h"
#include "platform/floatfault.h"
#include "view/draw3d.h"

namespace {

// Expected values are written to six decimals, so they are matched within 1e-6.
constexpr double Tolerance = 1e-6;

// The six axis images, gathered so that one call compares them all and names each one that fails.
struct TAxes {
    double XU, XV, YU, YV, ZU, ZV;
};

TAxes AxesOf(const TDraw3D& view)
{
    return {view.AxisXU, view.AxisXV, view.AxisYU, view.AxisYV, view.AxisZU, view.AxisZV};
}

void ExpectAxes(const TAxes& got, const TAxes& want, const std::string& name)
{
    EXPECT_NEAR(got.XU, want.XU, Tolerance) << name << " AxisXU";
    EXPECT_NEAR(got.XV, want.XV, Tolerance) << name << " AxisXV";
    EXPECT_NEAR(got.YU, want.YU, Tolerance) << name << " AxisYU";
    EXPECT_NEAR(got.YV, want.YV, Tolerance) << name << " AxisYV";
    EXPECT_NEAR(got.ZU, want.ZU, Tolerance) << name << " AxisZU";
    EXPECT_NEAR(got.ZV, want.ZV, Tolerance) << name << " AxisZV";
}

// For alpha 30 and beta 25 the normal is (cos a cos b, sin a cos b, sin b), e.g. 0.866025 *
// 0.906308 = 0.784886. The eye is 15 times the normal, e.g. 15 * 0.784886 = 11.773284. W is set to
// 5 first and still reads 5 afterwards, so the setup leaves W alone.
TEST(Camera, DefaultViewPlacesEyePlaneAndAxes)
{
    TDraw3D view;
    view.Eye.W = 5;
    view.SetupCentralProjection(view.Eye, 30, 25, 15);
    EXPECT_EQ(view.ProjectionMode, CentralProjection);
    EXPECT_NEAR(view.Eye.X, 11.773284, Tolerance);
    EXPECT_NEAR(view.Eye.Y, 6.797308, Tolerance);
    EXPECT_NEAR(view.Eye.Z, 6.339274, Tolerance);
    EXPECT_EQ(view.Eye.W, 5);
    EXPECT_NEAR(view.PlaneNormal.X, 0.784886, Tolerance);
    EXPECT_NEAR(view.PlaneNormal.Y, 0.453154, Tolerance);
    EXPECT_NEAR(view.PlaneNormal.Z, 0.422618, Tolerance);
    ExpectAxes(AxesOf(view), {-0.5, -0.365998, 0.866025, -0.211309, 0, 0.906308}, "alpha 30");
    // Compared exactly, not within tolerance: the z axis has no horizontal image at all.
    EXPECT_EQ(view.AxisZU, 0.0);
}

TEST(Camera, QuadrantCorrectionOfTheAxisImages)
{
    constexpr double Zv = 0.906308;  // cos 25, whatever the horizontal angle
    struct Case {
        double alpha;
        TAxes expected;
    } cases[] = {
        {120, {-0.866025, 0.211309, -0.5, -0.365998, 0, Zv}},  // one quarter turn
        {180, {0, 0.422618, -1, 0, 0, Zv}},                    // reduced to exactly 90
        {270, {1, 0, 0, 0.422618, 0, Zv}},                     // the negation branch
        {300, {0.866025, -0.211309, 0.5, 0.365998, 0, Zv}},    // reduced to 120, negated
        {-30, {-0.5, -0.365998, 0.866025, -0.211309, 0, Zv}},  // same images as 30
        {390, {0.5, -0.365998, 0.866025, 0.211309, 0, Zv}},    // base of 210, negated
    };
    // Each case starts from a fresh view and a default eye, since the images depend only on the
    // angles.
    for (const Case& c : cases) {
        TDraw3D view;
        TPoint3D eye;
        view.SetupCentralProjection(eye, c.alpha, 25, 15);
        ExpectAxes(AxesOf(view), c.expected, "alpha " + std::to_string(c.alpha));
    }
}

// Over its working range the construction yields the world axes seen in the
// frame u = (-sin a, cos a, 0), v = (-cos a sin b, -sin a sin b, cos b),
// including the angles where a cosine in the construction is +-1.
TEST(Camera, AxisImagesMatchThePictureFrame)
{
    // Around 90, 180, 270 and 360 a sine or cosine is 0 or +-1. Angle 0 is left out because it
    // faults, as the last test shows.
    const double alphas[] = {0.5, 30, 45, 89, 90, 91, 135, 179, 180, 181, 225, 269, 270, 271, 315, 359, 360};
    const double betas[] = {1, 25, 45, 60, 89, 91, 120, 150, 179};
    for (double a : alphas) {
        for (double b : betas) {
            TDraw3D view;
            TPoint3D eye;
            view.SetupCentralProjection(eye, a, b, 10);
            const double ar = a * std::numbers::pi / 180, br = b * std::numbers::pi / 180;
            // Laid out as TAxes: XU, XV, YU, YV, ZU, ZV. For alpha 30 and beta 25 this gives XU =
            // -0.5 and XV = -0.866025 * 0.422618 = -0.365998.
            const TAxes frame = {-std::sin(ar), -std::cos(ar) * std::sin(br),
                                 std::cos(ar),  -std::sin(ar) * std::sin(br),
                                 0,             std::cos(br)};
            ExpectAxes(AxesOf(view), frame,
                       "alpha " + std::to_string(a) + " beta " + std::to_string(b));
        }
    }
}

// Negative alpha mirrors Y of the eye and the normal. A negative distance puts the eye on the far
// side of the origin, while the normal keeps its sign.
TEST(Camera, EyeFollowsSignedAngleAndDistance)
{
    struct Case {
        const char* name;
        double alpha, distance;
        TPoint3D eye, normal;
    } cases[] = {
        {"alpha -30", -30, 15, {11.773284, -6.797308, 6.339274, 0}, {0.784886, -0.453154, 0.422618, 0}},
        {"negative distance", 30, -15, {-11.773284, -6.797308, -6.339274, 0},
         {0.784886, 0.453154, 0.422618, 0}},
    };
    for (const Case& c : cases) {
        TDraw3D view;
        view.SetupCentralProjection(view.Eye, c.alpha, 25, c.distance);
        EXPECT_NEAR(view.Eye.X, c.eye.X, Tolerance) << c.name;
        EXPECT_NEAR(view.Eye.Y, c.eye.Y, Tolerance) << c.name;
        EXPECT_NEAR(view.Eye.Z, c.eye.Z, Tolerance) << c.name;
        EXPECT_NEAR(view.PlaneNormal.X, c.normal.X, Tolerance) << c.name;
        EXPECT_NEAR(view.PlaneNormal.Y, c.normal.Y, Tolerance) << c.name;
        EXPECT_NEAR(view.PlaneNormal.Z, c.normal.Z, Tolerance) << c.name;
        // The axis images do not depend on the distance or the sign of alpha.
        ExpectAxes(AxesOf(view), {-0.5, -0.365998, 0.866025, -0.211309, 0, 0.906308}, c.name);
    }
}

TEST(Camera, ZeroAngleIsADivisionByZero)
{
    struct Case {
        const char* name;
        double alpha, beta;
        bool faults;
    } cases[] = {
        {"horizontal 0", 0, 25, true},
        {"vertical 0", 30, 0, true},
        {"horizontal 0.5", 0.5, 25, false},
        {"vertical 0.5", 30, 0.5, false},
        {"horizontal 90", 90, 25, false},
        {"vertical 180", 30, 180, false},
    };
    for (const Case& c : cases) {
        TDraw3D view;
        TPoint3D eye;
        const auto setup = [&] { view.SetupCentralProjection(eye, c.alpha, c.beta, 15); };
        // A faulting setup has no result to check, so only the fault kind is verified.
        if (c.faults) {
            ExpectFault(FloatFaultKind::DivisionByZero, setup, c.name);
            continue;
        }
        setup();
        // Half a degree, or 90 and 180, still leave finite axis images.
        EXPECT_TRUE(std::isfinite(view.AxisXU) && std::isfinite(view.AxisYV)) << c.name;
    }
}

} // namespace
