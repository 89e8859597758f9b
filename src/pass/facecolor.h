#pragma once
// The colour of one quad's face: which side the eye sees, whether the light
// falls on that side, and the colour it is lit in: a side colour, or a
// palette colour by a quantity of the quad.
#include <cstdint>
#include <span>

#include "pass/quadstore.h"
#include "scene/colouring.h"
#include "scene/surface.h"
#include "view/draw3d.h"

// Sets view.FaceRed, FaceGreen and FaceBlue for quad: the front colour when
// the eye is on the side the normal (C - B) x (A - B) points to, the back
// colour otherwise (an edge-on quad, seen at a cosine of exactly 0, shows its
// back); scaled by the light's cosine when the light falls on the side seen,
// black when it does not.
void ChooseFaceColor(TDraw3D& view, const TQuad& quad);

// What a palette colours by over one pass, and the least and greatest value
// of that quantity over the quads painted: Low takes the palette's first
// entry, High its last.
struct TPaletteRange {
    TColouring By = TColouring::Sides;
    double Low = 0, High = 0;
};

// The quantity a palette colours quad by: its four corners' mean z for
// Height, the parameter at its centre (A's parameter and half a step of
// view's) for R and S; 0 for Sides.
double PaletteQuantity(const TQuad& quad, TColouring by, const TDraw3D& view);
// The range of PaletteQuantity over quads, taken before any is painted.
TPaletteRange PaletteRange(std::span<const TQuad> quads, TColouring by, const TDraw3D& view);
// The palette entry for value: the range mapped evenly onto the entries,
// rounded to the nearest; the middle entry when the range is empty (every
// quad alike) or not a number.
int32_t PaletteIndex(double value, const TPaletteRange& range);

// ChooseFaceColor with the side colours replaced by the palette colour of the
// quad when range.By is not Sides, lit exactly as a side colour is.
void ChooseFaceColor(TDraw3D& view, const TQuad& quad, const TPaletteRange& range);

// How the quads of one surface of a pass are coloured: by its palette's
// range (By is Sides for the side colours), or in its own side colours; its
// steps place a quad's centre for a palette by parameter.
struct TSurfaceLook {
    TPaletteRange Palette;
    TSideColours Sides;
    double RStep = 0, SStep = 0;
};
// Spans each look's palette over quads: each quantity over the quads of
// every surface coloured by it, so that one colour means one value across the
// picture. quads[i].Surface indexes looks.
void SpanPalettes(std::span<const TQuad> quads, std::span<TSurfaceLook> looks);
// ChooseFaceColor for a quad of the surface look describes.
void ChooseFaceColor(TDraw3D& view, const TQuad& quad, const TSurfaceLook& look);
// The colours look gives quad's front and back at full light, before the
// light shades them (a preview lights them itself).
void LookColours(const TQuad& quad, const TSurfaceLook& look, TRgbColour& front, TRgbColour& back);
