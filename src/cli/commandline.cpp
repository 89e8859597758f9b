#include "cli/commandline.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <ostream>

#include "app/imagefile.h"
#include "app/pass.h"
#include "app/recordinghost.h"
#include "formula/formula.h"
#include "platform/numconv.h"

namespace {

const char* const UsageText =
    "usage: parasurf-cli eval FORMULA [--r TEXT] [--s TEXT]\n"
    "       parasurf-cli render -o FILE [--fx TEXT] [--fy TEXT] [--fz TEXT]\n"
    "                    [--alpha TEXT] [--beta TEXT] [--dist TEXT]\n"
    "                    [--light-alpha TEXT] [--light-beta TEXT]\n"
    "                    [--x1 TEXT] [--x2 TEXT] [--y1 TEXT]\n"
    "                    [--r1 TEXT] [--r2 TEXT] [--s1 TEXT] [--s2 TEXT] [--size WxH]\n"
    "                    [--skip-undefined]\n"
    "\n"
    "eval prints the formula's value at r and s. render draws the surface into\n"
    "FILE (.png, .ppm or .bmp); each TEXT is what the control panel's field\n"
    "would hold; --skip-undefined leaves out the quads that cannot be computed\n"
    "and paints the rest. A message or fault goes to standard error, with the\n"
    "place on the next line. Exit status: 0 done, 1 formula or limit message,\n"
    "2 arithmetic fault, 64 bad command line, 73 the file could not be written.\n";

constexpr int MaxPictureSide = 8192;

struct TParsedArgs {
    std::map<std::string, std::string> Options;
    std::vector<std::string> Positional;
};

// Options take their value as the next argument or after '=': "--x1 -2" and
// "--x1=-2" alike, so a value may begin with '-' and may be empty. Flags take
// none and are kept with an empty value. Anything that is not a known option
// is positional; "--" ends the options.
TOutcome<TParsedArgs> ParseArgs(const std::vector<std::string>& args, size_t first,
                                const std::vector<std::string>& known,
                                const std::vector<std::string>& flags = {})
{
    TParsedArgs parsed;
    bool optionsEnded = false;
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && std::find(flags.begin(), flags.end(), arg) != flags.end()) {
            parsed.Options[arg] = "";
            continue;
        }
        bool matched = false;
        for (const std::string& name : known) {
            if (optionsEnded)
                break;
            if (arg == name) {
                if (i + 1 >= args.size())
                    return TOutcome<TParsedArgs>::Failure("option " + name + " needs a value");
                parsed.Options[name] = args[++i];
                matched = true;
            } else if (arg.size() > name.size() && arg.compare(0, name.size() + 1, name + "=") == 0) {
                parsed.Options[name] = arg.substr(name.size() + 1);
                matched = true;
            }
            if (matched)
                break;
        }
        if (matched)
            continue;
        if (!optionsEnded && arg.size() > 2 && arg.compare(0, 2, "--") == 0)
            return TOutcome<TParsedArgs>::Failure("unknown option " + arg);
        parsed.Positional.push_back(arg);
    }
    return parsed;
}

int Usage(std::ostream& err, const std::string& problem)
{
    if (!problem.empty())
        err << "parasurf-cli: " << problem << "\n";
    err << UsageText;
    return ExitUsage;
}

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

int Eval(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const TOutcome<TParsedArgs> outcome = ParseArgs(args, 2, {"--r", "--s"});
    if (!outcome.Ok())
        return Usage(err, outcome.Message());
    const TParsedArgs& parsed = outcome.Value();
    if (parsed.Positional.size() != 1)
        return Usage(err, "eval takes exactly one formula");
    TDraw3D view;
    auto option = [&](const char* name) {
        auto it = parsed.Options.find(name);
        return it == parsed.Options.end() ? std::string() : it->second;
    };
    const std::string& formula = parsed.Positional[0];
    std::string place = "while reading --r\n";
    try {
        view.VarR = TextToNumber(option("--r"));
        place = "while reading --s\n";
        view.VarS = TextToNumber(option("--s"));
        const TOutcome<TFormulaProgram> program = CompileFormula(formula);
        if (!program.Ok()) {
            err << program.Message() << "\n" << CaretLines(formula, CompileErrorCharacter(formula));
            return ExitMessage;
        }
        place = PointLine(view);
        const TOutcome<double> value = EvaluateFormula(view, program.Value());
        if (!value.Ok()) {
            err << value.Message() << "\n" << place;
            return ExitMessage;
        }
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value.Value());
        out << text << "\n";
        return ExitOk;
    } catch (const FloatFault& fault) {
        err << FaultReport(fault) << "\n" << place;
        return ExitFault;
    }
}

struct TPictureSize {
    int32_t Width = ViewSide, Height = ViewSide;
};

