#include "cli/commandline.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <ostream>

#include "app/imagefile.h"
#include "app/meshfile.h"
#include "app/pass.h"
#include "app/recordinghost.h"
#include "formula/formula.h"
#include "cli/renderargs.h"
#include "platform/numconv.h"

namespace {

const char* const UsageText =
    "usage: parasurf-cli eval FORMULA [--r TEXT] [--s TEXT]\n"
    "       parasurf-cli render -o FILE [--fx TEXT] [--fy TEXT] [--fz TEXT]\n"
    "                    [--alpha TEXT] [--beta TEXT] [--dist TEXT]\n"
    "                    [--light-alpha TEXT] [--light-beta TEXT]\n"
    "                    [--x1 TEXT] [--x2 TEXT] [--y1 TEXT]\n"
    "                    [--r1 TEXT] [--r2 TEXT] [--s1 TEXT] [--s2 TEXT] [--size WxH]\n"
    "                    [--grid RxS]\n"
    "       parasurf-cli animate -o FILE --frames N [--turn alpha|beta|light]\n"
    "                    [render options]\n"
    "\n"
    "eval prints the formula's value at r and s. render draws the surface into\n"
    "FILE (.png, .ppm or .bmp), or writes the sampled surface as a mesh (.obj,\n"
    ".stl or .ply); each TEXT is what the control panel's field would hold;\n"
    "--grid (default 80x20, at most 1000x1000) is the sampling grid. animate\n"
    "writes N frames turning one angle through 360 degrees, as an animated\n"
    ".webp or as numbered PNG files (FILE a pattern such as frames/%03d.png).\n"
    "Exit status: 0 done, 1 formula or limit message, 2 arithmetic\n"
    "fault, 64 bad command line, 73 the file could not be written.\n";

constexpr int MaxPictureSide = 8192;

struct TParsedArgs {
    std::map<std::string, std::string> Options;
    std::vector<std::string> Positional;
};

// Options take their value as the next argument or after '=': "--x1 -2" and
// "--x1=-2" alike, so a value may begin with '-' and may be empty. Anything
// that is not a known option is positional; "--" ends the options.
TOutcome<TParsedArgs> ParseArgs(const std::vector<std::string>& args, size_t first,
                                const std::vector<std::string>& known)
{
    TParsedArgs parsed;
    bool optionsEnded = false;
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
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

} // namespace

int Usage(std::ostream& err, const std::string& problem)
{
    if (!problem.empty())
        err << "parasurf-cli: " << problem << "\n";
    err << UsageText;
    return ExitUsage;
}

namespace {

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
    try {
        view.VarR = TextToNumber(option("--r"));
        view.VarS = TextToNumber(option("--s"));
        const TOutcome<TFormulaProgram> program = CompileFormula(parsed.Positional[0]);
        if (!program.Ok()) {
            out << program.Message() << "\n";
            return ExitMessage;
        }
        const TOutcome<double> value = EvaluateFormula(view, program.Value());
        if (!value.Ok()) {
            out << value.Message() << "\n";
            return ExitMessage;
        }
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value.Value());
        out << text << "\n";
        return ExitOk;
    } catch (const FloatFault& fault) {
        out << FaultReport(fault) << "\n";
        return ExitFault;
    }
}

struct TPictureSize {
    int32_t Width = ViewSide, Height = ViewSide;
};

// "WxH" and nothing else, each from 1 to max. from_chars, unlike scanf's %d,
// reports a number too large for an int instead of wrapping it
// ("4294967297" is not 1).
TOutcome<TPictureSize> ParsePair(const std::string& text, const std::string& option,
                                 const std::string& form, int max)
{
    const auto bad = TOutcome<TPictureSize>::Failure(
        option + " takes " + form + ", each from 1 to " + std::to_string(max));
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    const auto [afterWidth, widthError] = std::from_chars(text.data(), end, w);
    if (widthError != std::errc() || afterWidth == end || (*afterWidth != 'x' && *afterWidth != 'X'))
        return bad;
    const auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, h);
    if (heightError != std::errc() || afterHeight != end)
        return bad;
    if (w < 1 || h < 1 || w > max || h > max)
        return bad;
    return TPictureSize{w, h};
}

