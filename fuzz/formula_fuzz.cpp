// Any bytes as a formula: normalise, compile, and evaluate at a few points.
// A FloatFault and a formula message are outcomes; anything else that leaves,
// and any message the engine does not define, is a finding.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formula/formula.h"
#include "fuzzsupport.h"
#include "platform/floatfault.h"
#include "view/draw3d.h"

namespace {

// Two compilations of one text must give the same cells, every one written.
bool SameCells(const TFormulaProgram& a, const TFormulaProgram& b)
{
    for (int32_t i = 0; i < ProgramCells; ++i)
        if (a[i].Kind != b[i].Kind || std::memcmp(&a[i].Value, &b[i].Value, sizeof(double)) != 0)
            return false;
    return true;
}

// The value (or its message) at one point; evaluation is a function of the
// program and the variables, so a second run must give the same bits.
void EvaluateAt(TDraw3D& view, const TFormulaProgram& program, double r, double s)
{
    view.VarR = r;
    view.VarS = s;
    double values[2] = {0, 0};
    std::string messages[2];
    bool faults[2] = {false, false};
    for (int run = 0; run < 2; ++run) {
        try {
            const TOutcome<double> value = EvaluateFormula(view, program);
            values[run] = value.Value();
            messages[run] = value.Message();
        } catch (const FloatFault&) {
            faults[run] = true;
        }
    }
    Require(faults[0] == faults[1] && messages[0] == messages[1]);
    Require(messages[0].empty() || IsEvaluatorMessage(messages[0]));
    if (!faults[0] && messages[0].empty())
        Require(std::memcmp(&values[0], &values[1], sizeof(double)) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string normal = NormalizeFormula(text);

    const TOutcome<TFormulaProgram> compiled = CompileFormula(text);
    const TOutcome<TFormulaProgram> again = CompileFormula(text);
    const std::string& message = compiled.Message();
    Require(message == again.Message());
    Require(message.empty() || message == CompilerBadFormula || message == CompilerBadNumber);
    Require(normal != CompilerBadFormula || message == CompilerBadFormula);
    if (!message.empty())
        return 0;
    Require(SameCells(compiled.Value(), again.Value()));
    const TFormulaProgram& program = compiled.Value();

    static TDraw3D view;
    const double points[][2] = {{0, 0}, {1, -0.3}, {3.14, 0.3}, {-2.5, 1e-300}, {1e10, -7}};
    for (const auto& point : points)
        EvaluateAt(view, program, point[0], point[1]);
    return 0;
}
