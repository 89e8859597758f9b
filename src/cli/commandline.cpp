#include "cli/commandline.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <ostream>

#include "scene/fields.h"
#include "scene/gallery.h"
#include "files/imagefile.h"
#include "files/meshfile.h"
#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "pass/surfacegrid.h"
#include "platform/safefile.h"
#include "cli/parseargs.h"
#include "cli/sceneargs.h"
#include "cli/vectorpicture.h"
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
        "       parasurf-cli render -o FILE|--output FILE\n"
        "                    [--format png|ppm|bmp|svg|pdf]\n"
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
        "of a picture; one ending in .svg or .pdf (or --format svg|pdf) gets the\n"
        "painted quads as polygons, which --hidden exact cannot give. animate\n"
        "writes N frames turning one angle (alpha, the default; beta; the light's\n"
        "alpha) through 360 degrees, as an animated .webp or as numbered PNG\n"
        "files (FILE a pattern such as frames/%03d.png).\n"
        "scene writes the texts as a scene file (JSON) to FILE or standard output.\n"
        "examples lists the gallery's names and titles.\n"
        "Exit status: 0 done, 1 formula or limit message, 2 arithmetic fault,\n"
        "64 bad command line, 65 not a valid scene file, 66 the scene file could\n"
        "not be read, 73 the file could not be written, 74 standard output or\n"
        "standard error could not be written.\n";
    return text;
}

constexpr int MaxPictureSide = 8192;
const std::string StandardOutputName = "-";
const char* const SkipUndefinedFlag = "--skip-undefined";

} // namespace

int Usage(std::ostream& err, const std::string& problem)
{
    if (!problem.empty())
        err << "parasurf-cli: " << problem << "\n";
    err << UsageText();
    return ExitUsage;
}