// A sampled surface written as a mesh instead of a picture.
int RenderMesh(const TRenderRequest& request, TDraw3D& view, TMeshFormat format, std::ostream& err)
{
    TOutcome<std::span<const TQuad>> sampled;
    try {
        sampled = parasurf::SampleSurface(view, request.Panel, request.Options);
    } catch (const FloatFault& fault) {
        err << FaultReport(fault) << "\n";
        return ExitFault;
    }
    if (!sampled.Ok()) {
        err << sampled.Message() << "\n";
        return ExitMessage;
    }
    const TMesh mesh = BuildMesh(sampled.Value());
    if (const TOutcome<> written = WriteMesh(mesh, request.FileName, format); !written.Ok()) {
        err << "parasurf-cli: " << written.Message() << "\n";
        return ExitCantCreate;
    }
    return ExitOk;
}

} // namespace

TOutcome<TRenderRequest> ParseRenderArgs(const std::vector<std::string>& args,
                                         const std::vector<std::string>& extra)
{
    using TResult = TOutcome<TRenderRequest>;
    TRenderRequest request;
    TPanelTexts& panel = request.Panel;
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
    std::vector<std::string> known = {"-o", "--output", "--size", "--grid"};
    for (const auto& field : fields)
        known.push_back(field.first);
    known.insert(known.end(), extra.begin(), extra.end());
    const TOutcome<TParsedArgs> outcome = ParseArgs(args, 2, known);
    if (!outcome.Ok())
        return TResult::Failure(outcome.Message());
    const TParsedArgs& parsed = outcome.Value();
    if (!parsed.Positional.empty())
        return TResult::Failure("unexpected argument " + parsed.Positional[0]);
    for (const auto& [name, value] : parsed.Options) {
        if (name == "-o" || name == "--output") {
            request.FileName = value;
        } else if (name == "--size" || name == "--grid") {
            const bool size = name == "--size";
            const TOutcome<TPictureSize> pair =
                ParsePair(value, name, size ? "WxH" : "RxS", size ? MaxPictureSide : MaxGridSide);
            if (!pair.Ok())
                return TResult::Failure(pair.Message());
            (size ? request.Width : request.Options.GridR) = pair.Value().Width;
            (size ? request.Height : request.Options.GridS) = pair.Value().Height;
        } else if (fields.count(name)) {
            *fields.at(name) = value;
        } else {
            request.Extra[name] = value;
        }
    }
    if (request.FileName.empty())
        return TResult::Failure(args[1] + " needs -o FILE");
    return request;
}

namespace {

int Render(const std::vector<std::string>& args, std::ostream& err)
{
    TOutcome<TRenderRequest> parsed = ParseRenderArgs(args, {});
    if (!parsed.Ok())
        return Usage(err, parsed.Message());
    TRenderRequest& request = parsed.Value();
    const TImageFormat format = FormatFromFileName(request.FileName);
    const TMeshFormat meshFormat = MeshFormatFromFileName(request.FileName);
    if (format == TImageFormat::Unknown && meshFormat == TMeshFormat::Unknown)
        return Usage(err, "the picture file must end in .png, .ppm or .bmp (or .obj, .stl, .ply for a mesh)");

    // One scene for this call alone: nothing of an earlier call carries over.
    TDraw3D view;
    view.SetBitmapSize(request.Width, request.Height);
    // The command line has no window: the surface is the picture, and a
    // message is kept to be printed once the pass is over.
    TRecordingHost host;
    try {
        // The upper y limit follows from the picture's aspect, exactly as the
        // panel derives it when a window field is left.
        TPanelTexts& panel = request.Panel;
        panel.EditY2 = parasurf::SetY2(view, panel.EditX1, panel.EditX2, panel.EditY1,
                                       request.Width, request.Height);
        if (meshFormat != TMeshFormat::Unknown)
            return RenderMesh(request, view, meshFormat, err);
        parasurf::Plocha(view, panel, host, request.Options);
    } catch (const FloatFault& fault) {
        err << FaultReport(fault) << "\n";
        return ExitFault;
    }
    if (!host.Errors.empty()) {
        err << host.Errors.back() << "\n";
        return ExitMessage;
    }
    if (const TOutcome<> written = WriteImage(view, request.FileName, format); !written.Ok()) {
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
    if (args.size() >= 2 && args[1] == "animate")
        return Animate(args, err);
    return Usage(err, args.size() < 2 ? "" : "unknown command " + args[1]);
}
