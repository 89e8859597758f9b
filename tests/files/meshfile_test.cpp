#include <gtest/gtest.h>

#include <tiny_obj_loader.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "files/meshfile.h"
#include "files/meshgeometry.h"
#include "pass/pass.h"
#include "support/tempfolder.h"

namespace fs = std::filesystem;

namespace {

template <typename T>
T Read(const std::string& bytes, size_t& at)
{
    T value{};
    if (at + sizeof value <= bytes.size())
        std::memcpy(&value, bytes.data() + at, sizeof value);
    at += sizeof value;
    return value;
}

// The grid of a panel, sampled for a mesh.
TSurfaceGrid Grid(const TPanelTexts& panel, int32_t gridR = 80, int32_t gridS = 20)
{
    TDraw3D view;
    TPassOptions options;
    options.GridR = gridR;
    options.GridS = gridS;
    TErrorPlace place;
    const TOutcome<TSurfaceGrid> grid = parasurf::SampleGrid(view, panel, options, place);
    EXPECT_TRUE(grid.Ok()) << grid.Message();
    return grid.Value();
}

TMesh Build(const TPanelTexts& panel, int32_t gridR = 80, int32_t gridS = 20,
            TMeshFormat format = TMeshFormat::Obj)
{
    std::optional<TErrorPlace> place;
    const TOutcome<TMesh> mesh = BuildMesh(Grid(panel, gridR, gridS), format, place);
    EXPECT_TRUE(mesh.Ok()) << mesh.Message();
    return mesh.Value();
}

// The edges that only one triangle has, whichever way round: the mesh's
// border. A crack between two quads that should meet adds to it.
size_t BorderEdges(const TMesh& mesh)
{
    std::map<std::pair<int32_t, int32_t>, int> uses;
    for (const auto& t : mesh.Triangles)
        for (int i = 0; i < 3; ++i)
            ++uses[std::minmax(t[i], t[(i + 1) % 3])];
    return static_cast<size_t>(std::count_if(uses.begin(), uses.end(), [](const auto& e) { return e.second == 1; }));
}

// (b - a) x (c - a) of a triangle (a, b, c) of the mesh, and its corner a.
std::pair<TLongVector, TPoint3D> Cross(const TMesh& mesh, const std::array<int32_t, 3>& t)
{
    const TPoint3D& a = mesh.Vertices[static_cast<size_t>(t[0])];
    return {TriangleCross(a, mesh.Vertices[static_cast<size_t>(t[1])], mesh.Vertices[static_cast<size_t>(t[2])]), a};
}

double Area(const TMesh& mesh)
{
    double area = 0;
    for (const auto& t : mesh.Triangles) {
        const TLongVector n = Cross(mesh, t).first;
        area += static_cast<double>(std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z) / 2);
    }
    return area;
}

TPanelTexts Formulas(const char* x, const char* y, const char* z, const char* s1 = "-0.3",
                     const char* s2 = "0.3", const char* r1 = "0", const char* r2 = "6.2832")
{
    TPanelTexts panel;
    panel.EditRovX = x;
    panel.EditRovY = y;
    panel.EditRovZ = z;
    panel.EditS1 = s1;
    panel.EditS2 = s2;
    panel.EditR1 = r1;
    panel.EditR2 = r2;
    return panel;
}

// The picture's stepping overshoots a limit; the mesh's corners end exactly
// on it, at every grid.
TEST(BuildMesh, SpansExactlyTheLimits)
{
    struct Case {
        int32_t gridR, gridS;
    } const cases[] = {{1, 1}, {3, 3}, {7, 5}, {80, 20}, {1000, 3}};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.gridR) + "x" + std::to_string(c.gridS);
        const TMesh mesh = Build(Formulas("r", "s", "0", "0", "1", "0", "1"), c.gridR, c.gridS);
        double low[2] = {1e9, 1e9}, high[2] = {-1e9, -1e9};
        for (const TPoint3D& p : mesh.Vertices) {
            low[0] = std::min(low[0], p.X);
            high[0] = std::max(high[0], p.X);
            low[1] = std::min(low[1], p.Y);
            high[1] = std::max(high[1], p.Y);
        }
        EXPECT_EQ(low[0], 0.0) << name;
        EXPECT_EQ(low[1], 0.0) << name;
        EXPECT_EQ(high[0], 1.0) << name;
        EXPECT_EQ(high[1], 1.0) << name;
        EXPECT_EQ(mesh.Vertices.size(), static_cast<size_t>((c.gridR + 1) * (c.gridS + 1))) << name;
        EXPECT_EQ(mesh.Triangles.size(), static_cast<size_t>(2 * c.gridR * c.gridS)) << name;
        EXPECT_EQ(BorderEdges(mesh), static_cast<size_t>(2 * c.gridR + 2 * c.gridS)) << name;
    }
}

