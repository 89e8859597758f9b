/*
 * Maps each message the engine writes in Czech to its kind and its English words, all through the
 * one table MessageCatalogue. EntryOf finds a text's row by whole-text match after dropping one
 * final full stop, and both MessageKindOf and Translated go through it. When no row matches the
 * whole text, Translated replaces the first row's text found inside it instead. LanguageNamed and
 * LanguageName convert between the two languages and their short names.
 */
#include "front/messages.h"

#include "formula/formula.h"
#include "pass/passhost.h"
#include "platform/floatfault.h"

// MessageCount must stay equal to the number of rows listed here; the rows follow the order of
// TMessageKind.
const std::array<TMessageText, MessageCount> MessageCatalogue = {{
    {TMessageKind::BadFormula, CompilerBadFormula, "Syntax error in the formula"},
    {TMessageKind::BadNumber, CompilerBadNumber, "A number in the formula cannot be read"},
    {TMessageKind::DivisionByZero, EvalDivisionByZero, "Division by zero"},
    {TMessageKind::BadPowerBase, EvalBadPowerBase, "Invalid base of a real power"},
    {TMessageKind::BadLogArgument, EvalBadLogArgument, "Invalid argument of the logarithm"},
    {TMessageKind::UndefinedTangent, EvalUndefinedTangent, "Tangent undefined"},
    {TMessageKind::NegativeRoot, EvalNegativeRoot, "Square root of a negative number"},
    {TMessageKind::BadArcsinArgument, EvalBadArcsinArgument, "Invalid argument of arcsin"},
    {TMessageKind::BadArccosArgument, EvalBadArccosArgument, "Invalid argument of arccos"},
    {TMessageKind::BadFactorialArgument, EvalBadFactorialArgument, "Invalid argument of the factorial"},
    {TMessageKind::BadProgram, EvalBadFormula, "The formula cannot be evaluated: an operand is missing"},
    {TMessageKind::BadLimits, BadLimitsMessage.c_str(), "Invalid parameter limits"},
    {TMessageKind::FaultDivision, FaultText(FloatFaultKind::DivisionByZero), "Floating point division by zero"},
    {TMessageKind::FaultOverflow, FaultText(FloatFaultKind::Overflow), "Floating point overflow"},
    {TMessageKind::FaultInvalid, FaultText(FloatFaultKind::InvalidOperation), "Invalid floating point operation"},
}};

namespace {

// Only a whole-text match counts, so a message with anything after it other than one full stop is
// not found here.
const TMessageText* EntryOf(const std::string& text)
{
    // A fault's report is its text and a full stop.
    const std::string bare = !text.empty() && text.back() == '.' ? text.substr(0, text.size() - 1) : text;
    // Rows are tried in table order and the first equal row is returned.
    for (const TMessageText& entry : MessageCatalogue)
        if (bare == entry.Czech)
            return &entry;
    return nullptr;
}

} // namespace

std::optional<TMessageKind> MessageKindOf(const std::string& text)
{
    const TMessageText* entry = EntryOf(text);
    return entry != nullptr ? std::optional(entry->Kind) : std::nullopt;
}

std::string Translated(const std::string& text, TLanguage language)
{
    // Czech is the engine's own language, so nothing is looked up.
    if (language == TLanguage::Czech)
        return text;
    // EntryOf removed at most a final full stop, so the row's Czech text is a prefix of text; the
    // English words replace it and the rest, such as that stop, is kept.
    if (const TMessageText* entry = EntryOf(text))
        return entry->English + text.substr(std::string(entry->Czech).size());
    // A note quotes the message of the first quad it left out; no Czech text
    // of the table holds another, so the first found is the one quoted.
    std::string translated = text;
    for (const TMessageText& entry : MessageCatalogue)
        if (const size_t at = translated.find(entry.Czech); at != std::string::npos) {
            translated.replace(at, std::string(entry.Czech).size(), entry.English);
            break;
        }
    return translated;
}

// The match is exact and case-sensitive: "EN" or "en_US" gives nothing.
std::optional<TLanguage> LanguageNamed(const std::string& name)
{
    if (name == "cs")
        return TLanguage::Czech;
    if (name == "en")
        return TLanguage::English;
    return std::nullopt;
}

const char* LanguageName(TLanguage language)
{
    // Any value other than Czech is named "en".
    return language == TLanguage::Czech ? "cs" : "en";
}

std::string TooLongFormulaText()
{
    return "A formula holds at most " + std::to_string(ProgramCells - 1) + " cells.";
}
