#pragma once
// The surface as a triangle mesh, and the mesh as an OBJ, a binary
// STL or a binary PLY file for modelling programs and 3-D printers.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pass/errorplace.h"
#include "pass/surfacegrid.h"
#include "platform/outcome.h"

enum class TMeshFormat { Obj, Stl, Ply, Unknown };

// The format named by a file name's extension (.obj, .stl, .ply; any case).
TMeshFormat MeshFormatFromFileName(const std::string& fileName);

// The mesh of a sampled grid. Welded corners (weld.h) are one vertex; each
// triangle lists three vertex indices, counter-clockwise seen from the side
// its normal points to (winding.h): outward on a closed surface; elsewhere
// towards dP/dr x dP/ds, the side the picture paints in the back colour.
// Normals are of unit length (zero only where the triangles round a vertex
// cancel out): one per vertex first, then the reversed ones a surface that
// turns over (a Moebius band) needs along its seam; `CornerNormals` names each
// corner's, which agrees with its triangle's winding.
// The surfaces of a scene of several are the mesh's parts, each its own
// group or object in the file: a part's triangles follow the previous part's.
struct TMeshPart {
    std::string Name;
    size_t TriangleCount = 0;
};

struct TMesh {
    std::vector<TPoint3D> Vertices;
    std::vector<TPoint3D> Normals;
    std::vector<std::array<int32_t, 3>> Triangles;
    std::vector<std::array<int32_t, 3>> CornerNormals;
    std::vector<TMeshPart> Parts;  // empty for a mesh of one surface
};

// Each cell of the grid gives the pass's two triangles, (A, C, B) and
// (C, A, D) with A at (r, s), B at (r, s + 1), C at (r + 1, s + 1) and D at
// (r + 1, s), counted in the grid's steps, before they are wound. Vertices
// are kept in the precision the format stores (Doubles for OBJ and PLY,
// floats for STL) and a triangle of no area in that precision is left out,
// and so is a vertex no triangle uses.
//
// A point that is not a finite number, or one the format cannot hold (STL's
// floats end at 3.4e38), refuses the whole mesh, and so does a mesh left with
// no triangle at all. Where a point is to blame, `place` says which formula
// and which r and s; otherwise it stays empty.
TOutcome<TMesh> BuildMesh(const TSurfaceGrid& grid, TMeshFormat format, std::optional<TErrorPlace>& place);

// The mesh of every surface of a scene (parasurf::SampleGrids), one part a
// surface named by PartName from its title in options; each surface is welded and wound on its own, so
// surfaces that meet stay apart. One grid gives BuildMesh's mesh, with no parts.
// Where a point is to blame, `place` also names its surface.
TOutcome<TMesh> BuildSceneMesh(std::span<const TSurfaceGrid> grids, const TPassOptions& options,
                               TMeshFormat format, std::optional<TErrorPlace>& place);

// A part's name as mesh files hold it: the surface's title with each run of
// characters other than ASCII letters, digits and '-' made one '_' (none at
// either end), or "surface-N" (N from 1) for a surface with no such title.
std::string PartName(size_t surface, const std::string& title);

// Writes the mesh through the safe file writer: a failure leaves the file that
// was there as it was.
// An STL file is binary unless `asciiStl` asks for text, whose solids keep
// the parts apart (binary STL has no groups: its parts are one solid).
TOutcome<> WriteMesh(const TMesh& mesh, const std::string& fileName, TMeshFormat format, bool asciiStl = false);