// The figures of a mesh's edges that tell how it is welded and wound.
struct TEdgeFigures {
    size_t Border = 0;       // edges of one triangle
    size_t Disagreeing = 0;  // edges two triangles walk the same way
};

TEdgeFigures EdgeFigures(const TMesh& mesh)
{
    std::map<std::pair<int32_t, int32_t>, std::pair<int, int>> walks;  // upward, downward
    for (const auto& t : mesh.Triangles)
        for (int i = 0; i < 3; ++i) {
            const int32_t a = t[i], b = t[(i + 1) % 3];
            auto& walk = walks[std::minmax(a, b)];
            ++(a < b ? walk.first : walk.second);
        }
    TEdgeFigures figures;
    for (const auto& [edge, walk] : walks) {
        figures.Border += walk.first + walk.second == 1 ? 1 : 0;
        figures.Disagreeing += walk.first == 2 || walk.second == 2 ? 1 : 0;
    }
    return figures;
}

// The volume a closed mesh encloses, positive when it is wound outward.
double SignedVolume(const TMesh& mesh)
{
    long double volume = 0;
    for (const auto& t : mesh.Triangles) {
        const auto [n, a] = Cross(mesh, t);
        volume += (a.X * n.X + a.Y * n.Y + a.Z * n.Z) / 6;
    }
    return static_cast<double>(volume);
}

// The triangles whose normal points away from `facing` at their centre.
size_t FacingAway(const TMesh& mesh, TPoint3D (*facing)(const TPoint3D&))
{
    size_t away = 0;
    for (const auto& t : mesh.Triangles) {
        TPoint3D centre;
        for (int32_t v : t) {
            const TPoint3D& p = mesh.Vertices[static_cast<size_t>(v)];
            centre = {centre.X + p.X / 3, centre.Y + p.Y / 3, centre.Z + p.Z / 3, 0};
        }
        const TLongVector n = Cross(mesh, t).first;
        const TPoint3D f = facing(centre);
        away += n.X * f.X + n.Y * f.Y + n.Z * f.Z <= 0 ? 1 : 0;
    }
    return away;
}

