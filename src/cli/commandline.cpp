#include "cli/commandline.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <ostream>

#include "app/fields.h"
#include "app/gallery.h"
#include "app/imagefile.h"
#include "app/pass.h"
#include "app/recordinghost.h"
#include "app/scenefile.h"
#include "formula/formula.h"
#include "platform/numconv.h"

namespace {

// The options that say what to draw, one "[--fx TEXT]" a field of the table,
// wrapped to the usage's width.
std::string FieldOptionsUsage(const std::string& indent)
{
    std::string usage = indent + "[--scene FILE | --example NAME] [--title TEXT]\n";
    std::string line = indent;
    for (const TPanelField& field : PanelFields) {
        if (!IsTypedField(field))
            continue;
        const std::string option = "[--" + std::string(field.Option) + " TEXT]";
        if (line.size() > indent.size() && line.size() + 1 + option.size() > 78) {
            usage += line + "\n";
            line = indent;
        }
        line += (line.size() > indent.size() ? " " : "") + option;
    }
    return usage + line + "\n";
}

const std::string& UsageText()
{
    static const std::string text =
        "usage: parasurf-cli eval FORMULA [--r TEXT] [--s TEXT]\n"
        "       parasurf-cli render -o FILE [--size WxH] [SCENE]\n"
        "       parasurf-cli scene [-o FILE] [SCENE]\n"
        "       parasurf-cli examples\n"
        "SCENE: " + FieldOptionsUsage("       ").substr(7) +
        "\n"
        "eval prints the formula's value at r and s. render draws the surface into\n"
        "FILE (.png, .ppm or .bmp); each TEXT is what the control panel's field\n"
        "would hold, and a field not given comes from the scene file or example,\n"
        "else its default. scene writes those texts as a scene file (JSON) to FILE\n"
        "or standard output. examples lists the gallery's names and titles.\n"
        "Exit status: 0 done, 1 formula or limit message, 2 arithmetic fault,\n"
        "64 bad command line, 65 not a valid scene file, 66 the scene file could\n"
        "not be read, 73 the file could not be written.\n";
    return text;
}

constexpr int MaxPictureSide = 8192;

struct TParsedArgs {
    std::map<std::string, std::string> Options;
    std::vector<std::string> Positional;
    std::string Error;
};

// Options take their value as the next argument or after '=': "--x1 -2" and
// "--x1=-2" alike, so a value may begin with '-' and may be empty. Anything
// that is not a known option is positional; "--" ends the options.
TParsedArgs ParseArgs(const std::vector<std::string>& args, size_t first,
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
                if (i + 1 >= args.size()) {
                    parsed.Error = "option " + name + " needs a value";
                    return parsed;
                }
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
        if (!optionsEnded && arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            parsed.Error = "unknown option " + arg;
            return parsed;
        }
        parsed.Positional.push_back(arg);
    }
    return parsed;
}

int Usage(std::ostream& err, const std::string& problem)
{
    if (!problem.empty())
        err << "parasurf-cli: " << problem << "\n";
    err << UsageText();
    return ExitUsage;
}

int Eval(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const TParsedArgs parsed = ParseArgs(args, 2, {"--r", "--s"});
    if (!parsed.Error.empty())
        return Usage(err, parsed.Error);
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
        TFormulaProgram program;
        std::string message;
        CompileFormula(parsed.Positional[0], message, program);
        const double value = EvaluateFormula(view, program, message);
        if (!message.empty()) {
            out << message << "\n";
            return ExitMessage;
        }
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value);
        out << text << "\n";
        return ExitOk;
    } catch (const FloatFault& fault) {
        out << FaultReport(fault) << "\n";
        return ExitFault;
    }
}

// "WxH" and nothing else. from_chars, unlike scanf's %d, reports a number
// too large for an int instead of wrapping it ("4294967297" is not 1).
bool ParseSize(const std::string& text, int32_t& width, int32_t& height)
{
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    const auto [afterWidth, widthError] = std::from_chars(text.data(), end, w);
    if (widthError != std::errc() || afterWidth == end || (*afterWidth != 'x' && *afterWidth != 'X'))
        return false;
    const auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, h);
    if (heightError != std::errc() || afterHeight != end)
        return false;
    if (w < 1 || h < 1 || w > MaxPictureSide || h > MaxPictureSide)
        return false;
    width = w;
    height = h;
    return true;
}

// What render and scene read from their options: the scene to draw or write,
// the output file and the picture's size.
struct TSceneArgs {
    TScene Scene;
    std::string Output;
    int32_t Width = ViewSide, Height = ViewSide;
};

