#pragma once
// The viridis palette: dark blue through green to yellow, its lightness
// rising evenly, so a colour's place in it reads the same in print, on a
// projector and to most colour-blind eyes.
#include <array>
#include <cstdint>

struct TPaletteColor {
    uint8_t Red, Green, Blue;
};

constexpr int ViridisSize = 128;
// Entry 0 is the low end, entry ViridisSize - 1 the high end.
extern const std::array<TPaletteColor, ViridisSize> Viridis;