// Seams and poles that close on paper close in the mesh, with the gallery's
// four-decimal limits, and nothing else is welded, however unevenly the
// surface stretches the grid; what stays open is the surface's own border. A
// closed surface is wound outward whichever way its parameters run, an open
// one towards dP/dr x dP/ds, and one that turns over disagrees only along
// the seam where it does.
TEST(BuildMesh, WeldsAndWindsEachSurface)
{
    const double pi = 3.14159265358979323846;
    const auto up = [](const TPoint3D&) { return TPoint3D{0, 0, 1, 0}; };
    const auto fromAxis = [](const TPoint3D& p) { return TPoint3D{p.X, p.Y, 0, 0}; };
    const auto coneOutward = [](const TPoint3D& p) { return TPoint3D{p.X, p.Y, -p.Z, 0}; };
    const char* kleinX = "(2+cos(r/2)*sin(s)-sin(r/2)*sin(2*s))*cos(r)";
    const char* kleinY = "(2+cos(r/2)*sin(s)-sin(r/2)*sin(2*s))*sin(r)";
    const char* kleinZ = "sin(r/2)*sin(s)+cos(r/2)*sin(2*s)";
    struct Case {
        const char* name;
        TPanelTexts panel;
        int32_t gridR, gridS;
        size_t vertices, triangles, border, disagreeing;
        double area;    // the true one; 0 where none is checked
        double volume;  // the true one of a closed surface; 0 where open
        TPoint3D (*facing)(const TPoint3D&);  // where every normal points; null: not checked
    } const cases[] = {
        {"torus", Formulas("(2+cos(s))*cos(r)", "(2+cos(s))*sin(r)", "sin(s)", "0", "6.2832"), 80, 20, 1600, 3200, 0, 0,
         4 * pi * pi * 2, 0, nullptr},
        {"torus at 200x100", Formulas("(2+cos(s))*cos(r)", "(2+cos(s))*sin(r)", "sin(s)", "0", "6.2832"), 200,
         100, 20000, 40000, 0, 0, 0, 2 * pi * pi * 2, nullptr},
        {"sphere", Formulas("cos(r)*cos(s)", "sin(r)*cos(s)", "sin(s)", "-1.5708", "1.5708"), 80, 20,
         80 * 19 + 2, 3200 - 160, 0, 0, 4 * pi, 0, nullptr},
        {"sphere at 200x100", Formulas("cos(r)*cos(s)", "sin(r)*cos(s)", "sin(s)", "-1.5708", "1.5708"), 200,
         100, 200 * 99 + 2, 40000 - 400, 0, 0, 0, 4 * pi / 3, nullptr},
        // Its parameters' normals point inward: a closed surface turns over.
        {"sphere, r and s swapped", Formulas("cos(s)*cos(r)", "sin(s)*cos(r)", "sin(r)", "0", "6.2832",
                                             "-1.5708", "1.5708"),
         40, 40, 39 * 40 + 2, 3200 - 80, 0, 0, 0, 4 * pi / 3, nullptr},
        // Its s = pi / 2 rim folds onto itself, r onto 2 pi - r; at an odd
        // grid the fold's tip falls between two neighbours, which are one
        // point.
        {"cross-cap at 81x21", Formulas("cos(r)*sin(2*s)", "sin(r)*sin(2*s)", "sqr(cos(s))-sqr(cos(r))*sqr(sin(s))",
                                        "0", "1.5708"),
         81, 21, 82 * 22 - 81 - 21 - 40, 2 * 81 * 21 - 81 - 1, 0, 0, 0, 0, nullptr},
        // The bottle turns over where r closes: its 20 edges disagree.
        {"klein bottle", Formulas(kleinX, kleinY, kleinZ, "0", "6.2832"), 80, 20, 1600, 3200, 0, 20, 0, 0, nullptr},
        // A Moebius band closed exactly: one border twice round, one seam.
        {"moebius band", Formulas("cos(r)+s*cos(r/2)*cos(r)", "sin(r)+s*cos(r/2)*sin(r)", "s*sin(r/2)"), 80, 20,
         80 * 21, 3200, 160, 20, 0, 0, nullptr},
        // A cylinder's r seam closes; its two rims stay open, 80 edges each.
        {"cylinder", Formulas("cos(r)", "sin(r)", "s", "0", "1"), 80, 20, 80 * 21, 3200, 160, 0, 2 * pi, 0, fromAxis},
        // A cone's apex is one vertex: only the rim stays open.
        {"cone", Formulas("s*cos(r)", "s*sin(r)", "s", "0", "1"), 80, 20, 80 * 20 + 1, 3200 - 80, 80, 0,
         pi * std::sqrt(2.0), 0, coneOutward},
        {"flat square", Formulas("r", "s", "0", "0", "1", "0", "1"), 10, 10, 121, 200, 40, 0, 1, 0, up},
        // Steep in r, so the bounding box is far larger than a step in s.
        {"steep exponential", Formulas("r", "s", "exp(10*r)", "0", "1", "0", "1"), 80, 20, 81 * 21, 3200, 200, 0, 0, 0,
         up},
        {"steep line", Formulas("r", "s", "100000*r", "0", "1", "0", "1"), 80, 20, 81 * 21, 3200, 200, 0, 100000, 0,
         up},
        {"thin strip", Formulas("r", "0.000001*s", "0", "0", "1", "0", "1"), 80, 20, 81 * 21, 3200, 200, 0, 1e-6, 0,
         up},
    };
    for (const Case& c : cases) {
        const TMesh mesh = Build(c.panel, c.gridR, c.gridS);
        const TEdgeFigures figures = EdgeFigures(mesh);
        EXPECT_EQ(mesh.Vertices.size(), c.vertices) << c.name;
        EXPECT_EQ(mesh.Triangles.size(), c.triangles) << c.name;
        EXPECT_EQ(figures.Border, c.border) << c.name;
        EXPECT_EQ(figures.Disagreeing, c.disagreeing) << c.name;
        if (c.area > 0) {
            EXPECT_NEAR(Area(mesh), c.area, 0.005 * c.area) << c.name;
        }
        if (figures.Border == 0 && figures.Disagreeing == 0) {
            EXPECT_GT(SignedVolume(mesh), 0) << c.name << ": closed, so wound outward";
        }
        if (c.volume > 0) {
            EXPECT_NEAR(SignedVolume(mesh), c.volume, 0.01 * c.volume) << c.name;
        }
        if (c.facing) {
            EXPECT_EQ(FacingAway(mesh, c.facing), 0u) << c.name;
        }
        std::set<int32_t> used;
        for (const auto& t : mesh.Triangles)
            used.insert(t.begin(), t.end());
        EXPECT_EQ(used.size(), mesh.Vertices.size()) << c.name << ": a vertex no triangle uses";
        EXPECT_EQ(mesh.CornerNormals.size(), mesh.Triangles.size()) << c.name;
    }
}

