#include "formula/formula.h"

#include <limits>
#include <string_view>
#include <vector>

#include "platform/numconv.h"

namespace {

// The last cell of a program always stays an end mark, so the output holds at
// most ProgramCells - 1 cells; the operator stack has the same bound.
constexpr int32_t MaxOutputCells = ProgramCells - 1;

bool IsDigitOrPoint(char c)
{
    return IsDigit(c) || c == '.';
}

bool IsFunctionCode(uint8_t kind)
{
    return kind >= OpSin && kind <= OpFactorial;
}

bool IsBinaryKind(uint8_t kind)
{
    return kind == '+' || kind == '-' || kind == '*' || kind == '/' || kind == '^';
}

// Whether an arriving operator moves the waiting one on top of the stack to
// the output first. A bracket is never passed; a function is moved by
// everything, which makes it bind tightest. A unary minus is moved only by
// '+' and '-', so it covers the whole product or power after it.
bool MovesBefore(uint8_t arriving, uint8_t top)
{
    if (top == '(')
        return false;
    if (IsFunctionCode(top))
        return true;
    switch (arriving) {
    case '+': case '-':
        return true;
    case '*': case '/':
        return top == '*' || top == '/' || top == '^';
    case '^':
        return top == '^';
    case OpUnaryMinus:
        return IsBinaryKind(top);
    default:
        return false;
    }
}

// The shunting-yard state of one compilation. Limit bounds both the output
// and the waiting operators; a compilation that only asks whether a formula
// would fit without the bound counts the cells beyond the program's room.
struct TCompileState {
    TFormulaProgram Output;
    int32_t OutputCount;
    std::vector<uint8_t> Waiting;  // room for every token of the text
    int32_t WaitingCount;
    int32_t Limit;
};

bool Append(TCompileState& state, uint8_t kind, double value)
{
    if (state.OutputCount >= state.Limit)
        return false;
    if (state.OutputCount < MaxOutputCells)
        state.Output[static_cast<size_t>(state.OutputCount)] = {kind, value};
    ++state.OutputCount;
    return true;
}

bool PopToOutput(TCompileState& state)
{
    --state.WaitingCount;
    return Append(state, state.Waiting[state.WaitingCount], 0.0);
}

bool Push(TCompileState& state, uint8_t kind)
{
    if (state.WaitingCount >= state.Limit)
        return false;
    state.Waiting[static_cast<size_t>(state.WaitingCount)] = kind;
    ++state.WaitingCount;
    return true;
}

bool PushOperator(TCompileState& state, uint8_t kind)
{
    while (state.WaitingCount > 0 && MovesBefore(kind, state.Waiting[state.WaitingCount - 1]))
        if (!PopToOutput(state))
            return false;
    return Push(state, kind);
}

bool CloseBracket(TCompileState& state)
{
    while (state.WaitingCount > 0 && state.Waiting[state.WaitingCount - 1] != '(')
        if (!PopToOutput(state))
            return false;
    if (state.WaitingCount == 0)
        return false;
    --state.WaitingCount;
    return true;
}

// Acts on one token: false when the token does not fit the formula so far.
bool TakeToken(TCompileState& state, const TToken& token)
{
    const uint8_t kind = token.Kind;
    if (kind == CellNumber)
        return Append(state, CellNumber, token.Value);
    if (IsVariableLetter(static_cast<char>(kind)))
        return Append(state, kind, 0.0);
    if (kind == 'P')
        return Append(state, CellNumber, FormulaPi);
    if (kind == '(')
        return Push(state, '(');
    if (kind == ')')
        return CloseBracket(state);
    if (IsBinaryKind(kind) || kind == OpUnaryMinus || IsFunctionCode(kind))
        return PushOperator(state, kind);
    return false;
}

TOutcome<TFormulaProgram> BadFormula()
{
    return TOutcome<TFormulaProgram>::Failure(CompilerBadFormula);
}

} // namespace

TToken ScanToken(const std::string& text, int32_t position)
{
    TToken token{false, 0, 0.0, 0};
    if (position < 1 || static_cast<size_t>(position) > text.size())
        return token;
    token.Found = true;
    const size_t start = static_cast<size_t>(position) - 1;
    if (!IsDigitOrPoint(text[start])) {
        token.Kind = static_cast<uint8_t>(text[start]);
        return token;
    }
    // An exponent is taken into the run too, so a number is read as a whole
    // even though normalised text never carries one.
    size_t end = start + 1;
    while (end < text.size()) {
        const char c = text[end];
        const char before = text[end - 1];
        if (IsDigitOrPoint(c) || c == 'E' || ((c == '+' || c == '-') && before == 'E'))
            ++end;
        else
            break;
    }
    token.Length = static_cast<int32_t>(end - start);
    const TOutcome<double> number = ConvertNumber(std::string_view(text).substr(start, end - start));
    token.Kind = number.Ok() ? CellNumber : CellBadNumber;
    if (number.Ok())
        token.Value = number.Value();
    return token;
}

namespace {

// Compiles normalised text. On failure *failedAt receives the position (from
// 1) of the token that did not fit, or the text's length + 1 when the text
// ended too early. limit is the room for cells.
TOutcome<TFormulaProgram> CompileNormalized(const std::string& normalized, int32_t* failedAt,
                                            int32_t limit = MaxOutputCells)
{
    const int32_t end = static_cast<int32_t>(normalized.size()) + 1;
    TCompileState state;
    state.Output.fill({CellEnd, 0.0});
    state.OutputCount = 0;
    state.Waiting.resize(std::min<size_t>(normalized.size(), static_cast<size_t>(limit)) + 1);
    state.WaitingCount = 0;
    state.Limit = limit;

    int32_t position = 1;
    for (TToken token = ScanToken(normalized, position); token.Found;
         token = ScanToken(normalized, position)) {
        *failedAt = position;
        if (token.Kind == CellBadNumber)
            return TOutcome<TFormulaProgram>::Failure(CompilerBadNumber);
        if (!TakeToken(state, token))
            return BadFormula();
        position += token.Kind == CellNumber ? token.Length : 1;
    }
    *failedAt = end;
    while (state.WaitingCount > 0 && state.Waiting[state.WaitingCount - 1] != '(')
        if (!PopToOutput(state))
            return BadFormula();
    // A bracket still waiting was never closed.
    if (state.WaitingCount > 0)
        return BadFormula();
    return state.Output;
}

} // namespace

TOutcome<TFormulaProgram> CompileFormula(const std::string& text)
{
    const TNormalized normalized = NormalizeWithPlaces(text, false);
    if (normalized.Rejected)
        return BadFormula();
    int32_t failedAt = 0;
    return CompileNormalized(normalized.Text, &failedAt);
}

int32_t CompileErrorCharacter(const std::string& text)
{
    const TNormalized normalized = NormalizeWithPlaces(text, true);
    if (normalized.Rejected)
        return normalized.FailedAt;
    int32_t failedAt = 0;
    if (CompileNormalized(normalized.Text, &failedAt).Ok())
        return -1;
    const size_t index = static_cast<size_t>(failedAt) - 1;
    if (index >= normalized.TypedIndex.size())
        return static_cast<int32_t>(text.size());
    return normalized.TypedIndex[index];
}

bool ExceedsFormulaCells(const std::string& text)
{
    const TNormalized normalized = NormalizeWithPlaces(text, false);
    if (normalized.Rejected)
        return false;
    int32_t failedAt = 0;
    return !CompileNormalized(normalized.Text, &failedAt).Ok()
           && CompileNormalized(normalized.Text, &failedAt, std::numeric_limits<int32_t>::max()).Ok();
}
