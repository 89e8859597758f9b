#include "app/commandline.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>

#include "app/imagefile.h"
#include "app/pass.h"
#include "formula/formula.h"
#include "platform/numconv.h"

namespace {

const char* const UsageText =
    "usage: parasurf-cli eval FORMULA [--r TEXT] [--s TEXT]\n"
    "       parasurf-cli render -o FILE|--output FILE [--format png|ppm|bmp]\n"
    "                    [--fx TEXT] [--fy TEXT] [--fz TEXT]\n"
    "                    [--alpha TEXT] [--beta TEXT] [--dist TEXT]\n"
    "                    [--light-alpha TEXT] [--light-beta TEXT]\n"
    "                    [--x1 TEXT] [--x2 TEXT] [--y1 TEXT]\n"
    "                    [--r1 TEXT] [--r2 TEXT] [--s1 TEXT] [--s2 TEXT] [--size WxH]\n"
    "\n"
    "eval prints the formula's value at r and s. render draws the surface into\n"
    "FILE (.png, .ppm or .bmp, or the format given by --format; - is standard\n"
    "output, as PNG unless --format says otherwise); each TEXT is what the\n"
    "control panel's field would hold. Exit status: 0 done, 1 formula or limit\n"
    "message, 2 arithmetic fault, 64 bad command line, 73 the file could not be\n"
    "written, 74 standard output or standard error could not be written.\n";

constexpr int MaxPictureSide = 8192;
const std::string StandardOutputName = "-";

// The options in the order given, so that the last of a repeated option (or
// of two names for one option) wins.
struct TParsedArgs {
    std::vector<std::pair<std::string, std::string>> Options;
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
                parsed.Options.emplace_back(name, args[++i]);
                matched = true;
            } else if (arg.size() > name.size() && arg.compare(0, name.size() + 1, name + "=") == 0) {
                parsed.Options.emplace_back(name, arg.substr(name.size() + 1));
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
    err << UsageText;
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
        std::string value;
        for (const auto& [given, text] : parsed.Options)
            if (given == name)
                value = text;
        return value;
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

// The command line has no window: the surface is the picture, and a message
// is kept to be printed once the pass is over.
class TFileHost : public TPassHost {
public:
    void ShowView() override {}
    void RepaintNow() override {}
    void ShowError(const std::string& message) override { Message = message; }
    std::string Message;
};

// The picture's format: --format's when given, else the file name's, and
// PNG for standard output. Returns a usage problem, or an empty string.
std::string ChooseFormat(const std::string& fileName, const std::string& formatName, ImageFormat& format)
{
    if (!formatName.empty()) {
        format = FormatFromName(formatName);
        return format == ImageFormat::Unknown ? "--format takes png, ppm or bmp" : "";
    }
    format = fileName == StandardOutputName ? ImageFormat::Png : FormatFromFileName(fileName);
    return format == ImageFormat::Unknown ? "the picture file must end in .png, .ppm or .bmp" : "";
}

int WritePicture(const TDraw3D& view, const std::string& fileName, ImageFormat format,
                 std::ostream& out, std::ostream& err)
{
    std::string error;
    if (fileName == StandardOutputName) {
        // A failure to write standard output is found where every output is
        // checked, once the command is over.
        std::vector<uint8_t> bytes;
        error = EncodeImage(view, format, bytes);
        if (error.empty())
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    } else {
        error = WriteImage(view, fileName, format);
    }
    if (error.empty())
        return ExitOk;
    err << "parasurf-cli: " << error << "\n";
    return ExitCantCreate;
}

int Render(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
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
    std::vector<std::string> known = {"-o", "--output", "--format", "--size"};
    for (const auto& field : fields)
        known.push_back(field.first);
    const TParsedArgs parsed = ParseArgs(args, 2, known);
    if (!parsed.Error.empty())
        return Usage(err, parsed.Error);
    if (!parsed.Positional.empty())
        return Usage(err, "unexpected argument " + parsed.Positional[0]);
    std::string fileName, formatName;
    int32_t width = 500, height = 500;
    for (const auto& [name, value] : parsed.Options) {
        if (name == "-o" || name == "--output")
            fileName = value;
        else if (name == "--format")
            formatName = value;
        else if (name == "--size") {
            if (!ParseSize(value, width, height))
                return Usage(err, "--size takes WxH, each from 1 to " + std::to_string(MaxPictureSide));
        } else
            *fields.at(name) = value;
    }
    if (fileName.empty())
        return Usage(err, "render needs -o FILE");
    ImageFormat format = ImageFormat::Unknown;
    if (const std::string problem = ChooseFormat(fileName, formatName, format); !problem.empty())
        return Usage(err, problem);

    static TDraw3D view;  // 750 KB of pixels and the scene, like the window's
    view.SetBitmapSize(width, height);
    TFileHost host;
    try {
        // The upper y limit follows from the picture's aspect, exactly as the
        // panel derives it when a window field is left.
        panel.EditY2 = SetY2(view, panel.EditX1, panel.EditX2, panel.EditY1, width, height);
        Plocha(view, panel, host);
    } catch (const FloatFault& fault) {
        err << FaultReport(fault) << "\n";
        return ExitFault;
    }
    if (!host.Message.empty()) {
        err << host.Message << "\n";
        return ExitMessage;
    }
    return WritePicture(view, fileName, format, out, err);
}

int Dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() >= 2 && (args[1] == "--help" || args[1] == "-h")) {
        out << UsageText;
        return ExitOk;
    }
    if (args.size() >= 2 && args[1] == "eval")
        return Eval(args, out, err);
    if (args.size() >= 2 && args[1] == "render")
        return Render(args, out, err);
    return Usage(err, args.size() < 2 ? "" : "unknown command " + args[1]);
}

// Whatever the command printed must have arrived: a full disk or a closed
// terminal behind standard output is a failure of the command, reported on
// standard error while that still works.
int CheckOutput(int code, std::ostream& out, std::ostream& err)
{
    errno = 0;
    out.flush();
    if (!out) {
        const int error = errno;
        err << "parasurf-cli: cannot write standard output"
            << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
        code = ExitIoError;
    }
    err.flush();
    return err ? code : ExitIoError;
}

} // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    return CheckOutput(Dispatch(args, out, err), out, err);
}