// A triangle is judged in the precision of its file: far from the origin
// STL's floats lose what OBJ's and PLY's Doubles keep.
TEST(BuildMesh, JudgesTrianglesInTheFormatsPrecision)
{
    struct Case {
        const char* name;
        const char* offset;  // added to all three coordinates of a band
        TMeshFormat format;
        size_t triangles;    // 0: refused as empty
    } const cases[] = {
        {"OBJ at 1e8", "100000000", TMeshFormat::Obj, 3200},
        {"PLY at 1e8", "100000000", TMeshFormat::Ply, 3200},
        {"STL near the origin", "0", TMeshFormat::Stl, 3200},
        {"STL at 1e8", "100000000", TMeshFormat::Stl, 0},
    };
    for (const Case& c : cases) {
        const std::string offset = std::string("+") + c.offset;
        const TPanelTexts panel = Formulas(("cos(r)" + offset).c_str(), ("sin(r)" + offset).c_str(),
                                           ("s" + offset).c_str());
        std::optional<TErrorPlace> place;
        const TOutcome<TMesh> mesh = BuildMesh(Grid(panel), c.format, place);
        EXPECT_EQ(mesh.Ok() ? mesh.Value().Triangles.size() : 0u, c.triangles) << c.name;
    }
}

// What the format cannot hold refuses the mesh, saying where; a mesh with
// nothing in it is refused too.
TEST(BuildMesh, RefusesWhatTheFileCannotHold)
{
    struct Case {
        const char* name;
        TPanelTexts panel;
        TMeshFormat format;
        const char* message;  // the start of it
        int32_t field;        // NoField: no place
    } const cases[] = {
        {"beyond floats", Formulas("r", "s", "exp(100)*s"), TMeshFormat::Stl, "a coordinate of ", FieldRovZ},
        {"a point", Formulas("0", "0", "0"), TMeshFormat::Obj, "the mesh is empty", NoField},
        {"a curve", Formulas("cos(r)", "sin(r)", "0"), TMeshFormat::Ply, "the mesh is empty", NoField},
    };
    for (const Case& c : cases) {
        std::optional<TErrorPlace> place;
        const TOutcome<TMesh> mesh = BuildMesh(Grid(c.panel), c.format, place);
        ASSERT_FALSE(mesh.Ok()) << c.name;
        EXPECT_EQ(mesh.Message().rfind(c.message, 0), 0u) << c.name << ": " << mesh.Message();
        EXPECT_EQ(place.has_value(), c.field != NoField) << c.name;
        if (place) {
            EXPECT_EQ(place->Field, c.field) << c.name;
            EXPECT_EQ(PlaceText(*place), "in z(r,s)= at r = 0.0000, s = -0.3000") << c.name;
        }
    }
}