namespace {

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

// "painter" or "exact", as written; anything else is a usage error.
TOutcome<THiddenSurfaces> ParseHidden(const std::string& text)
{
    if (text == "painter")
        return THiddenSurfaces::Painter;
    if (text == "exact")
        return THiddenSurfaces::Exact;
    return TOutcome<THiddenSurfaces>::Failure("--hidden takes painter or exact");
}

// The picture's format: --format's when given, else the file name's, and
// PNG for standard output; or the usage problem.
TOutcome<TImageFormat> ChooseFormat(const std::string& fileName, const std::string& formatName)
{
    if (!formatName.empty()) {
        const TImageFormat format = FormatFromName(formatName);
        if (format == TImageFormat::Unknown)
            return TOutcome<TImageFormat>::Failure("--format takes png, ppm or bmp");
        return format;
    }
    const TImageFormat format =
        fileName == StandardOutputName ? TImageFormat::Png : FormatFromFileName(fileName);
    if (format == TImageFormat::Unknown)
        return TOutcome<TImageFormat>::Failure("the picture file must end in .png, .ppm or .bmp");
    return format;
}

// Standard output gets the bytes as they are: a failure to write it is found
// where every output is checked, once the command is over.
TOutcome<> WritePicture(const TDraw3D& view, const std::string& fileName, TImageFormat format,
                        std::ostream& out)
{
    if (fileName != StandardOutputName)
        return WriteImage(view, fileName, format);
    const TOutcome<std::vector<uint8_t>> bytes = EncodeImage(view, format);
    if (!bytes.Ok())
        return TOutcome<>::Failure(bytes.Message());
    out.write(reinterpret_cast<const char*>(bytes.Value().data()),
              static_cast<std::streamsize>(bytes.Value().size()));
    return {};
}

// Starts the scene from --scene's file or --example's example, else from the
// defaults. Returns ExitOk, or the exit code after a message.
int ReadSceneSource(const TParsedArgs& parsed, std::ostream& err, TScene& scene)
{
    const std::optional<std::string> example = LastValue(parsed, "--example");
    const std::optional<std::string> file = LastValue(parsed, "--scene");
    if (example && file)
        return Usage(err, "give --scene or --example, not both");
    if (example) {
        const TExample* found = FindExample(*example);
        if (!found)
            return Usage(err, "no example is named '" + *example + "' (parasurf-cli examples lists them)");
        scene = found->Scene;
    }
    if (file) {
        const TOutcome<std::string> bytes = ReadSceneBytes(*file);
        if (!bytes.Ok()) {
            err << "parasurf-cli: " << bytes.Message() << "\n";
            return ExitNoInput;
        }
        const TOutcome<TScene> read = ParseScene(bytes.Value(), *file);
        if (!read.Ok()) {
            err << "parasurf-cli: " << read.Message() << "\n";
            return ExitDataErr;
        }
        scene = read.Value();
    }
    return ExitOk;
}

// Where the pass failed, as the line under its message.
std::string PlaceLine(const TRecordingHost& host)
{
    return host.Places.empty() ? std::string() : PlaceText(host.Places.back()) + "\n";
}

// The surface as given, sampled for a mesh and written instead of a picture.
// A fault's place goes to the host, for the line under its report.
int RenderMesh(const TPanelTexts& panel, const TSceneArgs& read, TDraw3D& view, TMeshFormat format,
               TRecordingHost& host, std::ostream& err)
{
    TErrorPlace place;
    TOutcome<TSurfaceGrid> grid;
    try {
        grid = parasurf::SampleGrid(view, panel, read.Options, place);
    } catch (const FloatFault&) {
        host.ShowErrorPlace(place);
        throw;
    }
    if (!grid.Ok()) {
        err << grid.Message() << "\n" << PlaceText(place) << "\n";
        return ExitMessage;
    }
    std::optional<TErrorPlace> pointPlace;
    const TOutcome<TMesh> mesh = BuildMesh(grid.Value(), format, pointPlace);
    if (!mesh.Ok()) {
        err << mesh.Message() << "\n" << (pointPlace ? PlaceText(*pointPlace) + "\n" : std::string());
        return ExitMessage;
    }
    if (const TOutcome<> written = WriteMesh(mesh.Value(), read.Output, format); !written.Ok()) {
        err << "parasurf-cli: " << written.Message() << "\n";
        return ExitCantCreate;
    }
    return ExitOk;
}

// --size and --grid, the last of each.
int ReadPairs(const TParsedArgs& parsed, std::ostream& err, TSceneArgs& read)
{
    if (const std::optional<std::string> sizeText = LastValue(parsed, "--size")) {
        const TOutcome<TPictureSize> size = ParsePair(*sizeText, "--size", "WxH", MaxPictureSide);
        if (!size.Ok())
            return Usage(err, size.Message());
        read.Size = size.Value();
    }
    if (const std::optional<std::string> gridText = LastValue(parsed, "--grid")) {
        const TOutcome<TPictureSize> grid = ParsePair(*gridText, "--grid", "RxS", MaxGridSide);
        if (!grid.Ok())
            return Usage(err, grid.Message());
        read.Options.GridR = grid.Value().Width;
        read.Options.GridS = grid.Value().Height;
    }
    return ExitOk;
}

} // namespace

int ReadSceneArgs(const std::vector<std::string>& args, std::ostream& err, TSceneArgs& read,
                  const std::vector<std::string>& extra)
{
    std::vector<std::string> known = {"-o",      "--output",  "--format", "--size", "--grid",
                                      "--hidden", "--scene", "--example", "--title"};
    for (const TPanelField& field : PanelFields)
        if (IsTypedField(field))
            known.push_back("--" + std::string(field.Option));
    known.insert(known.end(), extra.begin(), extra.end());
    const TOutcome<TParsedArgs> outcome = ParseArgs(args, 2, known, {SkipUndefinedFlag});
    if (!outcome.Ok())
        return Usage(err, outcome.Message());
    const TParsedArgs& parsed = outcome.Value();
    if (!parsed.Positional.empty())
        return Usage(err, "unexpected argument " + parsed.Positional[0]);
    if (const int code = ReadSceneSource(parsed, err, read.Scene); code != ExitOk)
        return code;
    for (const auto& [name, value] : parsed.Options) {
        if (name == SkipUndefinedFlag)
            read.Options.SkipUndefined = true;
        else if (name == "-o" || name == "--output")
            read.Output = value;
        else if (name == "--title")
            read.Scene.Title = value;
        else if (std::find(extra.begin(), extra.end(), name) != extra.end())
            read.Extra[name] = value;
        else if (const TPanelField* field = FieldByOption(name.substr(2)))
            read.Scene.Texts.*field->Member = value;
    }
    read.FormatName = LastValue(parsed, "--format").value_or("");
    if (const int code = ReadPairs(parsed, err, read); code != ExitOk)
        return code;
    if (const std::optional<std::string> hiddenText = LastValue(parsed, "--hidden")) {
        const TOutcome<THiddenSurfaces> hidden = ParseHidden(*hiddenText);
        if (!hidden.Ok())
            return Usage(err, hidden.Message());
        read.Options.Hidden = hidden.Value();
    }
    return ExitOk;
}

