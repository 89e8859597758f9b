// The messages in the user's language: the Czech texts as the engine writes
// them, English put in their place, and the explanation of every one of them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "formula/formula.h"
#include "front/messages.h"
#include "front/passstart.h"
#include "pass/passhost.h"
#include "platform/floatfault.h"

namespace {

// Every Czech message, a fault's report among them, must give the listed English, come back
// unchanged in Czech, and be recognised as a catalogue message.
TEST(Messages, EachMessageHasItsEnglishMeaning)
{
    struct Case { std::string czech; const char* english; };
    const Case cases[] = {
        {CompilerBadFormula, "Syntax error in the formula"},
        {CompilerBadNumber, "A number in the formula cannot be read"},
        {EvalDivisionByZero, "Division by zero"},
        {EvalBadPowerBase, "Invalid base of a real power"},
        {EvalBadLogArgument, "Invalid argument of the logarithm"},
        {EvalUndefinedTangent, "Tangent undefined"},
        {EvalNegativeRoot, "Square root of a negative number"},
        {EvalBadArcsinArgument, "Invalid argument of arcsin"},
        {EvalBadArccosArgument, "Invalid argument of arccos"},
        {EvalBadFactorialArgument, "Invalid argument of the factorial"},
        {EvalBadFormula, "The formula cannot be evaluated: an operand is missing"},
        {BadLimitsMessage, "Invalid parameter limits"},
        // A fault's report keeps its full stop.
        {FaultReport({FloatFaultKind::Overflow}), "Floating point overflow."},
        {FaultReport({FloatFaultKind::InvalidOperation}), "Invalid floating point operation."},
        {FaultReport({FloatFaultKind::DivisionByZero}), "Floating point division by zero."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Translated(c.czech, TLanguage::English), c.english) << c.czech;
        EXPECT_EQ(Translated(c.czech, TLanguage::Czech), c.czech) << c.czech;
        // A kind is found only for a text the catalogue knows.
        EXPECT_TRUE(MessageKindOf(c.czech).has_value()) << c.czech;
    }
}

// A message's index in the catalogue must equal its Kind, so a kind can index the table directly.
TEST(Messages, EveryKindIsInTheTableOnceAndTheTwoBadFormulasDiffer)
{
    for (size_t i = 0; i < MessageCatalogue.size(); ++i) {
        EXPECT_EQ(static_cast<size_t>(MessageCatalogue[i].Kind), i) << MessageCatalogue[i].Czech;
        // Each pair is visited once (j < i). Containment is checked both ways because it is not
        // symmetric.
        for (size_t j = 0; j < i; ++j) {
            // No two kinds may read the same in English.
            EXPECT_STRNE(MessageCatalogue[i].English, MessageCatalogue[j].English);
            // A note is translated by the message it quotes: no message may hold another.
            EXPECT_EQ(std::string(MessageCatalogue[i].Czech).find(MessageCatalogue[j].Czech), std::string::npos)
                << MessageCatalogue[i].Czech;
            EXPECT_EQ(std::string(MessageCatalogue[j].Czech).find(MessageCatalogue[i].Czech), std::string::npos)
                << MessageCatalogue[j].Czech;
        }
    }
    // The compiler's and the evaluator's bad-formula texts must map to different kinds, so each
    // keeps its own English.
    EXPECT_EQ(MessageKindOf(CompilerBadFormula), TMessageKind::BadFormula);
    EXPECT_EQ(MessageKindOf(EvalBadFormula), TMessageKind::BadProgram);
}

// In a note, only the quoted catalogue message is replaced. A note whose quoted text is already
// English, a text quoting no message, and the empty text come back unchanged in both languages.
TEST(Messages, NotesQuoteTheirMessageInTheLanguageAndOtherTextsStayAsTheyAre)
{
    struct Case { std::string text, english; };
    const Case cases[] = {
        {"Left out 3 of 10 quads; the first: Dělení nulou, in z(r,s)= at r = 1.0000, s = 0.0000",
         "Left out 3 of 10 quads; the first: Division by zero, in z(r,s)= at r = 1.0000, s = 0.0000"},
        {"Left out 1 of 2 quads; the first: Floating point overflow, in the distance from the eye",
         "Left out 1 of 2 quads; the first: Floating point overflow, in the distance from the eye"},
        {"cannot write x.png: No space left on device", "cannot write x.png: No space left on device"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Translated(c.text, TLanguage::English), c.english) << c.text;
        EXPECT_EQ(Translated(c.text, TLanguage::Czech), c.text) << c.text;
    }
    // A text that is no message, nor holds one, has no kind.
    EXPECT_FALSE(MessageKindOf("cannot write x.png").has_value());
}

// Only the exact lower-case short names are accepted. Upper case, full names and unknown codes
// give no language.
TEST(Messages, ALanguageIsChosenByItsShortName)
{
    struct Case { const char* name; std::optional<TLanguage> language; };
    const Case cases[] = {
        {"cs", TLanguage::Czech}, {"en", TLanguage::English},
        {"", std::nullopt}, {"EN", std::nullopt}, {"de", std::nullopt}, {"english", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageNamed(c.name), c.language) << c.name;
    // LanguageName and LanguageNamed must round-trip for both languages.
    for (const TLanguage language : {TLanguage::Czech, TLanguage::English})
        EXPECT_EQ(LanguageNamed(LanguageName(language)), language);
}

// The section of a file between "<!-- MARK: begin -->" and its end marker.
std::string Section(const std::string& path, const std::string& mark)
{
    std::ifstream file(path);
    std::stringstream text;
    // The whole file is read into one string. A file that cannot be opened leaves it empty, so
    // both markers go unfound.
    text << file.rdbuf();
    const std::string whole = text.str();
    const size_t begin = whole.find("<!-- " + mark + ": begin -->");
    const size_t end = whole.find("<!-- " + mark + ": end -->");
    // A missing marker, or an end marker before the begin marker, gives an empty section.
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return {};
    // The section starts with the begin marker itself and stops just before the end marker.
    return whole.substr(begin, end - begin);
}

TEST(Messages, TheReadmeExplainsEveryMessageInBothLanguages)
{
    const std::string table = Section(PARASURF_README, "messages table");
    // Without the table every row check below would fail, so the test stops here with one clear
    // message.
    ASSERT_FALSE(table.empty()) << PARASURF_README << " has no messages table";
    for (const TMessageText& entry : MessageCatalogue) {
        const std::string row = "| " + std::string(entry.Czech) + " | " + entry.English + " | ";
        // The leading newline makes the row begin a line, so the message quoted in some later
        // column does not count.
        EXPECT_NE(table.find("\n" + row), std::string::npos) << "no row begins with \"" << row << "\"";
    }
    // The README must also explain the length limit's text.
    EXPECT_NE(table.find(TooLongFormulaText()), std::string::npos);
}

// A compile error gets the length line only when its character lies past the limit, in a formula
// too long. A sampling error names the point, not a character.
TEST(PlaceLines, AFormulaRefusedForItsLengthAloneSaysWhy)
{
    TPanelTexts texts;
    std::string longFormula = "r";
    // "r" plus 130 × "+r" makes 261 characters, so position 256 still lies inside the text.
    for (int i = 0; i < 130; ++i)
        longFormula += "+r";
    texts.EditRovY = longFormula;
    texts.EditRovZ = "r+";
    struct Case { TErrorPlace place; std::string lines; };
    const Case cases[] = {
        {{TErrorStage::Compiling, FieldRovY, false, 0, 0, 256},
         "in y(r,s)= at character 257\nA formula holds at most 255 cells.\n"},
        // Refused for its own fault, not its length: the place alone.
        {{TErrorStage::Compiling, FieldRovZ, false, 0, 0, 2}, "in z(r,s)= at character 3\n"},
        // The same long formula failing as it is evaluated is no matter of length.
        {{TErrorStage::Sampling, FieldRovY, true, 1, 2}, "in y(r,s)= at r = 1.0000, s = 2.0000\n"},
        {DerivingY2Place, "in y = to, while deriving it from the window and the picture's shape\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceLines(c.place, texts), c.lines) << c.lines;
}

} // namespace