// A flat square: every triangle must wind the same way, so each inner edge is
// walked once in each direction, and every normal is the face's own.
TEST(BuildMesh, WindsEveryTriangleTheSameWay)
{
    const TMesh mesh = Build(Formulas("r", "s", "0", "0", "1", "0", "1"), 10, 10);
    std::map<std::pair<int32_t, int32_t>, int> directed;
    for (const auto& t : mesh.Triangles)
        for (int i = 0; i < 3; ++i)
            ++directed[{t[i], t[(i + 1) % 3]}];
    for (const auto& [edge, count] : directed) {
        ASSERT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " walked twice one way";
    }
    // dP/dr x dP/ds is +z: every triangle is counter-clockwise seen from above.
    for (const TPoint3D& n : mesh.Normals)
        ASSERT_EQ(n.Z, 1.0);
}

class MeshFiles : public TTempFolderTest {
protected:
    MeshFiles() : TTempFolderTest("parasurf-meshfile-test-") {}
    void SetUp() override
    {
        TTempFolderTest::SetUp();
        Mesh = Build(TPanelTexts{});
    }
    TMesh Mesh;
};

TEST_F(MeshFiles, ObjReadsBackThroughAnotherReader)
{
    const fs::path file = Dir / "band.obj";
    ASSERT_TRUE(WriteMesh(Mesh, file, TMeshFormat::Obj).Ok());
    tinyobj::ObjReader reader;
    ASSERT_TRUE(reader.ParseFromFile(file.string())) << reader.Error();
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    ASSERT_EQ(attrib.vertices.size(), 3 * Mesh.Vertices.size());
    ASSERT_EQ(attrib.normals.size(), 3 * Mesh.Normals.size());
    ASSERT_EQ(reader.GetShapes().size(), 1u);
    const auto& indices = reader.GetShapes()[0].mesh.indices;
    ASSERT_EQ(indices.size(), 3 * Mesh.Triangles.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        ASSERT_EQ(indices[i].vertex_index, Mesh.Triangles[i / 3][i % 3]) << "corner " << i;
        ASSERT_EQ(indices[i].normal_index, Mesh.CornerNormals[i / 3][i % 3]) << "corner " << i;
    }
    // tinyobjloader keeps floats; the text itself holds the Doubles exactly.
    std::istringstream text(ReadFile(file));
    std::string line;
    size_t vertex = 0;
    while (std::getline(text, line) && vertex < Mesh.Vertices.size()) {
        if (line.rfind("v ", 0) != 0)
            continue;
        double x, y, z;
        ASSERT_EQ(std::sscanf(line.c_str(), "v %lf %lf %lf", &x, &y, &z), 3);
        const TPoint3D& p = Mesh.Vertices[vertex++];
        ASSERT_TRUE(x == p.X && y == p.Y && z == p.Z) << line;
    }
}

TEST_F(MeshFiles, StlReadsBackAndAdmeshAcceptsIt)
{
    const fs::path file = Dir / "band.stl";
    ASSERT_TRUE(WriteMesh(Mesh, file, TMeshFormat::Stl).Ok());
    const std::string bytes = ReadFile(file);
    ASSERT_EQ(bytes.size(), 84 + 50 * Mesh.Triangles.size());
    size_t at = 80;
    ASSERT_EQ(Read<uint32_t>(bytes, at), Mesh.Triangles.size());
    for (const auto& t : Mesh.Triangles) {
        at += 12;  // the facet normal
        for (int32_t vertex : t) {
            const TPoint3D& p = Mesh.Vertices[static_cast<size_t>(vertex)];
            const float x = Read<float>(bytes, at), y = Read<float>(bytes, at), z = Read<float>(bytes, at);
            ASSERT_TRUE(x == static_cast<float>(p.X) && y == static_cast<float>(p.Y) &&
                        z == static_cast<float>(p.Z));
        }
        at += 2;
    }
    const fs::path report = Dir / "admesh.txt";
    const std::string command = "admesh '" + file.string() + "' > '" + report.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(report);
    const std::string text = ReadFile(report);
    EXPECT_NE(text.find("Binary STL file"), std::string::npos) << text;
    EXPECT_NE(text.find("Number of facets                 :  3200"), std::string::npos) << text;
    EXPECT_NE(text.find("Degenerate facets     :     0"), std::string::npos) << text;
}

