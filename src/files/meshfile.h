#pragma once
// The sampled surface as a triangle mesh, and the mesh as an OBJ, a binary
// STL or a binary PLY file for modelling programs and 3-D printers.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pass/pass.h"
#include "pass/quadstore.h"
#include "platform/outcome.h"

enum class TMeshFormat { Obj, Stl, Ply, Unknown };

// The format named by a file name's extension (.obj, .stl, .ply; any case).
TMeshFormat MeshFormatFromFileName(const std::string& fileName);

// A corner of the grid is one vertex, whichever quads share it, and so are
// corners at different places of the grid that are exactly equal (a pole, a
// seam that closes exactly); each triangle lists three
// vertex indices, counter-clockwise seen from the side the picture paints in
// the front colour. Normals are per vertex, of unit length (zero only where
// the triangles round a vertex cancel out).
struct TMesh {
    std::vector<TPoint3D> Vertices;
    std::vector<TPoint3D> Normals;
    std::vector<std::array<int32_t, 3>> Triangles;
};

// Each quad gives the pass's two triangles (A, B, C) and (C, D, A). A
// triangle of no area, or one whose corners meet once rounded to the single
// precision STL stores, is left out, and so is a vertex no triangle uses.
// Neighbouring quads reach a shared corner by different steps, which may round
// differently in the last bit; the vertex takes the first quad's value.
TMesh BuildMesh(const TSampledSurface& surface);

// Writes the mesh through the safe file writer: a failure leaves the file that
// was there as it was.
TOutcome<> WriteMesh(const TMesh& mesh, const std::string& fileName, TMeshFormat format);
