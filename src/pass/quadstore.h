#pragma once
// The sampled quads of one pass and their depth sort.
#include <cstdint>
#include <span>

#include "view/types.h"

// One patch of the surface: A = P(r, s), B = P(r, s + SStep),
// C = P(r + RStep, s + SStep), D = P(r + RStep, s), and the squared distance of
// A from the eye. A-C is a diagonal; the pass paints (A, B, C) and (C, D, A).
struct TQuad {
    TPoint3D A, B, C, D;
    double Depth = 0;
    // The parameters at A, (r, s), for a palette by parameter.
    double R = 0, S = 0;
    // The scene's surface the quad is of, from 0: its colouring paints it.
    int32_t Surface = 0;
    // The distinct points of the pass's sampling that A, B, C and D are
    // (their slots in TSampledCorners), -1 for a corner that is none: the
    // painting takes each distinct point to pixels once.
    int32_t Points[4] = {-1, -1, -1, -1};
};

// Room for every quad of an ordinary pass (at most 1,701) with plenty to spare;
// allocated once for the whole process.
constexpr int32_t QuadStoreSize = 50001;
extern TQuad (&QuadStore)[QuadStoreSize];

// Sorts QuadStore[lo..hi] in place by ascending Depth.
void SortQuads(int32_t lo, int32_t hi);
// The same sort on any array of quads: quads[lo..hi], in place.
void SortQuads(TQuad* quads, int32_t lo, int32_t hi);

// The store for a pass on a grid of gridR x gridS quads: QuadStore itself
// for the plain 80 x 20 grid; for any other a store on the heap with room for
// every quad the stepping can reach: one more row and column than the grid
// (it may overshoot the upper limit once), and more again on fine grids,
// where limits a few 6-byte steps apart leave each step short by a rounding
// (up to 1,328 a side on a grid side of 1000). So its end refuses, like
// QuadStore's, only limits that cannot end. The heap store is kept for the
// next pass and grows when a pass needs more. A pass of several surfaces
// takes room for each; on the plain grid QuadStore holds far more than its
// largest scene.
std::span<TQuad> QuadStoreFor(int32_t gridR, int32_t gridS, size_t surfaces = 1);
