#include "formula/formula.h"

#include <cstddef>
#include <cstring>
#include <string_view>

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

bool UpperCaseAndCheckAlphabet(std::string& text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c == ',')
            c = '.';
        if (!InAlphabet(c))
            return false;
    }
    return true;
}

bool IsValid(const std::string& text)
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
                return false;
        } else if (c == '.') {
            const char before = At(text, at - 1);
            const char after = At(text, at + 1);
            if (!(IsDigit(before) || before == '.') || !(IsDigit(after) || after == '.'))
                return false;
        } else if (IsNameLetter(c)) {
            const size_t end = RunEnd(text, i);
            const std::string_view run(text.data() + i, end - i);
            if (!IsAcceptedRun(run, At(text, static_cast<ptrdiff_t>(end))))
                return false;
            i = end;
            continue;
        }
        ++i;
    }
    return opening == closing;
}

std::string Translate(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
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
            i = end;
            continue;
        }
        if (c == '-' && signPosition)
            result += static_cast<char>(OpUnaryMinus);
        else if (!(c == '+' && signPosition))
            result += c;
        ++i;
    }
    return result;
}

} // namespace

std::string NormalizeFormula(std::string text)
{
    // Every rule below looks at a first character, so an empty formula is
    // rejected before any of them runs.
    if (text.empty())
        return CompilerBadFormula;
    if (!UpperCaseAndCheckAlphabet(text) || !IsValid(text))
        return CompilerBadFormula;
    return Translate(text);
}
