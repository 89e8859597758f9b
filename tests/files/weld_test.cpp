#include <gtest/gtest.h>

#include <vector>

#include "files/weld.h"

namespace {

// Points on a line, each with how far it may reach: a point joins the
// earliest point within reach that kept its own index, never a nearer later
// one, so a vertex is named by its first point whatever order the cubes of
// the hash are met in.
TEST(WeldPoints, JoinsTheEarliestPointWithinReach)
{
    struct Case {
        const char* name;
        std::vector<double> x, distances;
        std::vector<int32_t> expected;
    } const cases[] = {
        // 0.8 is nearer to 1.5 than to 0, but 0 came first.
        {"earliest, not nearest", {0, 1.5, 0.8}, {1, 1, 1}, {0, 1, 0}},
        {"exactly the distance", {0, 1}, {1, 1}, {0, 0}},
        {"just beyond it", {0, 1.000001}, {1, 1}, {0, 1}},
        // 1.6 is within reach of 0.8, which has joined 0 and is no vertex.
        {"only a kept point", {0, 0.8, 1.6}, {1, 1, 1}, {0, 0, 2}},
        {"the smaller reach of the two", {0, 0.5}, {1, 0.25}, {0, 1}},
        {"zero reaches weld equal points", {0, 0, 1e-300, 0}, {0, 0, 0, 0}, {0, 0, 2, 0}},
        {"far beyond the cubes' range", {-1e300, 1e300, 1e300}, {1e-300, 1e-300, 1e-300}, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        std::vector<TPoint3D> points;
        for (double x : c.x)
            points.push_back({x, 0, 0, 0});
        EXPECT_EQ(WeldPoints(points, c.distances), c.expected) << c.name;
    }
}

// A point that `joins` refuses is passed over for the next earliest.
TEST(WeldPoints, AsksWhetherTwoPointsAreOne)
{
    const std::vector<TPoint3D> points = {{0, 0, 0, 0}, {0.1, 0, 0, 0}, {0.2, 0, 0, 0}};
    const std::vector<double> distances = {1, 1, 1};
    const auto notFirst = [](int32_t earlier, int32_t) { return earlier != 0; };
    EXPECT_EQ(WeldPoints(points, distances, notFirst), (std::vector<int32_t>{0, 1, 1}));
}

} // namespace