TEST_F(MeshFiles, PlyReadsBackWithDoublesAndNormals)
{
    const fs::path file = Dir / "band.ply";
    ASSERT_TRUE(WriteMesh(Mesh, file, TMeshFormat::Ply).Ok());
    const std::string bytes = ReadFile(file);
    const size_t bodyStart = bytes.find("end_header\n");
    ASSERT_NE(bodyStart, std::string::npos);
    const std::string header = bytes.substr(0, bodyStart);
    EXPECT_NE(header.find("format binary_little_endian 1.0"), std::string::npos);
    EXPECT_NE(header.find("element vertex " + std::to_string(Mesh.Vertices.size()) + "\n"), std::string::npos);
    EXPECT_NE(header.find("element face " + std::to_string(Mesh.Triangles.size()) + "\n"), std::string::npos);
    size_t at = bodyStart + std::strlen("end_header\n");
    for (size_t i = 0; i < Mesh.Vertices.size(); ++i) {
        const double x = Read<double>(bytes, at), y = Read<double>(bytes, at), z = Read<double>(bytes, at);
        const float nx = Read<float>(bytes, at), ny = Read<float>(bytes, at), nz = Read<float>(bytes, at);
        ASSERT_TRUE(x == Mesh.Vertices[i].X && y == Mesh.Vertices[i].Y && z == Mesh.Vertices[i].Z) << i;
        ASSERT_NEAR(nx * nx + ny * ny + nz * nz, 1.0, 1e-5) << "normal " << i;
    }
    for (const auto& t : Mesh.Triangles) {
        ASSERT_EQ(Read<uint8_t>(bytes, at), 3);
        for (int32_t vertex : t)
            ASSERT_EQ(Read<int32_t>(bytes, at), vertex);
    }
    EXPECT_EQ(at, bytes.size());
}

TEST_F(MeshFiles, AFailedWriteLeavesTheOldFile)
{
    const fs::path file = Dir / "kept.stl";
    std::ofstream(file) << "old";
    struct Case {
        const char* name;
        fs::path path;
        TMeshFormat format;
    } const cases[] = {
        {"no such folder", Dir / "missing" / "band.obj", TMeshFormat::Obj},
        {"a folder", Dir, TMeshFormat::Stl},
        {"unknown format", file, TMeshFormat::Unknown},
    };
    for (const Case& c : cases) {
        const TOutcome<> written = WriteMesh(Mesh, c.path, c.format);
        EXPECT_FALSE(written.Ok()) << c.name;
        EXPECT_FALSE(written.Message().empty()) << c.name;
    }
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_FALSE(fs::exists(Dir / "missing"));
}

// The band of the panel with a plane through it, as a scene of two surfaces.
struct TTwoSurfaces {
    TPassOptions Options;
    std::vector<TSurfaceGrid> Grids;
};

TTwoSurfaces TwoSurfaces()
{
    TTwoSurfaces scene;
    scene.Options.GridR = 8;
    scene.Options.GridS = 4;
    TSurface plane;
    plane.Title = "tangent plane (z = 0)";
    plane.EditRovX = "r", plane.EditRovY = "s", plane.EditRovZ = "0";
    plane.EditR1 = "-1", plane.EditR2 = "1", plane.EditS1 = "-1", plane.EditS2 = "1";
    scene.Options.Further = {plane};
    TDraw3D view;
    TErrorPlace place;
    const TOutcome<std::vector<TSurfaceGrid>> grids = parasurf::SampleGrids(view, TPanelTexts{}, scene.Options, place);
    EXPECT_TRUE(grids.Ok()) << grids.Message();
    if (grids.Ok())
        scene.Grids = grids.Value();
    return scene;
}

using TGroups = std::vector<std::pair<std::string, size_t>>;

// Each group's name and its items, in a text file's order: a group begins
// at a line starting with `start`, an item is a line starting with `item`
// (after its indent).
TGroups LineGroups(const std::string& text, const std::string& start, const std::string& item)
{
    TGroups groups;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t indent = std::min(line.find_first_not_of(' '), line.size());
        if (line.rfind(start, 0) == 0)
            groups.push_back({line.substr(start.size()), 0});
        else if (line.compare(indent, item.size(), item) == 0 && !groups.empty())
            ++groups.back().second;
    }
    return groups;
}

