/*
 * Maps a surface's seven texts onto the panel's through SurfaceMembers, each row pairing a
 * TSurface member with its TPanelTexts member. The constructor takes each default from the field
 * table through FieldOf, and PutSurface copies in the other direction. The rest converts side
 * colours to and from #rrggbb text.
 */
#include "scene/surface.h"

#include <cstdio>

#include "scene/fields.h"

const std::array<TSurfaceMember, 7> SurfaceMembers = {{
    {&TSurface::EditRovX, &TPanelTexts::EditRovX},
    {&TSurface::EditRovY, &TPanelTexts::EditRovY},
    {&TSurface::EditRovZ, &TPanelTexts::EditRovZ},
    {&TSurface::EditR1, &TPanelTexts::EditR1},
    {&TSurface::EditR2, &TPanelTexts::EditR2},
    {&TSurface::EditS1, &TPanelTexts::EditS1},
    {&TSurface::EditS2, &TPanelTexts::EditS2},
}};

TSurface::TSurface()
{
    for (const TSurfaceMember& member : SurfaceMembers)
        this->*member.Surface = FieldOf(member.Panel).Default;
}

void PutSurface(const TSurface& surface, TPanelTexts& texts)
{
    for (const TSurfaceMember& member : SurfaceMembers)
        texts.*member.Panel = surface.*member.Surface;
}

std::string RgbText(const TRgbColour& rgb)
{
    char text[8];
    // Eight bytes hold the '#', six hex digits and the terminator, each channel as two lowercase
    // digits; for example {255, 0, 16} gives "#ff0010".
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    return text;
}

std::optional<TRgbColour> RgbFromText(std::string_view text)
{
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    TRgbColour rgb{};
    for (size_t i = 0; i < 3; ++i) {
        const int high = digit(text[1 + 2 * i]), low = digit(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // Digits of either case are accepted: "#Ff0010" gives 15*16+15 = 255 for red.
        rgb[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return rgb;
}
