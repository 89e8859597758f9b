#include "cli/commandline.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "cli/commands.h"
#include "scene/fields.h"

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
        "       parasurf-cli render -o FILE|--output FILE [--format png|ppm|bmp]\n"
        "                    [--size WxH] [--hidden painter|exact] [--grid RxS]\n"
        "                    [--skip-undefined] [SCENE]\n"
        "       parasurf-cli animate -o FILE --frames N [--turn alpha|beta|light]\n"
        "                    [--size WxH] [--hidden painter|exact] [--grid RxS]\n"
        "                    [--skip-undefined] [SCENE]\n"
        "       parasurf-cli scene [-o FILE] [SCENE]\n"
        "       parasurf-cli examples\n"
        "SCENE: " + FieldOptionsUsage("       ").substr(7) +
        "\n"
        "eval prints the formula's value at r and s. render draws the surface into\n"
        "FILE (.png, .ppm or .bmp, or the format given by --format; - is standard\n"
        "output, as PNG unless --format says otherwise); each TEXT is what the\n"
        "control panel's field would hold, and a field not given comes from the\n"
        "scene file or example, else its default. --hidden exact paints a pixel\n"
        "only where its quad is nearer than what is there; painter (the default)\n"
        "paints the quads far to near, each over the last. --grid (default 80x20,\n"
        "each side from 1 to 1000) is the sampling grid. --skip-undefined leaves\n"
        "out the quads that cannot be computed and paints the rest. A message or\n"
        "fault goes to standard error, with the place on the next line. A FILE\n"
        "ending in .obj, .stl or .ply gets the sampled surface as a mesh instead\n"
        "of a picture. animate writes N frames turning one angle (alpha, the\n"
        "default; beta; the light's alpha) through 360 degrees, as an animated\n"
        ".webp or as numbered PNG files (FILE a pattern such as frames/%03d.png).\n"
        "scene writes the texts as a scene file (JSON) to FILE or standard output.\n"
        "examples lists the gallery's names and titles.\n"
        "Exit status: 0 done, 1 formula or limit message, 2 arithmetic fault,\n"
        "64 bad command line, 65 not a valid scene file, 66 the scene file could\n"
        "not be read, 73 the file could not be written, 74 standard output or\n"
        "standard error could not be written.\n";
    return text;
}

} // namespace

int Usage(std::ostream& err, const std::string& problem)
{
    if (!problem.empty())
        err << "parasurf-cli: " << problem << "\n";
    err << UsageText();
    return ExitUsage;
}

namespace {

int Dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() >= 2 && (args[1] == "--help" || args[1] == "-h")) {
        out << UsageText();
        return ExitOk;
    }
    if (args.size() >= 2 && args[1] == "eval")
        return Eval(args, out, err);
    if (args.size() >= 2 && args[1] == "render")
        return Render(args, out, err);
    if (args.size() >= 2 && args[1] == "animate")
        return Animate(args, err);
    if (args.size() >= 2 && args[1] == "scene")
        return Scene(args, out, err);
    if (args.size() >= 2 && args[1] == "examples")
        return ListExamples(args, out, err);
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