// Reads the options render and scene share. The scene starts from --scene's
// file or --example's example, else the defaults; each field option given
// overrides it. Returns ExitOk, or the exit code after a message.
int ReadSceneArgs(const std::vector<std::string>& args, std::ostream& err, TSceneArgs& read)
{
    std::vector<std::string> known = {"-o", "--output", "--size", "--scene", "--example", "--title"};
    for (const TPanelField& field : PanelFields)
        if (IsTypedField(field))
            known.push_back("--" + std::string(field.Option));
    const TParsedArgs parsed = ParseArgs(args, 2, known);
    if (!parsed.Error.empty())
        return Usage(err, parsed.Error);
    if (!parsed.Positional.empty())
        return Usage(err, "unexpected argument " + parsed.Positional[0]);
    const auto& options = parsed.Options;
    if (options.contains("--scene") && options.contains("--example"))
        return Usage(err, "give --scene or --example, not both");
    if (auto example = options.find("--example"); example != options.end()) {
        const TExample* found = FindExample(example->second);
        if (!found)
            return Usage(err, "no example is named '" + example->second + "' (parasurf-cli examples lists them)");
        read.Scene = found->Scene;
    }
    if (auto file = options.find("--scene"); file != options.end()) {
        const TSceneResult result = ReadSceneFile(file->second, read.Scene);
        if (!result.Ok()) {
            err << "parasurf-cli: " << result.Message << "\n";
            return result.Problem == TSceneProblem::Unreadable ? ExitNoInput : ExitDataErr;
        }
    }
    for (const auto& [name, value] : options) {
        if (name == "-o" || name == "--output")
            read.Output = value;
        else if (name == "--title")
            read.Scene.Title = value;
        else if (name == "--size") {
            if (!ParseSize(value, read.Width, read.Height))
                return Usage(err, "--size takes WxH, each from 1 to " + std::to_string(MaxPictureSide));
        } else if (const TPanelField* field = FieldByOption(name.substr(2)))
            read.Scene.Texts.*field->Member = value;
    }
    return ExitOk;
}

int Render(const std::vector<std::string>& args, std::ostream& err)
{
    TSceneArgs read;
    if (const int code = ReadSceneArgs(args, err, read); code != ExitOk)
        return code;
    const std::string& fileName = read.Output;
    const int32_t width = read.Width, height = read.Height;
    TPanelTexts& panel = read.Scene.Texts;
    if (fileName.empty())
        return Usage(err, "render needs -o FILE");
    const TImageFormat format = FormatFromFileName(fileName);
    if (format == TImageFormat::Unknown)
        return Usage(err, "the picture file must end in .png, .ppm or .bmp");

    static TDraw3D view;  // 750 KB of pixels and the scene, like the window's
    view.SetBitmapSize(width, height);
    // The command line has no window: the surface is the picture, and a
    // message is kept to be printed once the pass is over.
    TRecordingHost host;
    try {
        // The upper y limit follows from the picture's aspect, exactly as the
        // panel derives it when a window field is left.
        panel.EditY2 = parasurf::SetY2(view, panel.EditX1, panel.EditX2, panel.EditY1, width, height);
        parasurf::Plocha(view, panel, host);
    } catch (const FloatFault& fault) {
        err << FaultReport(fault) << "\n";
        return ExitFault;
    }
    if (!host.Errors.empty()) {
        err << host.Errors.back() << "\n";
        return ExitMessage;
    }
    if (const std::string error = WriteImage(view, fileName, format); !error.empty()) {
        err << "parasurf-cli: " << error << "\n";
        return ExitCantCreate;
    }
    return ExitOk;
}

int Scene(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    TSceneArgs read;
    if (const int code = ReadSceneArgs(args, err, read); code != ExitOk)
        return code;
    std::string json;
    if (const std::string problem = SceneToJson(read.Scene, json); !problem.empty()) {
        err << "parasurf-cli: " << problem << "\n";
        return ExitDataErr;
    }
    if (!read.Output.empty()) {
        const auto bytes = std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size());
        if (const TFileResult written = WriteFileSafely(read.Output, bytes); !written.Ok()) {
            err << "parasurf-cli: " << written.Error << "\n";
            return ExitCantCreate;
        }
        return ExitOk;
    }
    out << json;
    return ExitOk;
}

int ListExamples(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() > 2)
        return Usage(err, "examples takes no arguments");
    size_t width = 0;
    for (const TExample& example : Examples())
        width = std::max(width, example.Name.size());
    for (const TExample& example : Examples())
        out << example.Name << std::string(width + 2 - example.Name.size(), ' ') << example.Scene.Title << "\n";
    return ExitOk;
}

} // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() >= 2 && (args[1] == "--help" || args[1] == "-h")) {
        out << UsageText();
        return ExitOk;
    }
    if (args.size() >= 2 && args[1] == "eval")
        return Eval(args, out, err);
    if (args.size() >= 2 && args[1] == "render")
        return Render(args, err);
    if (args.size() >= 2 && args[1] == "scene")
        return Scene(args, out, err);
    if (args.size() >= 2 && args[1] == "examples")
        return ListExamples(args, out, err);
    return Usage(err, args.size() < 2 ? "" : "unknown command " + args[1]);
}
