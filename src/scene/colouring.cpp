/*
 * Converts each colouring to the name scene files and the command line use and back, through one
 * table whose order is also the order messages list them in.
 */
#include "scene/colouring.h"

#include <array>
#include <utility>

namespace {

// Every colouring with its name, in the order messages and menus list them.
constexpr std::array<std::pair<TColouring, std::string_view>, 4> Names = {{
    {TColouring::Sides, "sides"},
    {TColouring::Height, "height"},
    {TColouring::R, "r"},
    {TColouring::S, "s"},
}};

} // namespace

std::string ColouringName(TColouring colouring)
{
    for (const auto& [value, name] : Names)
        if (value == colouring)
            return std::string(name);
    // A value outside the table falls back to the first entry's name, "sides".
    return std::string(Names[0].second);
}

std::optional<TColouring> ColouringFromName(std::string_view name)
{
    for (const auto& [value, known] : Names)
        if (known == name)
            return value;
    // The match is exact and case-sensitive, so "Height" gives none.
    return std::nullopt;
}

const std::string& ColouringNames()
{
    // This text is written out by hand, so a colouring added to Names must be added here as well.
    static const std::string text = "sides, height, r or s";
    return text;
}