// Each OBJ object's name and its faces; each ASCII STL solid's and its facets.
TGroups ObjGroups(const std::string& text) { return LineGroups(text, "o ", "f "); }
TGroups StlSolids(const std::string& text) { return LineGroups(text, "solid ", "facet normal"); }

// The faces of each surface number a PLY's faces carry, named by the number.
TGroups PlySurfaces(const std::string& bytes)
{
    TGroups groups;
    const size_t end = bytes.find("end_header\n");
    const std::string header = bytes.substr(0, end);
    size_t vertices = 0, faces = 0;
    std::sscanf(header.c_str() + header.find("element vertex"), "element vertex %zu", &vertices);
    std::sscanf(header.c_str() + header.find("element face"), "element face %zu", &faces);
    if (header.find("property list uchar int vertex_indices\nproperty uchar surface\n") == std::string::npos)
        return groups;
    size_t at = end + std::strlen("end_header\n") + vertices * (3 * 8 + 3 * 4);
    for (size_t f = 0; f < faces; ++f) {
        if (Read<uint8_t>(bytes, at) != 3)
            return {};
        at += 3 * 4;
        const std::string surface = std::to_string(Read<uint8_t>(bytes, at));
        if (groups.empty() || groups.back().first != surface)
            groups.push_back({surface, 0});
        ++groups.back().second;
    }
    if (at != bytes.size())
        return {};
    return groups;
}

class SceneMesh : public TTempFolderTest {
protected:
    SceneMesh() : TTempFolderTest("parasurf-scenemesh-test-") {}
};

// Each surface of a scene is its own object, solid or numbered face set,
// welded on its own, in the scene's order; titles are made names a reader
// takes whole.
TEST_F(SceneMesh, WritesOneGroupASurface)
{
    const TTwoSurfaces scene = TwoSurfaces();
    ASSERT_EQ(scene.Grids.size(), 2u);
    std::optional<TErrorPlace> place;
    const TOutcome<TMesh> mesh = BuildSceneMesh(scene.Grids, scene.Options, TMeshFormat::Stl, place);
    ASSERT_TRUE(mesh.Ok()) << mesh.Message();
    // Each surface's triangles as a mesh of it alone has them.
    std::vector<size_t> alone;
    for (const TSurfaceGrid& grid : scene.Grids) {
        const TOutcome<TMesh> one = BuildMesh(grid, TMeshFormat::Stl, place);
        ASSERT_TRUE(one.Ok()) << one.Message();
        alone.push_back(one.Value().Triangles.size());
    }
    struct Case {
        const char* file;
        TMeshFormat format;
        bool ascii;
        TGroups (*groups)(const std::string&);
        std::vector<std::string> names;
    } const cases[] = {
        {"two.obj", TMeshFormat::Obj, false, ObjGroups, {"surface-1", "tangent_plane_z_0"}},
        {"two.stl", TMeshFormat::Stl, true, StlSolids, {"surface-1", "tangent_plane_z_0"}},
        {"two.ply", TMeshFormat::Ply, false, PlySurfaces, {"0", "1"}},
    };
    for (const Case& c : cases) {
        const fs::path file = Dir / c.file;
        ASSERT_TRUE(WriteMesh(mesh.Value(), file, c.format, c.ascii).Ok()) << c.file;
        const TGroups groups = c.groups(ReadFile(file));
        ASSERT_EQ(groups.size(), 2u) << c.file;
        for (size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(groups[k].first, c.names[k]) << c.file << " group " << k;
            EXPECT_EQ(groups[k].second, alone[k]) << c.file << " group " << k;
        }
    }
    // Binary STL has no groups: one solid of every surface's triangles.
    const fs::path binary = Dir / "binary.stl";
    ASSERT_TRUE(WriteMesh(mesh.Value(), binary, TMeshFormat::Stl).Ok());
    EXPECT_EQ(ReadFile(binary).size(), 84 + 50 * (alone[0] + alone[1]));
    // Another reader finds the two objects and every vertex index in range.
    tinyobj::ObjReader reader;
    ASSERT_TRUE(reader.ParseFromFile((Dir / "two.obj").string())) << reader.Error();
    ASSERT_EQ(reader.GetShapes().size(), 2u);
    EXPECT_EQ(reader.GetShapes()[1].name, "tangent_plane_z_0");
    EXPECT_EQ(reader.GetShapes()[1].mesh.indices.size(), 3 * alone[1]);
    // admesh takes each solid as an STL file of its own (admesh 0.98 reads
    // no more than one solid a file).
    if (std::system("command -v admesh >/dev/null 2>&1") == 0) {
        const std::string text = ReadFile(Dir / "two.stl");
        const size_t second = text.find("solid tangent");
        ASSERT_NE(second, std::string::npos);
        for (size_t k = 0; k < 2; ++k) {
            const fs::path solid = Dir / ("solid" + std::to_string(k) + ".stl");
            std::ofstream(solid) << (k == 0 ? text.substr(0, second) : text.substr(second));
            const fs::path report = Dir / "admesh.txt";
            const std::string command = "admesh '" + solid.string() + "' > '" + report.string() + "' 2>&1";
            ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(report);
            const std::string said = ReadFile(report);
            EXPECT_NE(said.find("ASCII STL file"), std::string::npos) << said;
            char facets[64];
            std::snprintf(facets, sizeof facets, "Number of facets                 : %5zu", alone[k]);
            EXPECT_NE(said.find(facets), std::string::npos) << said;
        }
    }
}

