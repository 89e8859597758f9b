#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "files/winding.h"

namespace {

using TTriangles = std::vector<std::array<int32_t, 3>>;

TLongVector Normal(const TTriangles& triangles, const std::vector<TPoint3D>& vertices, size_t t)
{
    const auto& c = triangles[t];
    return TriangleCross(vertices[static_cast<size_t>(c[0])], vertices[static_cast<size_t>(c[1])],
                         vertices[static_cast<size_t>(c[2])]);
}

// Six times the enclosed volume, positive when wound outward.
double Volume(const TTriangles& triangles, const std::vector<TPoint3D>& vertices)
{
    long double volume = 0;
    for (size_t t = 0; t < triangles.size(); ++t) {
        const TPoint3D& a = vertices[static_cast<size_t>(triangles[t][0])];
        const TLongVector n = Normal(triangles, vertices, t);
        volume += a.X * n.X + a.Y * n.Y + a.Z * n.Z;
    }
    return static_cast<double>(volume);
}

// The edges two triangles walk the same way.
size_t Disagreeing(const TTriangles& triangles)
{
    std::map<std::pair<int32_t, int32_t>, int> walks;
    for (const auto& t : triangles)
        for (int i = 0; i < 3; ++i)
            ++walks[{t[i], t[(i + 1) % 3]}];
    size_t count = 0;
    for (const auto& [edge, n] : walks)
        count += n > 1 ? 1 : 0;
    return count;
}

// A band of `segments` quads round the z axis, two triangles each, wound as
// the mesh builder winds a grid; `twisted` joins its ends the other way
// round, as a Moebius band.
void Band(int32_t segments, bool twisted, TTriangles& triangles, std::vector<TPoint3D>& vertices)
{
    const double pi = 3.14159265358979323846;
    for (int32_t i = 0; i < segments; ++i)
        for (const double s : {-0.3, 0.3}) {
            const double r = 2 * pi * i / segments, w = twisted ? r / 2 : 0;
            vertices.push_back({(1 + s * std::cos(w)) * std::cos(r), (1 + s * std::cos(w)) * std::sin(r),
                                s * std::sin(w), 0});
        }
    for (int32_t i = 0; i < segments; ++i) {
        const bool last = i + 1 == segments;
        const int32_t a = 2 * i, b = 2 * i + 1;
        int32_t d = last ? 0 : 2 * i + 2, c = last ? 1 : 2 * i + 3;
        if (last && twisted)
            std::swap(c, d);
        triangles.push_back({a, c, b});
        triangles.push_back({c, a, d});
    }
}

// A closed piece turns outward, an open one agrees with its first triangle,
// and a piece that cannot agree keeps its triangles as they came.
TEST(WindTriangles, WindsEachPieceConsistentlyAndClosedOnesOutward)
{
    const std::vector<TPoint3D> tetrahedron = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    const TTriangles outward = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    struct Case {
        const char* name;
        TTriangles triangles;
        std::vector<TPoint3D> vertices;
        TTriangles expected;  // empty: as given
    };
    std::vector<Case> cases = {
        {"outward as given", outward, tetrahedron, outward},
        {"inside out", {{0, 1, 2}, {0, 3, 1}, {0, 2, 3}, {1, 3, 2}}, tetrahedron, outward},
        {"one face turned", {{0, 2, 1}, {0, 3, 1}, {0, 3, 2}, {1, 2, 3}}, tetrahedron, outward},
        // Open: the second triangle turns to agree with the first, which keeps its way.
        {"an open pair", {{0, 1, 2}, {1, 2, 3}}, {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}},
         {{0, 1, 2}, {1, 3, 2}}},
        // Two pieces, each on its own: the open triangle first stays as it is.
        {"two pieces",
         {{4, 5, 6}, {0, 1, 2}, {0, 3, 1}, {0, 2, 3}, {1, 3, 2}},
         {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 5, 5, 0}, {6, 5, 5, 0}, {5, 6, 5, 0}},
         {{4, 5, 6}, {0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}},
    };
    Case moebius{"moebius band", {}, {}, {}};
    Band(8, true, moebius.triangles, moebius.vertices);
    moebius.expected = moebius.triangles;
    cases.push_back(moebius);
    for (Case& c : cases) {
        TTriangles triangles = c.triangles;
        WindTriangles(triangles, c.vertices);
        EXPECT_EQ(triangles, c.expected) << c.name;
    }
    // The band turns over where its ends meet: there alone two triangles
    // walk an edge the same way.
    TTriangles triangles = moebius.triangles;
    WindTriangles(triangles, moebius.vertices);
    EXPECT_EQ(Disagreeing(triangles), 1u);
    EXPECT_GT(Volume(outward, tetrahedron), 0);
}

// Every corner's normal agrees with its triangle, also where a Moebius band
// turns over; a surface that agrees everywhere has one normal per vertex.
TEST(CornerNormals, AgreeWithEachTrianglesWinding)
{
    struct Case {
        const char* name;
        bool twisted;
        size_t normals;
    } const cases[] = {
        {"ring", false, 16},
        // The two vertices of the edge where the ends meet need both ways.
        {"moebius band", true, 18},
    };
    for (const Case& c : cases) {
        TTriangles triangles;
        std::vector<TPoint3D> vertices;
        Band(8, c.twisted, triangles, vertices);
        WindTriangles(triangles, vertices);
        const TCornerNormals normals = CornerNormals(triangles, vertices);
        EXPECT_EQ(normals.Normals.size(), c.normals) << c.name;
        ASSERT_EQ(normals.Corners.size(), triangles.size()) << c.name;
        for (size_t t = 0; t < triangles.size(); ++t) {
            const TLongVector n = Normal(triangles, vertices, t);
            for (size_t k = 0; k < 3; ++k) {
                const TPoint3D& m = normals.Normals[static_cast<size_t>(normals.Corners[t][k])];
                EXPECT_GT(m.X * n.X + m.Y * n.Y + m.Z * n.Z, 0)
                    << c.name << ": triangle " << t << ", corner " << k;
                EXPECT_NEAR(std::hypot(m.X, m.Y, m.Z), 1, 1e-12) << c.name;
            }
        }
    }
}

} // namespace
