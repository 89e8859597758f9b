#pragma once
// How a surface pass runs, beyond the sixteen panel texts. Every default is
// the plain pass: a picture made with default options is the picture made
// without any.
#include <cstdint>
#include <string>
#include <vector>

#include "scene/colouring.h"
#include "scene/surface.h"

struct TScene;

// Which quad shows where two overlap.
enum class THiddenSurfaces {
    Painter,  // far to near, the nearer quad painted over the farther one
    Exact,    // the same order, but a pixel is painted only where it is nearer
};

// The plain pass's grid, and the finest a pass samples: each of R and S from
// 1 to MaxGridSide.
constexpr int32_t PlainGridR = 80, PlainGridS = 20;
constexpr int32_t MaxGridSide = 1000;

// Smooth edges: from 1 (off) to MaxAntialias times the picture's side, and
// never a drawn-large side over MaxSmoothSide (a larger factor is lowered to
// fit), which keeps its pixels and depth buffer within a few hundred MB.
constexpr int32_t MaxAntialias = 8;
constexpr int32_t MaxSmoothSide = 8192;

struct TPassOptions {
    THiddenSurfaces Hidden = THiddenSurfaces::Painter;
    // Leave out the quads whose corners cannot be computed or projected,
    // paint the rest and end with a note, instead of ending at the first.
    bool SkipUndefined = false;
    // The grid: the r range is walked in steps of a GridR-th, the s range in
    // steps of a GridS-th. 80 x 20 is the plain pass and its quad store.
    int32_t GridR = PlainGridR, GridS = PlainGridS;
    // Smooth edges: the pass drawn at Antialias times the picture's size by
    // the same rasteriser, then each Antialias x Antialias block averaged
    // into one pixel. 1 draws the picture itself.
    int32_t Antialias = 1;
    // The faces' colours: the two side colours, or the palette by a quantity.
    TColouring Colour = TColouring::Sides;
    // The side colours of the panel's surface, and its title, which a message
    // of a scene of several surfaces names.
    TSideColours Sides;
    std::string SurfaceTitle;
    // The surfaces drawn with the panel's in the same view, light, window and
    // picture, each coloured in its own way; none in the plain pass.
    std::vector<TSurface> Further;
};

// The scene's colouring, its first surface's side colours and title and its
// further surfaces into options; how the pass runs stays.
void TakeSceneSurfaces(const TScene& scene, TPassOptions& options);
