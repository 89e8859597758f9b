#include "front/filestem.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// A character of the text: its code point and its bytes. A byte that starts
// no well-formed sequence is a character of its own.
struct TCharacter {
    char32_t Point;
    std::string_view Bytes;
};

std::vector<TCharacter> Characters(std::string_view text)
{
    std::vector<TCharacter> characters;
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<uint8_t>(text[at]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        char32_t point = length == 1 ? lead : lead & (0x3f >> (length - 1));
        bool whole = at + length <= text.size();
        for (size_t i = 1; whole && i < length; ++i) {
            const auto next = static_cast<uint8_t>(text[at + i]);
            whole = (next & 0xc0) == 0x80;
            point = point << 6 | (next & 0x3f);
        }
        const size_t taken = whole ? length : 1;
        characters.push_back({whole ? point : lead, text.substr(at, taken)});
        at += taken;
    }
    return characters;
}

// The blanks trimmed from a title's ends: the white space of Unicode.
bool IsBlank(char32_t point)
{
    return (point >= 0x09 && point <= 0x0d) || point == 0x20 || point == 0x85 || point == 0xa0 ||
           point == 0x1680 || (point >= 0x2000 && point <= 0x200a) || point == 0x2028 || point == 0x2029 ||
           point == 0x202f || point == 0x205f || point == 0x3000;
}

bool IsRefused(char32_t point)
{
    const bool control = point < 0x20 || (point >= 0x7f && point <= 0x9f);
    return control || std::u32string_view(U"/\\:*?\"<>|").find(point) != std::u32string_view::npos;
}

} // namespace

std::string FileStemOfTitle(const std::string& title)
{
    std::vector<TCharacter> characters = Characters(title);
    size_t first = 0, last = characters.size();
    while (first < last && IsBlank(characters[first].Point))
        ++first;
    while (last > first && IsBlank(characters[last - 1].Point))
        --last;
    // A leading dot would hide the file.
    while (first < last && characters[first].Point == U'.')
        ++first;
    std::string stem;
    for (size_t i = first; i < last; ++i)
        stem += IsRefused(characters[i].Point) ? std::string_view("-") : characters[i].Bytes;
    return stem;
}