namespace {

int Render(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    TSceneArgs read;
    if (const int code = ReadSceneArgs(args, err, read); code != ExitOk)
        return code;
    const std::string& fileName = read.Output;
    const TPictureSize size = read.Size;
    TPanelTexts& panel = read.Scene.Texts;
    if (fileName.empty())
        return Usage(err, "render needs -o FILE");
    // A mesh is told by its file name alone; --format names picture formats.
    const TMeshFormat meshFormat =
        read.FormatName.empty() ? MeshFormatFromFileName(fileName) : TMeshFormat::Unknown;
    const bool toStandardOutput = fileName == StandardOutputName;
    const TVectorFormat vectorFormat = ChooseVectorFormat(fileName, read.FormatName, toStandardOutput);
    if (vectorFormat != TVectorFormat::Unknown && read.Options.Hidden == THiddenSurfaces::Exact)
        return Usage(err, ExactVectorProblem());
    const bool notPixels = meshFormat != TMeshFormat::Unknown || vectorFormat != TVectorFormat::Unknown;
    const TOutcome<TImageFormat> format =
        notPixels ? TImageFormat::Png : ChooseFormat(fileName, read.FormatName);
    if (!format.Ok())
        return Usage(err, format.Message());
    if (meshFormat != TMeshFormat::Unknown && read.Options.SkipUndefined)
        return Usage(err, "--skip-undefined draws pictures: a mesh needs every quad of its grid");

    // A file that cannot be written fails before the work, not after it.
    if (fileName != StandardOutputName)
        if (const TOutcome<> ready = CheckWritable(fileName); !ready.Ok()) {
            err << "parasurf-cli: " << ready.Message() << "\n";
            return ExitCantCreate;
        }

    // One scene for this call alone: nothing of an earlier call carries over.
    TDraw3D view;
    view.SetBitmapSize(size.Width, size.Height);
    // The command line has no window: the surface is the picture, and a
    // message is kept to be printed once the pass is over.
    TRecordingHost host;
    std::vector<TPaintedTriangle> painted;
    if (vectorFormat != TVectorFormat::Unknown)
        view.Painted = &painted;
    try {
        // The upper y limit follows from the picture's aspect, exactly as the
        // panel derives it when a window field is left.
        panel.EditY2 = parasurf::SetY2(view, panel.EditX1, panel.EditX2, panel.EditY1, size.Width,
                                       size.Height);
        if (meshFormat != TMeshFormat::Unknown)
            return RenderMesh(panel, read, view, meshFormat, host, err);
        parasurf::Plocha(view, panel, host, read.Options);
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
    const TOutcome<> written = vectorFormat != TVectorFormat::Unknown
                                   ? WriteVectorPicture(view, painted, fileName, toStandardOutput, vectorFormat, out)
                                   : WritePicture(view, fileName, format.Value(), out);
    if (!written.Ok()) {
        err << "parasurf-cli: " << written.Message() << "\n";
        return ExitCantCreate;
    }
    return ExitOk;
}

int Scene(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    TSceneArgs read;
    if (const int code = ReadSceneArgs(args, err, read); code != ExitOk)
        return code;
    const TOutcome<std::string> outcome = SceneToJson(read.Scene);
    if (!outcome.Ok()) {
        err << "parasurf-cli: " << outcome.Message() << "\n";
        return ExitDataErr;
    }
    if (!read.Output.empty()) {
        // The texts are known to store, so what remains is the file's own failure.
        if (const TOutcome<> written = WriteSceneFile(read.Output, read.Scene); !written.Ok()) {
            err << "parasurf-cli: " << written.Message() << "\n";
            return ExitCantCreate;
        }
        return ExitOk;
    }
    out << outcome.Value();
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
