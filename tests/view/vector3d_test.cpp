/*
 * Checks the vector helpers on TPoint3D values. ExpectPoint compares each result component by
 * component. Each output is seeded with a fourth component W to show that only X, Y and Z are
 * written.
 */
#include <gtest/gtest.h>

#include "view/vector3d.h"

namespace {


// The default tolerance of 0 makes EXPECT_NEAR demand exact equality.
void ExpectPoint(const TPoint3D& got, const TPoint3D& want, const char* name, double tolerance = 0)
{
    EXPECT_NEAR(got.X, want.X, tolerance) << name << " X";
    EXPECT_NEAR(got.Y, want.Y, tolerance) << name << " Y";
    EXPECT_NEAR(got.Z, want.Z, tolerance) << name << " Z";
}

TEST(Vector3D, SubAndCross)
{
    struct Case {
        const char* name;
        // Sub is b minus a, so (4,6,8) - (1,2,3) = (3,4,5). Cross is a x b; for the first case
        // that is (2*8 - 3*6, 3*4 - 1*8, 1*6 - 2*4) = (-2, 4, -2).
        TPoint3D a, b, sub, cross;
    } cases[] = {
        {"(1,2,3) and (4,6,8)", TPoint3D{1, 2, 3}, TPoint3D{4, 6, 8}, TPoint3D{3, 4, 5}, TPoint3D{-2, 4, -2}},
        {"x cross y", TPoint3D{1, 0, 0}, TPoint3D{0, 1, 0}, TPoint3D{-1, 1, 0}, TPoint3D{0, 0, 1}},
        {"y cross x", TPoint3D{0, 1, 0}, TPoint3D{1, 0, 0}, TPoint3D{1, -1, 0}, TPoint3D{0, 0, -1}},
        {"z cross x", TPoint3D{0, 0, 2}, TPoint3D{3, 0, 0}, TPoint3D{3, 0, -2}, TPoint3D{0, 6, 0}},
    };
    for (const Case& c : cases) {
        // The output starts with a W that must survive: only X, Y, Z are written.
        TPoint3D r = TPoint3D{9, 9, 9, 42};
        VecSub(c.a, c.b, r);
        ExpectPoint(r, c.sub, c.name);
        EXPECT_EQ(r.W, 42) << c.name;
        VecCross(c.a, c.b, r);
        ExpectPoint(r, c.cross, c.name);
        EXPECT_EQ(r.W, 42) << c.name;
    }
}

TEST(Vector3D, OutputMayBeAnInput)
{
    TPoint3D a = TPoint3D{1, 2, 3}, b = TPoint3D{4, 6, 8};
    VecSub(a, b, a);
    ExpectPoint(a, TPoint3D{3, 4, 5}, "sub into a");
    TPoint3D x = TPoint3D{1, 0, 0}, y = TPoint3D{0, 1, 0};
    // The output is also the second input, so the expected (0, 0, 1) comes out only if no
    // component of y is overwritten while still needed.
    VecCross(x, y, y);
    ExpectPoint(y, TPoint3D{0, 0, 1}, "cross into b");
}

TEST(Vector3D, DotLengthAndCos)
{
    struct Case {
        const char* name;
        TPoint3D a, b;
        // VecCos gives 0 when either vector is shorter than 1e-25, while a length of exactly 1e-25
        // still yields -1 for opposite directions. The 3-4-5 case gives 9 / (5 x 3) = 0.6.
        double dot, lengthA, cos;
    } cases[] = {
        {"opposite", TPoint3D{1, 0, 0}, TPoint3D{-2, 0, 0}, -2, 1, -1},
        {"right angle", TPoint3D{0, 3, 0}, TPoint3D{0, 0, 5}, 0, 3, 0},
        {"3-4-5", TPoint3D{3, 4, 0}, TPoint3D{3, 0, 0}, 9, 5, 0.6},
        {"zero vector", TPoint3D{0, 0, 0}, TPoint3D{1, 2, 3}, 0, 0, 0},
        {"length exactly 1e-25 passes", TPoint3D{1e-25, 0, 0}, TPoint3D{-5, 0, 0}, -5e-25, 1e-25, -1},
        {"shorter than 1e-25", TPoint3D{0, 9e-26, 0}, TPoint3D{0, 1, 0}, 9e-26, 9e-26, 0},
        {"second one short", TPoint3D{0, 1, 0}, TPoint3D{0, 9e-26, 0}, 9e-26, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(VecDot(c.a, c.b), c.dot) << c.name;
        EXPECT_DOUBLE_EQ(VecLength(c.a), c.lengthA) << c.name;
        EXPECT_NEAR(VecCos(c.a, c.b), c.cos, 1e-15) << c.name;
    }
}

TEST(Vector3D, DirectionFromAngles)
{
    struct Case {
        const char* name;
        double h, v;
        // Angles are in degrees, and the result is (cos v cos h, cos v sin h, sin v). So 60 and 30
        // give (0.866 x 0.5, 0.866 x 0.866, 0.5), and v = 90 gives (0, 0, 1) whatever h is.
        TPoint3D expected;
    } cases[] = {
        {"default light", 60, 30, TPoint3D{0.4330127019, 0.75, 0.5}},
        {"along x", 0, 0, TPoint3D{1, 0, 0}},
        {"along y", 90, 0, TPoint3D{0, 1, 0}},
        {"straight up", 123, 90, TPoint3D{0, 0, 1}},
        {"negative angles", -90, -30, TPoint3D{0, -0.8660254038, -0.5}},
    };
    for (const Case& c : cases) {
        TPoint3D out = TPoint3D{0, 0, 0, 7};
        DirectionFromAngles(out, c.h, c.v);
        ExpectPoint(out, c.expected, c.name, 1e-9);
        EXPECT_EQ(out.W, 7) << c.name;
    }
}

} // namespace
