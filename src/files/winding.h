#pragma once
// Winding a mesh's triangles so that other programs take it as it is: each
// piece wound one way throughout, a closed one outward, and normals at the
// corners that agree with the winding.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "files/meshgeometry.h"

// Turns triangles over (in place) piece by piece, a piece being the triangles
// joined through edges that exactly two triangles share:
// - an orientable piece is wound consistently, every such edge walked once
//   each way, keeping the winding of its first triangle;
// - a closed orientable piece (every edge shared by exactly two triangles) is
//   then wound outward: its signed volume is positive;
// - a piece that cannot be wound consistently (a Moebius band, a Klein
//   bottle) keeps its triangles as they came, which from a grid leaves the
//   disagreeing edges along the one seam where the surface turns over.
void WindTriangles(std::vector<std::array<int32_t, 3>>& triangles, std::span<const TPoint3D> vertices);

// The normals of a wound mesh: first one per vertex, the area-weighted sum of
// its triangles' normals, each taken the way it agrees with the first
// triangle round the vertex; then the reverse of each vertex's normal that
// some triangle round it needs, where a surface that cannot be wound
// consistently turns over. `corners` names each corner's normal, which always
// agrees with its triangle's winding.
struct TCornerNormals {
    std::vector<TPoint3D> Normals;
    std::vector<std::array<int32_t, 3>> Corners;
};
TCornerNormals CornerNormals(std::span<const std::array<int32_t, 3>> triangles, std::span<const TPoint3D> vertices);
