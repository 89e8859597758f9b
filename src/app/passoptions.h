#pragma once
// How a surface pass runs, beyond the sixteen panel texts. Every default is
// the plain pass: a picture made with default options is the picture made
// without any.

// Which quad shows where two overlap.
enum class THiddenSurfaces {
    Painter,  // far to near, the nearer quad painted over the farther one
    Exact,    // the same order, but a pixel is painted only where it is nearer
};

struct TPassOptions {
    THiddenSurfaces Hidden = THiddenSurfaces::Painter;
    // Leave out the quads whose corners cannot be computed or projected,
    // paint the rest and end with a note, instead of ending at the first.
    bool SkipUndefined = false;
};
