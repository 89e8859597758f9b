#include <gtest/gtest.h>

#include <tiny_obj_loader.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "files/meshfile.h"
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

// A copy of a sampling: the store is reused by the next pass.
struct TSampled {
    std::vector<TQuad> Quads;
    int32_t RowLength = 0;
    TSampledSurface Surface() const { return {Quads, RowLength}; }
};

// The sampled quads of a panel at a grid, in sampling order.
TSampled Sample(const TPanelTexts& panel, int32_t gridR = 80, int32_t gridS = 20)
{
    TDraw3D view;
    view.SetBitmapSize(ViewSide, ViewSide);
    TPassOptions options;
    options.GridR = gridR;
    options.GridS = gridS;
    const TOutcome<TSampledSurface> sampled = parasurf::SampleSurface(view, panel, options);
    EXPECT_TRUE(sampled.Ok()) << sampled.Message();
    const std::span<const TQuad> quads = sampled.Value().Quads;
    return {std::vector<TQuad>(quads.begin(), quads.end()), sampled.Value().RowLength};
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

TPanelTexts Formulas(const char* x, const char* y, const char* z, const char* s1 = "-0.3",
                     const char* s2 = "0.3")
{
    TPanelTexts panel;
    panel.EditRovX = x;
    panel.EditRovY = y;
    panel.EditRovZ = z;
    panel.EditS1 = s1;
    panel.EditS2 = s2;
    return panel;
}

TEST(BuildMesh, SharesGridCornersAndLeavesOutDegenerateTriangles)
{
    struct Case {
        const char* name;
        TPanelTexts panel;
        size_t triangles, vertices, border;
    } const cases[] = {
        // 80 rows of 21 quads, none degenerate: 81 x 22 grid points, the
        // border two sides of 80 edges and two of 21. Some corners are
        // reached by steps that round apart in the last bit; they are still
        // one vertex.
        {"default band", TPanelTexts{}, 2 * 1680, 81 * 22, 2 * 80 + 2 * 21},
        // A cone with its apex at s = 0, 80 rows of 20: each row's first quad
        // has A and D at the apex (-0 where cos(r) < 0), so its (C, D, A)
        // goes, and the 81 grid points of the apex are one vertex.
        {"cone", Formulas("s*cos(r)", "s*sin(r)", "s", "0", "1"), 2 * 1600 - 80, 81 * 21 - 80,
         80 + 2 * 20},
        // Nothing depends on s: every quad is a line, so no triangle at all.
        {"a curve", Formulas("cos(r)", "sin(r)", "0"), 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TSampled sampled = Sample(c.panel);
        const TMesh mesh = BuildMesh(sampled.Surface());
        EXPECT_EQ(mesh.Triangles.size(), c.triangles) << c.name;
        EXPECT_EQ(mesh.Vertices.size(), c.vertices) << c.name;
        EXPECT_EQ(BorderEdges(mesh), c.border) << c.name;
        EXPECT_EQ(mesh.Normals.size(), mesh.Vertices.size()) << c.name;
        std::set<int32_t> used;
        for (const auto& t : mesh.Triangles)
            used.insert(t.begin(), t.end());
        EXPECT_EQ(used.size(), mesh.Vertices.size()) << c.name << ": a vertex no triangle uses";
    }
}

// A flat square: every triangle must wind the same way, so each inner edge is
// walked once in each direction, and every normal is the face's own.
TEST(BuildMesh, WindsEveryTriangleTheSameWay)
{
    const TMesh mesh = BuildMesh(Sample(Formulas("r", "s", "0", "0", "1"), 10, 10).Surface());
    std::map<std::pair<int32_t, int32_t>, int> directed;
    for (const auto& t : mesh.Triangles)
        for (int i = 0; i < 3; ++i)
            ++directed[{t[i], t[(i + 1) % 3]}];
    for (const auto& [edge, count] : directed) {
        ASSERT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " walked twice one way";
    }
    // A at (r, s), B at (r, s + step), C at (r + step, s + step): clockwise
    // seen from +z, so the normal is -z.
    for (const TPoint3D& n : mesh.Normals)
        ASSERT_EQ(n.Z, -1.0);
}

class MeshFiles : public TTempFolderTest {
protected:
    MeshFiles() : TTempFolderTest("parasurf-meshfile-test-") {}
    void SetUp() override
    {
        TTempFolderTest::SetUp();
        Mesh = BuildMesh(Sample(TPanelTexts{}).Surface());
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
        const int32_t vertex = Mesh.Triangles[i / 3][i % 3];
        ASSERT_EQ(indices[i].vertex_index, vertex) << "corner " << i;
        ASSERT_EQ(indices[i].normal_index, vertex) << "corner " << i;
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
    EXPECT_NE(text.find("Number of facets                 :  3360"), std::string::npos) << text;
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