// A scene of one surface writes the mesh of one: no groups, no surface numbers.
TEST_F(SceneMesh, OneSurfaceIsThePlainMesh)
{
    TTwoSurfaces scene = TwoSurfaces();
    ASSERT_EQ(scene.Grids.size(), 2u);
    scene.Grids.pop_back();
    scene.Options.Further.clear();
    std::optional<TErrorPlace> place;
    const TOutcome<TMesh> one = BuildSceneMesh(scene.Grids, scene.Options, TMeshFormat::Obj, place);
    const TOutcome<TMesh> plain = BuildMesh(scene.Grids[0], TMeshFormat::Obj, place);
    ASSERT_TRUE(one.Ok() && plain.Ok());
    EXPECT_TRUE(one.Value().Parts.empty());
    for (const TMeshFormat format : {TMeshFormat::Obj, TMeshFormat::Ply}) {
        const fs::path a = Dir / "a", b = Dir / "b";
        ASSERT_TRUE(WriteMesh(one.Value(), a, format).Ok());
        ASSERT_TRUE(WriteMesh(plain.Value(), b, format).Ok());
        const std::string text = ReadFile(a);
        EXPECT_EQ(text, ReadFile(b));
        EXPECT_EQ(text.find("\no "), std::string::npos);
        EXPECT_EQ(text.find("property uchar surface"), std::string::npos);
    }
}

// A point no mesh can hold names its surface as well as its formula.
TEST_F(SceneMesh, NamesTheSurfaceOfAPointItCannotHold)
{
    TTwoSurfaces scene = TwoSurfaces();
    scene.Options.Further[0].EditRovZ = "10^300";
    TDraw3D view;
    TErrorPlace sampled;
    const TOutcome<std::vector<TSurfaceGrid>> grids = parasurf::SampleGrids(view, TPanelTexts{}, scene.Options, sampled);
    ASSERT_TRUE(grids.Ok()) << grids.Message();
    std::optional<TErrorPlace> place;
    const TOutcome<TMesh> mesh = BuildSceneMesh(grids.Value(), scene.Options, TMeshFormat::Stl, place);
    ASSERT_FALSE(mesh.Ok());
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->Surface, 1);
    EXPECT_NE(PlaceText(*place).find("surface 2 (tangent plane (z = 0))"), std::string::npos) << PlaceText(*place);
}

TEST(MeshFormatFromFileName, KnowsTheThreeExtensions)
{
    struct Case {
        const char* name;
        TMeshFormat format;
    } const cases[] = {
        {"a.obj", TMeshFormat::Obj}, {"A.STL", TMeshFormat::Stl}, {"x/y.Ply", TMeshFormat::Ply},
        {"a.png", TMeshFormat::Unknown}, {"obj", TMeshFormat::Unknown}, {"", TMeshFormat::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeshFormatFromFileName(c.name), c.format) << c.name;
}

} // namespace
