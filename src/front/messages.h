#pragma once
// The messages a pass or a formula ends with, in the two languages the user
// may read them in. The Czech texts are the ones the formula engine and the
// pass write, and every front shows them as they are unless English is
// chosen; English is put in their place at the front's edge, from the
// message's kind, found once in this one table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

enum class TLanguage {
    Czech,    // the program's own texts, exactly as the engine writes them
    English,  // each message's meaning in plain words
};

// Every message of the table, one value each.
enum class TMessageKind {
    BadFormula,        // the text is no formula: the normaliser or the compiler refused it
    BadNumber,         // a number of the formula cannot be converted
    DivisionByZero,    // a divisor was 0 at a point
    BadPowerBase,      // a real power of a negative or zero base
    BadLogArgument,    // ln of 0 or of a negative number
    UndefinedTangent,  // tan at an odd multiple of pi/2
    NegativeRoot,      // sqrt of a negative number
    BadArcsinArgument, // arcsin outside -1..1
    BadArccosArgument, // arccos outside -1..1
    BadFactorialArgument,  // fa of a negative, fractional or too large number
    BadProgram,        // a compiled formula lacks an operand: "1+", "sin()"
    BadLimits,         // limits the sampling would never end with
    FaultDivision,     // a floating-point division by zero outside any formula test
    FaultOverflow,     // a number too large for a Double
    FaultInvalid,      // 0/0, a root of a negative, a conversion out of range
};

struct TMessageText {
    TMessageKind Kind;
    const char* Czech;    // as the engine writes it (the faults' texts are English already)
    const char* English;
};

inline constexpr int32_t MessageCount = 15;
extern const std::array<TMessageText, MessageCount> MessageCatalogue;

// The kind of a message as the engine wrote it (a fault's report may end in
// its full stop); nothing for a text of no kind (a file's, a usage's).
std::optional<TMessageKind> MessageKindOf(const std::string& text);

// text in language: a message of the table, a fault's report, or a note
// that quotes a message, with the message put in its English words; any
// other text, and every text in Czech, as it is.
std::string Translated(const std::string& text, TLanguage language);

// The language a name chooses: "cs" or "en"; nothing for any other name.
std::optional<TLanguage> LanguageNamed(const std::string& name);
const char* LanguageName(TLanguage language);

// The environment variable that chooses the language where no option does.
inline constexpr char LanguageVariable[] = "PARASURF_LANG";

// Why a formula that is valid but for its length is refused, the line under
// its place.
std::string TooLongFormulaText();
