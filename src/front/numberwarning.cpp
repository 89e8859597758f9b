/*
 * Finds number fields whose text the panel's conversion reads only in part, and says what it read.
 * PartNumber compares the length NumberPrefixLength reads with the text's length less trailing
 * blanks. PartlyRead limits this to number fields, and PartReads walks the panel's field table, so
 * its reads come in that table's order.
 */
#include "front/numberwarning.h"

#include "platform/numconv.h"
#include "scene/fields.h"

namespace {

// Only space and tab count, so any other white space at the end makes a text partly read.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

bool IsNumberKey(std::string_view key)
{
    // An empty key is refused before the field lookup.
    const TPanelField* field = key.empty() ? nullptr : FieldByOption(key);
    return field && !IsFormulaField(*field);
}

std::optional<std::string> PartNumber(const std::string& text)
{
    size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    const size_t read = NumberPrefixLength(text);
    // An empty or all-blank text, or a prefix that reaches the trailing blanks, is read whole: "2
    // " gives nothing, "2*pi" gives "2".
    if (end == 0 || read >= end)
        return std::nullopt;
    // The number as written, not converted: a prefix beyond the range would
    // fault here, and the pass reports that itself with its place.
    size_t start = 0;
    while (start < read && IsBlank(text[start]))
        ++start;
    // When only blanks were read, as for "abc", the value is 0, written "0".
    return start < read ? text.substr(start, read - start) : "0";
}

std::optional<TPartRead> PartlyRead(std::string_view key, const std::string& text)
{
    if (!IsNumberKey(key))
        return std::nullopt;
    if (std::optional<std::string> number = PartNumber(text))
        return TPartRead{std::string(key), text, *number};
    return std::nullopt;
}

std::vector<TPartRead> PartReads(const TPanelTexts& texts)
{
    std::vector<TPartRead> reads;
    for (const TPanelField& field : PanelFields)
        if (IsTypedField(field))
            if (std::optional<TPartRead> read = PartlyRead(field.Option, texts.*field.Member))
                reads.push_back(*read);
    return reads;
}

std::string PartReadText(const TPartRead& read, const std::string& name)
{
    return name + ": read '" + read.Text + "' as " + read.Number;
}
