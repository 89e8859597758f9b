#include "files/meshfile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "files/filename.h"
#include "files/meshgeometry.h"
#include "platform/safefile.h"

namespace {

// Shortest text that reads back as the same Double.
void PutNumber(std::ostream& out, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    out << text;
}

// The part each triangle belongs to; all 0 for a mesh without parts.
std::vector<uint8_t> PartOfTriangles(const TMesh& mesh)
{
    std::vector<uint8_t> part(mesh.Triangles.size(), 0);
    size_t t = 0;
    for (size_t k = 0; k < mesh.Parts.size(); ++k)
        for (size_t i = 0; i < mesh.Parts[k].TriangleCount && t < part.size(); ++i)
            part[t++] = static_cast<uint8_t>(k);
    return part;
}

// The name of the part that begins at triangle t, if one does.
const TMeshPart* PartStartingAt(const TMesh& mesh, size_t t)
{
    size_t start = 0;
    for (const TMeshPart& part : mesh.Parts) {
        if (start == t && part.TriangleCount > 0)
            return &part;
        start += part.TriangleCount;
    }
    return nullptr;
}

void WriteObj(const TMesh& mesh, std::ostream& out)
{
    if (!mesh.Parts.empty())
        out << "# parasurf scene of " << mesh.Parts.size() << " surfaces, one object each\n";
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
    for (size_t t = 0; t < mesh.Triangles.size(); ++t) {
        if (const TMeshPart* part = PartStartingAt(mesh, t))
            out << "o " << part->Name << '\n';
        out << 'f';
        for (size_t k = 0; k < 3; ++k)
            out << ' ' << mesh.Triangles[t][k] + 1 << "//" << mesh.CornerNormals[t][k] + 1;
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
        PutFloats(out, Unit(TriangleCross(a, b, c)));
        PutFloats(out, a);
        PutFloats(out, b);
        PutFloats(out, c);
        PutLittleEndian(out, static_cast<uint16_t>(0));
    }
}

// ASCII STL: one named solid a part (one for a mesh without parts), each triangle
// with its unit normal and its corners as STL's floats.
void WriteAsciiStl(const TMesh& mesh, std::ostream& out)
{
    const auto put = [&out](const char* prefix, const TPoint3D& p) {
        char text[128];
        std::snprintf(text, sizeof text, "%s %.9g %.9g %.9g\n", prefix, static_cast<double>(static_cast<float>(p.X)),
                      static_cast<double>(static_cast<float>(p.Y)), static_cast<double>(static_cast<float>(p.Z)));
        out << text;
    };
    const std::vector<TMeshPart> parts =
        mesh.Parts.empty() ? std::vector<TMeshPart>{{"surface", mesh.Triangles.size()}} : mesh.Parts;
    size_t t = 0;
    for (const TMeshPart& part : parts) {
        out << "solid " << part.Name << '\n';
        for (size_t i = 0; i < part.TriangleCount; ++i, ++t) {
            const auto& triangle = mesh.Triangles[t];
            const TPoint3D& a = mesh.Vertices[static_cast<size_t>(triangle[0])];
            const TPoint3D& b = mesh.Vertices[static_cast<size_t>(triangle[1])];
            const TPoint3D& c = mesh.Vertices[static_cast<size_t>(triangle[2])];
            put("  facet normal", Unit(TriangleCross(a, b, c)));
            out << "    outer loop\n";
            put("      vertex", a);
            put("      vertex", b);
            put("      vertex", c);
            out << "    endloop\n  endfacet\n";
        }
        out << "endsolid " << part.Name << '\n';
    }
}

// Binary PLY: positions as doubles, so they are the surface's own values,
// normals as floats, faces as lists of three indices. PLY holds one normal a
// vertex: along the seam of a surface that turns over, it is the one that
// agrees with the vertex's first triangle.
void WritePly(const TMesh& mesh, std::ostream& out)
{
    out << "ply\nformat binary_little_endian 1.0\ncomment parasurf surface\n"
        << "element vertex " << mesh.Vertices.size() << "\n"
        << "property double x\nproperty double y\nproperty double z\n"
        << "property float nx\nproperty float ny\nproperty float nz\n"
        << "element face " << mesh.Triangles.size() << "\n"
        << "property list uchar int vertex_indices\n"
        << (mesh.Parts.empty() ? "" : "property uchar surface\n") << "end_header\n";
    const std::vector<uint8_t> partOf = PartOfTriangles(mesh);
    for (size_t i = 0; i < mesh.Vertices.size(); ++i) {
        PutLittleEndian(out, mesh.Vertices[i].X);
        PutLittleEndian(out, mesh.Vertices[i].Y);
        PutLittleEndian(out, mesh.Vertices[i].Z);
        PutFloats(out, mesh.Normals[i]);
    }
    for (size_t t = 0; t < mesh.Triangles.size(); ++t) {
        PutLittleEndian(out, static_cast<uint8_t>(3));
        for (int32_t vertex : mesh.Triangles[t])
            PutLittleEndian(out, vertex);
        // A scene's surfaces are told apart by their number, from 0.
        if (!mesh.Parts.empty())
            PutLittleEndian(out, partOf[t]);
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

TOutcome<> WriteMesh(const TMesh& mesh, const std::string& fileName, TMeshFormat format, bool asciiStl)
{
    void (*writer)(const TMesh&, std::ostream&) = nullptr;
    switch (format) {
    case TMeshFormat::Obj: writer = WriteObj; break;
    case TMeshFormat::Stl: writer = asciiStl ? WriteAsciiStl : WriteStl; break;
    case TMeshFormat::Ply: writer = WritePly; break;
    case TMeshFormat::Unknown:
        return TOutcome<>::Failure("unknown mesh format of " + fileName + " (use .obj, .stl or .ply)");
    }
    return WriteFileSafely(fileName, [&](std::ostream& out) { writer(mesh, out); });
}