// "WxH" and nothing else. from_chars, unlike scanf's %d, reports a number
// too large for an int instead of wrapping it ("4294967297" is not 1).
TOutcome<TPictureSize> ParseSize(const std::string& text)
{
    const auto bad = TOutcome<TPictureSize>::Failure(
        "--size takes WxH, each from 1 to " + std::to_string(MaxPictureSide));
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    const auto [afterWidth, widthError] = std::from_chars(text.data(), end, w);
    if (widthError != std::errc() || afterWidth == end || (*afterWidth != 'x' && *afterWidth != 'X'))
        return bad;
    const auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, h);
    if (heightError != std::errc() || afterHeight != end)
        return bad;
    if (w < 1 || h < 1 || w > MaxPictureSide || h > MaxPictureSide)
        return bad;
    return TPictureSize{w, h};
}

const char* const SkipUndefinedFlag = "--skip-undefined";

// Where the pass failed, as the line under its message.
std::string PlaceLine(const TRecordingHost& host)
{
    return host.Places.empty() ? std::string() : PlaceText(host.Places.back()) + "\n";
}

int Render(const std::vector<std::string>& args, std::ostream& err)
{
    TPanelTexts panel;
    const std::map<std::string, std::string*> fields = {
        {"--fx", &panel.EditRovX},          {"--fy", &panel.EditRovY},
        {"--fz", &panel.EditRovZ},          {"--alpha", &panel.EditAlfa},
        {"--beta", &panel.EditBeta},        {"--dist", &panel.EditD},
        {"--light-alpha", &panel.EditAlfaLight}, {"--light-beta", &panel.EditBetaLight},
        {"--x1", &panel.EditX1},            {"--x2", &panel.EditX2},
        {"--y1", &panel.EditY1},            {"--r1", &panel.EditR1},
        {"--r2", &panel.EditR2},            {"--s1", &panel.EditS1},
        {"--s2", &panel.EditS2},
    };
    std::vector<std::string> known = {"-o", "--output", "--size"};
    for (const auto& field : fields)
        known.push_back(field.first);
    const TOutcome<TParsedArgs> outcome = ParseArgs(args, 2, known, {SkipUndefinedFlag});
    if (!outcome.Ok())
        return Usage(err, outcome.Message());
    const TParsedArgs& parsed = outcome.Value();
    if (!parsed.Positional.empty())
        return Usage(err, "unexpected argument " + parsed.Positional[0]);
    std::string fileName;
    TPictureSize size;
    TPassOptions options;
    for (const auto& [name, value] : parsed.Options) {
        if (name == SkipUndefinedFlag)
            options.SkipUndefined = true;
        else if (name == "-o" || name == "--output")
            fileName = value;
        else if (name == "--size") {
            const TOutcome<TPictureSize> parsedSize = ParseSize(value);
            if (!parsedSize.Ok())
                return Usage(err, parsedSize.Message());
            size = parsedSize.Value();
        } else
            *fields.at(name) = value;
    }
    if (fileName.empty())
        return Usage(err, "render needs -o FILE");
    const TImageFormat format = FormatFromFileName(fileName);
    if (format == TImageFormat::Unknown)
        return Usage(err, "the picture file must end in .png, .ppm or .bmp");

    // One scene for this call alone: nothing of an earlier call carries over.
    TDraw3D view;
    view.SetBitmapSize(size.Width, size.Height);
    // The command line has no window: the surface is the picture, and a
    // message is kept to be printed once the pass is over.
    TRecordingHost host;
    try {
        // The upper y limit follows from the picture's aspect, exactly as the
        // panel derives it when a window field is left.
        panel.EditY2 = parasurf::SetY2(view, panel.EditX1, panel.EditX2, panel.EditY1, size.Width,
                                       size.Height);
        parasurf::Plocha(view, panel, host, options);
    } catch (const FloatFault& fault) {
        err << FaultReport(fault) << "\n" << PlaceLine(host);
        return ExitFault;
    }
    if (!host.Errors.empty()) {
        err << host.Errors.back() << "\n" << PlaceLine(host);
        return ExitMessage;
    }
    for (const std::string& note : host.Notes)
        err << "parasurf-cli: " << note << "\n";
    if (const TOutcome<> written = WriteImage(view, fileName, format); !written.Ok()) {
        err << "parasurf-cli: " << written.Message() << "\n";
        return ExitCantCreate;
    }
    return ExitOk;
}

} // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() >= 2 && (args[1] == "--help" || args[1] == "-h")) {
        out << UsageText;
        return ExitOk;
    }
    if (args.size() >= 2 && args[1] == "eval")
        return Eval(args, out, err);
    if (args.size() >= 2 && args[1] == "render")
        return Render(args, err);
    return Usage(err, args.size() < 2 ? "" : "unknown command " + args[1]);
}
