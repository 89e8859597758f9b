#include "cli/numberwarning.h"

#include "platform/numconv.h"
#include "scene/fields.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

bool IsNumberOption(const std::string& option)
{
    const TPanelField* field = option.size() > 2 ? FieldByOption(option.substr(2)) : nullptr;
    return field && field->Member != &TPanelTexts::EditRovX && field->Member != &TPanelTexts::EditRovY &&
           field->Member != &TPanelTexts::EditRovZ;
}

std::optional<std::string> PartlyReadWarning(const std::string& option, const std::string& text)
{
    size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    const size_t read = NumberPrefixLength(text);
    if (end == 0 || read >= end)
        return std::nullopt;
    // The number as written, not converted: a prefix beyond the range would
    // fault here, and the pass reports that itself with its place.
    size_t start = 0;
    while (start < read && IsBlank(text[start]))
        ++start;
    const std::string number = start < read ? text.substr(start, read - start) : "0";
    return option + ": read '" + text + "' as " + number;
}
