#pragma once
// The sampled quads of one pass and their depth sort.
#include <cstdint>

#include "view/types.h"

// One patch of the surface: A = P(r, s), B = P(r, s + SStep),
// C = P(r + RStep, s + SStep), D = P(r + RStep, s), and the squared distance of
// A from the eye. A-C is a diagonal; the pass paints (A, B, C) and (C, D, A).
struct TQuad {
    TPoint3D A, B, C, D;
    double Depth = 0;
};

// Room for every quad of an ordinary pass (at most 1,701) with plenty to spare;
// allocated once for the whole process.
constexpr int32_t QuadStoreSize = 50001;
extern TQuad (&QuadStore)[QuadStoreSize];

// Sorts QuadStore[lo..hi] in place by ascending Depth.
void SortQuads(int32_t lo, int32_t hi);
