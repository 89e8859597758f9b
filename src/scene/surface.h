#pragma once
// One surface of a scene: its three formulas, its two ranges, its colouring
// and an optional title. A scene draws its first surface from the panel's
// texts and any further ones beside it, in one shared view, light, window and
// picture.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/colouring.h"
#include "scene/paneltexts.h"

// A scene holds at most this many surfaces, the first included: enough for
// any figure, and few enough that the finest grid of each still fits memory.
constexpr size_t MaxSurfaces = 8;

// Red, green and blue, each from 0 to 255.
using TRgbColour = std::array<uint8_t, 3>;

// The colours of a surface's two sides at full light; the plain picture's
// by default.
struct TSideColours {
    TRgbColour Front = {FrontColor[0], FrontColor[1], FrontColor[2]};
    TRgbColour Back = {BackColor[0], BackColor[1], BackColor[2]};
    bool operator==(const TSideColours&) const = default;
};

// A surface's texts carry the names of the panel fields they fill, so a
// surface is put onto the panel (or onto the texts a pass reads) field by
// field through SurfaceMembers.
struct TSurface {
    TSurface();

    std::string Title;  // may be empty
    std::string EditRovX;
    std::string EditRovY;
    std::string EditRovZ;
    std::string EditR1;
    std::string EditR2;
    std::string EditS1;
    std::string EditS2;
    TColouring Colour = TColouring::Sides;
    TSideColours Sides;  // the colours of Colour == Sides

    bool operator==(const TSurface&) const = default;
};

// Each text of a surface and the panel text it fills, in the panel's order:
// the three formulas, then r from, r to, s from, s to.
struct TSurfaceMember {
    std::string TSurface::*Surface;
    std::string TPanelTexts::*Panel;
};
extern const std::array<TSurfaceMember, 7> SurfaceMembers;

// The surface's texts put onto texts; the view's, light's and window's stay.
void PutSurface(const TSurface& surface, TPanelTexts& texts);

// "#8febff": a colour as scene files and links write it; and the colour of
// such a text ('#' and six hexadecimal digits, either case), or none.
std::string RgbText(const TRgbColour& rgb);
std::optional<TRgbColour> RgbFromText(std::string_view text);
