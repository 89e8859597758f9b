#pragma once
// How a surface pass runs, beyond the sixteen panel texts. Every default is
// the plain pass: a picture made with default options is the picture made
// without any.
#include <cstdint>

// Which quad shows where two overlap.
enum class THiddenSurfaces {
    Painter,  // far to near, the nearer quad painted over the farther one
    Exact,    // the same order, but a pixel is painted only where it is nearer
};

// The plain pass's grid, and the finest a pass samples: each of R and S from
// 1 to MaxGridSide.
constexpr int32_t PlainGridR = 80, PlainGridS = 20;
constexpr int32_t MaxGridSide = 1000;

struct TPassOptions {
    THiddenSurfaces Hidden = THiddenSurfaces::Painter;
    // Leave out the quads whose corners cannot be computed or projected,
    // paint the rest and end with a note, instead of ending at the first.
    bool SkipUndefined = false;
    // The grid: the r range is walked in steps of a GridR-th, the s range in
    // steps of a GridS-th. 80 x 20 is the plain pass and its quad store.
    int32_t GridR = PlainGridR, GridS = PlainGridS;
};
