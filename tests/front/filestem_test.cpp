// A scene's title as a file name's stem.
#include <gtest/gtest.h>

#include <string>

#include "front/filestem.h"

namespace {

// Each case trims blanks at both ends, wide ones as well as ASCII, turns characters a file name
// refuses and control characters into dashes, and drops leading dots. Other bytes stay as they
// are, even a malformed one. A title of blanks and dots alone yields an empty stem.
TEST(FileStem, RefusedCharactersBecomeDashesAndNoDotLeads)
{
    // `name` only labels a failing case.
    struct Case { const char* name; std::string title, stem; };
    const Case cases[] = {
        {"plain", "Torus", "Torus"},
        {"blanks around trimmed, inside kept", "  Klein bottle\t", "Klein bottle"},
        {"what a file name cannot hold", "a/b\\c:d*e?f\"g<h>i|j", "a-b-c-d-e-f-g-h-i-j"},
        {"control characters", "a\x01" "b\x7f" "c\xc2\x85" "d\xc2\x9f" "e", "a-b-c-d-e"},
        {"letters beyond ASCII kept", "Möbiusův pás – 2", "Möbiusův pás – 2"},
        {"wide blanks trimmed", "\xc2\xa0\xe3\x80\x80" "Dini\xe2\x80\x83", "Dini"},
        {"leading dots dropped", " ..hidden.", "hidden."},
        {"nothing left", " ... ", ""},
        {"empty", "", ""},
        {"a broken byte kept as it is", "a\xff" "b", "a\xff" "b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileStemOfTitle(c.title), c.stem) << c.name;
}

} // namespace
