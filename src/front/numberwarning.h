#pragma once
// A number text read only in part. The panel's conversion reads the longest
// number at the start of a text and drops the rest ("2*pi" is 2, "45,5" is
// 45, "abc" is 0); every front keeps that value, since it is what the panel
// would draw, but says what it read: the command line on standard error, the
// page in its note.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/paneltexts.h"

// A number field's text and what of it was read.
struct TPartRead {
    std::string Key;     // the field's option and scene key, "r2"
    std::string Text;    // as given, "2*pi"
    std::string Number;  // the number read, as written: "2"
    bool operator==(const TPartRead&) const = default;
};

// True for the keys of the fields that hold a number (a limit, an angle or
// the distance), false for the formulas and every other key.
bool IsNumberKey(std::string_view key);

// The number `text` reads as when the text, leading and trailing blanks
// aside, is not one number; nothing when it is, or when it is empty.
std::optional<std::string> PartNumber(const std::string& text);

// What `text` of the number field `key` reads as when the text, leading and
// trailing blanks aside, is not one number; nothing when it is, when it is
// empty or when `key` is no number field.
std::optional<TPartRead> PartlyRead(std::string_view key, const std::string& text);

// Every number field of `texts` read only in part, in the field table's order.
std::vector<TPartRead> PartReads(const TPanelTexts& texts);

// "NAME: read '2*pi' as 2", the field named as its front names it ("--r2" on
// the command line, "r2" in a scene file and on the page).
std::string PartReadText(const TPartRead& read, const std::string& name);
