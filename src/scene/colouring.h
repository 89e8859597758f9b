#pragma once
// How the faces of a surface are coloured: the two side colours, or a palette
// by a quantity of each quad. A choice of the person drawing, kept in scene
// files and handed to the pass, so the desktop, the command line and the web
// page name it alike.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Red, green, blue of the two sides at full light: the plain picture's.
constexpr uint8_t FrontColor[3] = {143, 235, 255};
constexpr uint8_t BackColor[3] = {255, 188, 112};

enum class TColouring {
    Sides,   // the front and back colours (the plain picture)
    Height,  // the palette by the quad's centre's z
    R,       // the palette by the parameter r at the quad's centre
    S,       // the palette by the parameter s at the quad's centre
};

// The colouring's name as the command line and scene files write it
// ("sides", "height", "r", "s").
std::string ColouringName(TColouring colouring);
// The colouring of a name, or none for any other text.
std::optional<TColouring> ColouringFromName(std::string_view name);
// "sides, height, r or s", for messages.
const std::string& ColouringNames();
