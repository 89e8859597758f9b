#include "formula/formula.h"

#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/numconv.h"

namespace {

struct TFunctionName {
    const char* Name;
    uint8_t Code;
};

// Searched in this order; a run of letters must equal a name as a whole, so
// "SQR" never matches the start of "SQRT".
constexpr TFunctionName FunctionNames[] = {
    {"ABS", OpAbs},       {"SIN", OpSin},       {"SQR", OpSqr},       {"SQRT", OpSqrt},
    {"COS", OpCos},       {"ARCTAN", OpArctan}, {"ARCSIN", OpArcsin}, {"ARCCOS", OpArccos},
    {"EXP", OpExp},       {"LN", OpLn},         {"TAN", OpTan},       {"FA", OpFactorial},
};

bool IsNameLetter(char c)
{
    return c != '\0' && std::strchr("ABCEFIKLNOPQRSTXYZ", c) != nullptr;
}

bool IsOperator(char c)
{
    return c != '\0' && std::strchr("*+-/^", c) != nullptr;
}

bool InAlphabet(char c)
{
    return IsDigit(c) || IsNameLetter(c) || (c != '\0' && std::strchr("()*+-./^", c) != nullptr);
}

// The character at index i, or '\0' before the start and past the end; '\0'
// is none of the characters any rule asks for.
char At(const std::string& text, ptrdiff_t i)
{
    if (i < 0 || i >= static_cast<ptrdiff_t>(text.size()))
        return '\0';
    return text[static_cast<size_t>(i)];
}

size_t RunEnd(const std::string& text, size_t start)
{
    size_t end = start;
    while (end < text.size() && IsNameLetter(text[end]))
        ++end;
    return end;
}

// The code of a function name, or 0 when the run is none.
uint8_t FunctionCode(std::string_view run)
{
    for (const TFunctionName& function : FunctionNames)
        if (run == function.Name)
            return function.Code;
    return 0;
}

bool IsAcceptedRun(std::string_view run, char following)
{
    if (run.size() == 1 && IsVariableLetter(run[0]))
        return true;
    if (run == "PI")
        return true;
    return FunctionCode(run) != 0 && following == '(';
}

constexpr size_t NoFailure = std::string::npos;

// The index of the first character outside the alphabet, or NoFailure.
size_t UpperCaseAndCheckAlphabet(std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char& c = text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c == ',')
            c = '.';
        if (!InAlphabet(c))
            return i;
    }
    return NoFailure;
}

// Where the brackets of a text whose counts differ go wrong: the first ')'
// that closes nothing, or the end of the text when a '(' stays open.
size_t UnbalancedBracket(const std::string& text)
{
    int32_t depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
        if (depth < 0)
            return i;
    }
    return text.size();
}

// The index of the first character that breaks a rule, or NoFailure.
size_t FirstInvalid(const std::string& text)
{
    int32_t opening = 0;
    int32_t closing = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const ptrdiff_t at = static_cast<ptrdiff_t>(i);
        if (c == '(') {
            ++opening;
        } else if (c == ')') {
            ++closing;
        } else if (IsOperator(c)) {
            const char next = At(text, at + 1);
            if (next == ')' || IsOperator(next))
                return i + 1;
        } else if (c == '.') {
            const char before = At(text, at - 1);
            const char after = At(text, at + 1);
            if (!(IsDigit(before) || before == '.') || !(IsDigit(after) || after == '.'))
                return i;
        } else if (IsNameLetter(c)) {
            const size_t end = RunEnd(text, i);
            const std::string_view run(text.data() + i, end - i);
            if (!IsAcceptedRun(run, At(text, static_cast<ptrdiff_t>(end))))
                return i;
            i = end;
            continue;
        }
        ++i;
    }
    return opening == closing ? NoFailure : UnbalancedBracket(text);
}

// The translated text; when typedIndex is given, it receives for every
// character of the result the index of the typed character it came from.
std::string Translate(const std::string& text, std::vector<int32_t>* typedIndex)
{
    std::string result;
    result.reserve(text.size());
    const auto from = [&](size_t index) {
        if (typedIndex != nullptr)
            typedIndex->resize(result.size(), static_cast<int32_t>(index));
    };
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const char before = At(text, static_cast<ptrdiff_t>(i) - 1);
        const bool signPosition = i == 0 || before == '(';
        if (IsNameLetter(c)) {
            const size_t end = RunEnd(text, i);
            const std::string_view run(text.data() + i, end - i);
            if (run.size() == 1)
                result += c;
            else if (run == "PI")
                result += 'P';
            else
                result += static_cast<char>(FunctionCode(run));
            from(i);
            i = end;
            continue;
        }
        if (c == '-' && signPosition)
            result += static_cast<char>(OpUnaryMinus);
        else if (!(c == '+' && signPosition))
            result += c;
        from(i);
        ++i;
    }
    return result;
}

} // namespace

TNormalized NormalizeWithPlaces(std::string text, bool keepPlaces)
{
    // Every rule below looks at a first character, so an empty formula is
    // rejected before any of them runs.
    if (text.empty())
        return {CompilerBadFormula, true, 0, {}};
    size_t failure = UpperCaseAndCheckAlphabet(text);
    if (failure == NoFailure)
        failure = FirstInvalid(text);
    if (failure != NoFailure)
        return {CompilerBadFormula, true, static_cast<int32_t>(failure), {}};
    TNormalized normalized;
    normalized.Text = Translate(text, keepPlaces ? &normalized.TypedIndex : nullptr);
    return normalized;
}

std::string NormalizeFormula(std::string text)
{
    return NormalizeWithPlaces(std::move(text), false).Text;
}
