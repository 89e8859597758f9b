#include "files/meshfile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <unordered_map>

#include "files/filename.h"
#include "platform/safefile.h"

namespace {

// A corner's coordinates as the key of the vertex table. Adding 0.0 turns -0
// into +0, so corners that compare equal share one vertex.
struct TVertexKey {
    double X, Y, Z;
    bool operator==(const TVertexKey&) const = default;
};

struct TVertexKeyHash {
    size_t operator()(const TVertexKey& key) const
    {
        uint64_t hash = 1469598103934665603ull;
        for (double value : {key.X, key.Y, key.Z})
            hash = (hash ^ std::bit_cast<uint64_t>(value)) * 1099511628211ull;
        return static_cast<size_t>(hash ^ (hash >> 29));
    }
};

TPoint3D Cross(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c)
{
    const double ux = b.X - a.X, uy = b.Y - a.Y, uz = b.Z - a.Z;
    const double vx = c.X - a.X, vy = c.Y - a.Y, vz = c.Z - a.Z;
    return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx, 0};
}

bool SameAsFloats(const TPoint3D& a, const TPoint3D& b)
{
    return static_cast<float>(a.X) == static_cast<float>(b.X) &&
           static_cast<float>(a.Y) == static_cast<float>(b.Y) &&
           static_cast<float>(a.Z) == static_cast<float>(b.Z);
}

bool Degenerate(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c, const TPoint3D& normal)
{
    return (normal.X == 0 && normal.Y == 0 && normal.Z == 0) || SameAsFloats(a, b) ||
           SameAsFloats(b, c) || SameAsFloats(c, a);
}

TPoint3D Unit(const TPoint3D& v)
{
    const double length = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
    if (length == 0 || !std::isfinite(length))
        return {};
    return {v.X / length, v.Y / length, v.Z / length, 0};
}

// A corner of the sampled surface: where it is and which grid point it is.
struct TCorner {
    const TPoint3D& Point;
    size_t GridPoint;
};

class TMeshBuilder {
public:
    void Add(const TCorner& a, const TCorner& b, const TCorner& c)
    {
        const TPoint3D normal = Cross(a.Point, b.Point, c.Point);
        if (Degenerate(a.Point, b.Point, c.Point, normal))
            return;
        std::array<int32_t, 3> triangle = {Index(a), Index(b), Index(c)};
        // Each vertex gathers the normals of its triangles weighted by area.
        for (int32_t vertex : triangle) {
            TPoint3D& sum = Mesh.Normals[static_cast<size_t>(vertex)];
            sum.X += normal.X;
            sum.Y += normal.Y;
            sum.Z += normal.Z;
        }
        Mesh.Triangles.push_back(triangle);
    }

    TMesh Finish()
    {
        for (TPoint3D& normal : Mesh.Normals)
            normal = Unit(normal);
        return std::move(Mesh);
    }

private:
    // The grid point's vertex once it has one; else the vertex of exactly
    // these coordinates, new if need be.
    int32_t Index(const TCorner& corner)
    {
        if (const auto known = GridVertices.find(corner.GridPoint); known != GridVertices.end())
            return known->second;
        const TPoint3D& p = corner.Point;
        const TVertexKey key = {p.X + 0.0, p.Y + 0.0, p.Z + 0.0};
        const auto [it, added] = Indices.try_emplace(key, static_cast<int32_t>(Mesh.Vertices.size()));
        if (added) {
            Mesh.Vertices.push_back({key.X, key.Y, key.Z, 0});
            Mesh.Normals.push_back({});
        }
        GridVertices.emplace(corner.GridPoint, it->second);
        return it->second;
    }

    TMesh Mesh;
    std::unordered_map<TVertexKey, int32_t, TVertexKeyHash> Indices;
    std::unordered_map<size_t, int32_t> GridVertices;
};

// Shortest text that reads back as the same Double.
void PutNumber(std::ostream& out, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    out << text;
}

void WriteObj(const TMesh& mesh, std::ostream& out)
{
    out << "# parasurf surface: " << mesh.Vertices.size() << " vertices, " << mesh.Triangles.size()
        << " triangles\n";
    const char* prefixes[] = {"v ", "vn "};
    const std::vector<TPoint3D>* lists[] = {&mesh.Vertices, &mesh.Normals};
    for (int list = 0; list < 2; ++list)
        for (const TPoint3D& p : *lists[list]) {
            out << prefixes[list];
            PutNumber(out, p.X);
            out << ' ';
            PutNumber(out, p.Y);
            out << ' ';
            PutNumber(out, p.Z);
            out << '\n';
        }
    for (const auto& triangle : mesh.Triangles) {
        out << 'f';
        for (int32_t vertex : triangle)
            out << ' ' << vertex + 1 << "//" << vertex + 1;
        out << '\n';
    }
}

