// Building the mesh of a sampled grid: checking its points against the
// format, welding them, keeping the triangles that have an area and winding
// them.
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "files/meshfile.h"
#include "files/meshgeometry.h"
#include "files/weld.h"
#include "files/winding.h"

namespace {

// The point as the format stores it.
TPoint3D Stored(const TPoint3D& p, TMeshFormat format)
{
    if (format != TMeshFormat::Stl)
        return {p.X, p.Y, p.Z, 0};
    return {static_cast<float>(p.X), static_cast<float>(p.Y), static_cast<float>(p.Z), 0};
}

// Why the format cannot hold this coordinate; nothing when it can.
std::optional<std::string> CoordinateProblem(double value, TMeshFormat format)
{
    if (!std::isfinite(value))
        return "a mesh cannot hold a coordinate that is not a finite number";
    if (format == TMeshFormat::Stl && !std::isfinite(static_cast<float>(value))) {
        char text[128];
        std::snprintf(text, sizeof text, "a coordinate of %.6g is beyond what STL's floats hold (%.2g)", value,
                      static_cast<double>(FLT_MAX));
        return text;
    }
    return std::nullopt;
}

// The first point the format cannot hold, with its formula and place.
TOutcome<> CheckPoints(const TSurfaceGrid& grid, TMeshFormat format, std::optional<TErrorPlace>& place)
{
    const size_t rowLength = grid.S.size();
    for (size_t k = 0; k < grid.Points.size(); ++k) {
        const TPoint3D& p = grid.Points[k];
        const double coordinates[] = {p.X, p.Y, p.Z};
        for (int32_t i = 0; i < 3; ++i)
            if (const std::optional<std::string> problem = CoordinateProblem(coordinates[i], format)) {
                place = TErrorPlace{TErrorStage::Sampling, FieldRovX + i, true, grid.R[k / rowLength],
                                    grid.S[k % rowLength]};
                return TOutcome<>::Failure(*problem);
            }
    }
    return {};
}

class TMeshBuilder {
public:
    TMeshBuilder(std::vector<TPoint3D> stored, std::vector<int32_t> vertexOf)
        : Points(std::move(stored)), VertexOf(std::move(vertexOf)), Index(Points.size(), -1)
    {
    }

    // The triangle of three grid points, unless it has no area as stored.
    void Add(size_t a, size_t b, size_t c)
    {
        const size_t corners[] = {static_cast<size_t>(VertexOf[a]), static_cast<size_t>(VertexOf[b]),
                                  static_cast<size_t>(VertexOf[c])};
        const TLongVector normal = TriangleCross(Points[corners[0]], Points[corners[1]], Points[corners[2]]);
        if (corners[0] == corners[1] || corners[1] == corners[2] || corners[2] == corners[0] ||
            (normal.X == 0 && normal.Y == 0 && normal.Z == 0) || SameCorners(corners))
            return;
        Triangles.push_back({corners[0], corners[1], corners[2]});
    }

    // Vertices numbered in the grid's order, only those a triangle uses; the
    // triangles wound, and the normals that agree with them.
    TMesh Finish()
    {
        for (const auto& triangle : Triangles)
            for (size_t corner : triangle)
                Index[corner] = 0;
        TMesh mesh;
        for (size_t i = 0; i < Index.size(); ++i)
            if (Index[i] == 0) {
                Index[i] = static_cast<int32_t>(mesh.Vertices.size());
                mesh.Vertices.push_back(Points[i]);
            }
        for (const auto& triangle : Triangles)
            mesh.Triangles.push_back({Index[triangle[0]], Index[triangle[1]], Index[triangle[2]]});
        WindTriangles(mesh.Triangles, mesh.Vertices);
        TCornerNormals normals = CornerNormals(mesh.Triangles, mesh.Vertices);
        mesh.Normals = std::move(normals.Normals);
        mesh.CornerNormals = std::move(normals.Corners);
        return mesh;
    }

private:
    // Two welded vertices that still meet once stored (two floats of STL).
    bool SameCorners(const size_t (&corners)[3]) const
    {
        const auto same = [this](size_t i, size_t j) {
            return Points[i].X == Points[j].X && Points[i].Y == Points[j].Y && Points[i].Z == Points[j].Z;
        };
        return same(corners[0], corners[1]) || same(corners[1], corners[2]) || same(corners[2], corners[0]);
    }

