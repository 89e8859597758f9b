// parasurf-cli eval: one formula at one point.
#include <cstdio>
#include <ostream>

#include "pass/errorplace.h"
#include "cli/console.h"
#include "cli/parseargs.h"
#include "cli/commands.h"
#include "front/numberwarning.h"
#include "formula/formula.h"
#include "platform/floatfault.h"
#include "platform/numconv.h"
#include "view/draw3d.h"

namespace {

// The formula on a line of its own after where, and a caret under the
// character at index (a byte of the typed text; the end when past it).
std::string CaretLines(const std::string& formula, int32_t index)
{
    const std::string where = "at character " + std::to_string(index + 1) + ": ";
    size_t column = where.size();
    for (size_t i = 0; i < static_cast<size_t>(index) && i < formula.size(); ++i)
        column += (static_cast<unsigned char>(formula[i]) & 0xC0) != 0x80;  // one a character
    return where + formula + "\n" + std::string(column, ' ') + "^\n";
}

// The point of an evaluation, as the pass names it.
std::string PointLine(const TDraw3D& view)
{
    return PlaceText({TErrorStage::Sampling, NoField, true, view.VarR, view.VarS}) + "\n";
}

} // namespace

int Eval(const std::vector<std::string>& args, const TConsole& console)
{
    std::ostream& out = console.Out;
    std::ostream& err = console.Err;
    const auto said = [&console](const std::string& message) { return Translated(message, console.Language); };
    const TOutcome<TParsedArgs> outcome = ParseArgs(args, 2, {"--r", "--s"});
    if (!outcome.Ok())
        return Usage(err, outcome.Message());
    const TParsedArgs& parsed = outcome.Value();
    if (parsed.Positional.size() != 1)
        return Usage(err, "eval takes exactly one formula");
    // r and s are read as the panel reads a limit, and said so when only in part.
    const std::string rText = LastValue(parsed, "--r").value_or("");
    const std::string sText = LastValue(parsed, "--s").value_or("");
    for (const auto& [name, text] : {std::pair{"--r", rText}, std::pair{"--s", sText}})
        if (const std::optional<std::string> number = PartNumber(text))
            err << "parasurf-cli: " << PartReadText({name, text, *number}, name) << "\n";
    TDraw3D view;
    const std::string& formula = parsed.Positional[0];
    std::string place = "while reading --r\n";
    try {
        view.VarR = TextToNumber(rText);
        place = "while reading --s\n";
        view.VarS = TextToNumber(sText);
        const TOutcome<TFormulaProgram> program = CompileFormula(formula);
        if (!program.Ok()) {
            err << said(program.Message()) << "\n" << CaretLines(formula, CompileErrorCharacter(formula));
            return ExitMessage;
        }
        place = PointLine(view);
        const TOutcome<double> value = EvaluateFormula(view, program.Value());
        if (!value.Ok()) {
            err << said(value.Message()) << "\n" << place;
            return ExitMessage;
        }
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value.Value());
        out << text << "\n";
        return ExitOk;
    } catch (const FloatFault& fault) {
        err << said(FaultReport(fault)) << "\n" << place;
        return ExitFault;
    }
}