template <typename T>
void PutLittleEndian(std::ostream& out, T value)
{
    static_assert(std::endian::native == std::endian::little);
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutFloats(std::ostream& out, const TPoint3D& p)
{
    PutLittleEndian(out, static_cast<float>(p.X));
    PutLittleEndian(out, static_cast<float>(p.Y));
    PutLittleEndian(out, static_cast<float>(p.Z));
}

// Binary STL: an 80-byte header, the triangle count, and per triangle its unit
// normal, its three corners as floats and an unused 16-bit field.
void WriteStl(const TMesh& mesh, std::ostream& out)
{
    std::string header = "parasurf surface, binary STL";
    header.resize(80, ' ');
    out << header;
    PutLittleEndian(out, static_cast<uint32_t>(mesh.Triangles.size()));
    for (const auto& triangle : mesh.Triangles) {
        const TPoint3D& a = mesh.Vertices[static_cast<size_t>(triangle[0])];
        const TPoint3D& b = mesh.Vertices[static_cast<size_t>(triangle[1])];
        const TPoint3D& c = mesh.Vertices[static_cast<size_t>(triangle[2])];
        PutFloats(out, Unit(Cross(a, b, c)));
        PutFloats(out, a);
        PutFloats(out, b);
        PutFloats(out, c);
        PutLittleEndian(out, static_cast<uint16_t>(0));
    }
}

// Binary PLY: positions as doubles, so they are the surface's own values,
// normals as floats, faces as lists of three indices.
void WritePly(const TMesh& mesh, std::ostream& out)
{
    out << "ply\nformat binary_little_endian 1.0\ncomment parasurf surface\n"
        << "element vertex " << mesh.Vertices.size() << "\n"
        << "property double x\nproperty double y\nproperty double z\n"
        << "property float nx\nproperty float ny\nproperty float nz\n"
        << "element face " << mesh.Triangles.size() << "\n"
        << "property list uchar int vertex_indices\nend_header\n";
    for (size_t i = 0; i < mesh.Vertices.size(); ++i) {
        PutLittleEndian(out, mesh.Vertices[i].X);
        PutLittleEndian(out, mesh.Vertices[i].Y);
        PutLittleEndian(out, mesh.Vertices[i].Z);
        PutFloats(out, mesh.Normals[i]);
    }
    for (const auto& triangle : mesh.Triangles) {
        PutLittleEndian(out, static_cast<uint8_t>(3));
        for (int32_t vertex : triangle)
            PutLittleEndian(out, vertex);
    }
}

} // namespace

TMeshFormat MeshFormatFromFileName(const std::string& fileName)
{
    if (HasExtension(fileName, ".obj"))
        return TMeshFormat::Obj;
    if (HasExtension(fileName, ".stl"))
        return TMeshFormat::Stl;
    if (HasExtension(fileName, ".ply"))
        return TMeshFormat::Ply;
    return TMeshFormat::Unknown;
}

TMesh BuildMesh(const TSampledSurface& surface)
{
    // Grid points are numbered row by row, RowLength + 1 of them a row.
    const size_t rowLength = static_cast<size_t>(std::max(surface.RowLength, 1));
    const size_t pointsPerRow = rowLength + 1;
    TMeshBuilder builder;
    for (size_t i = 0; i < surface.Quads.size(); ++i) {
        const TQuad& quad = surface.Quads[i];
        const size_t a = i / rowLength * pointsPerRow + i % rowLength;  // (r, s)
        const size_t b = a + 1, c = a + pointsPerRow + 1, d = a + pointsPerRow;
        builder.Add({quad.A, a}, {quad.B, b}, {quad.C, c});
        builder.Add({quad.C, c}, {quad.D, d}, {quad.A, a});
    }
    return builder.Finish();
}

TOutcome<> WriteMesh(const TMesh& mesh, const std::string& fileName, TMeshFormat format)
{
    void (*writer)(const TMesh&, std::ostream&) = nullptr;
    switch (format) {
    case TMeshFormat::Obj: writer = WriteObj; break;
    case TMeshFormat::Stl: writer = WriteStl; break;
    case TMeshFormat::Ply: writer = WritePly; break;
    case TMeshFormat::Unknown:
        return TOutcome<>::Failure("unknown mesh format of " + fileName + " (use .obj, .stl or .ply)");
    }
    return WriteFileSafely(fileName, [&](std::ostream& out) { writer(mesh, out); });
}