    std::vector<TPoint3D> Points;   // every grid point as stored
    std::vector<int32_t> VertexOf;  // the grid point each is welded to
    std::vector<int32_t> Index;     // a used vertex's number in the mesh
    std::vector<std::array<size_t, 3>> Triangles;
};

} // namespace

TOutcome<TMesh> BuildMesh(const TSurfaceGrid& grid, TMeshFormat format, std::optional<TErrorPlace>& place)
{
    place.reset();
    if (const TOutcome<> checked = CheckPoints(grid, format, place); !checked.Ok())
        return TOutcome<TMesh>::Failure(checked.Message());
    std::vector<int32_t> vertexOf = WeldGrid(grid);
    std::vector<TPoint3D> stored;
    stored.reserve(grid.Points.size());
    // A welded point takes its vertex's place, so every triangle at a seam
    // meets the same coordinates.
    for (size_t i = 0; i < grid.Points.size(); ++i)
        stored.push_back(Stored(grid.Points[static_cast<size_t>(vertexOf[i])], format));
    TMeshBuilder builder(std::move(stored), std::move(vertexOf));
    const size_t rowLength = grid.S.size();
    for (size_t i = 0; i + 1 < grid.R.size(); ++i)
        for (size_t j = 0; j + 1 < rowLength; ++j) {
            const size_t a = i * rowLength + j, b = a + 1, c = a + rowLength + 1, d = a + rowLength;
            // Counter-clockwise seen from dP/dr x dP/ds: A to C is a step in
            // r and s, A to B a step in s.
            builder.Add(a, c, b);
            builder.Add(c, a, d);
        }
    TMesh mesh = builder.Finish();
    if (mesh.Triangles.empty())
        return TOutcome<TMesh>::Failure("the mesh is empty: no triangle of the surface has an area");
    return mesh;
}

std::string PartName(size_t surface, const std::string& title)
{
    if (title.empty())
        return "surface-" + std::to_string(surface + 1);
    std::string name;
    for (const char c : title) {
        const bool kept = std::isalnum(static_cast<unsigned char>(c)) || c == '-';
        if (kept)
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "surface-" + std::to_string(surface + 1) : name;
}

TOutcome<TMesh> BuildSceneMesh(std::span<const TSurfaceGrid> grids, const TPassOptions& options,
                               TMeshFormat format, std::optional<TErrorPlace>& place)
{
    if (grids.size() == 1)
        return BuildMesh(grids.front(), format, place);
    TMesh scene;
    for (size_t k = 0; k < grids.size(); ++k) {
        const std::string title =
            k == 0 ? options.SurfaceTitle : k <= options.Further.size() ? options.Further[k - 1].Title : "";
        TOutcome<TMesh> built = BuildMesh(grids[k], format, place);
        if (!built.Ok()) {
            // The place names the surface; a mesh left empty has no place.
            if (!place)
                return TOutcome<TMesh>::Failure(built.Message() + " in "
                                                + SurfaceName(static_cast<int32_t>(k), title));
            place->Surface = static_cast<int32_t>(k);
            place->SurfaceTitle = title;
            return built;
        }
        TMesh& mesh = built.Value();
        const auto vertexBase = static_cast<int32_t>(scene.Vertices.size());
        const auto normalBase = static_cast<int32_t>(scene.Normals.size());
        for (auto& triangle : mesh.Triangles)
            for (int32_t& corner : triangle)
                corner += vertexBase;
        for (auto& corners : mesh.CornerNormals)
            for (int32_t& corner : corners)
                corner += normalBase;
        scene.Parts.push_back({PartName(k, title), mesh.Triangles.size()});
        scene.Vertices.insert(scene.Vertices.end(), mesh.Vertices.begin(), mesh.Vertices.end());
        scene.Normals.insert(scene.Normals.end(), mesh.Normals.begin(), mesh.Normals.end());
        scene.Triangles.insert(scene.Triangles.end(), mesh.Triangles.begin(), mesh.Triangles.end());
        scene.CornerNormals.insert(scene.CornerNormals.end(), mesh.CornerNormals.begin(), mesh.CornerNormals.end());
    }
    return scene;
}
