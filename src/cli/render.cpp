// parasurf-cli render: one pass into a picture file or standard output, or
// the sampled surface into a mesh file.
#include <algorithm>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "cli/progress.h"
#include "cli/sceneargs.h"
#include "cli/vectorpicture.h"
#include "files/imagefile.h"
#include "files/meshfile.h"
#include "files/pictureframe.h"
#include "front/passpercent.h"
#include "front/messages.h"
#include "front/passstart.h"
#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "pass/surfacegrid.h"
#include "platform/safefile.h"
#include "platform/floatfault.h"

namespace {

const std::string StandardOutputName = "-";
// A pass over more quads than a 200 x 200 grid shows its progress.
constexpr int64_t ProgressGridQuads = 200 * 200;
// A tenth of the sampling tells a pass's pace: its start (compiling, the
// quad store) no longer weighs.
constexpr double JudgedShare = 0.05;

// The picture's format: --format's when given, else the file name's, and
// PNG for standard output; or the usage problem.
TOutcome<TImageFormat> ChooseFormat(const std::string& fileName, const std::string& formatName)
{
    if (!formatName.empty()) {
        const TImageFormat format = FormatFromName(formatName);
        if (format == TImageFormat::Unknown)
            return TOutcome<TImageFormat>::Failure(
                "--format takes png, ppm, bmp, svg or pdf (a mesh's format is its file name's: .obj, .stl or .ply)");
        return format;
    }
    const TImageFormat format =
        fileName == StandardOutputName ? TImageFormat::Png : FormatFromFileName(fileName);
    if (format == TImageFormat::Unknown)
        return TOutcome<TImageFormat>::Failure(
            "the file must end in .png, .ppm, .bmp, .svg or .pdf (a picture) or .obj, .stl or .ply (a mesh)");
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

// Where the pass failed, as the lines under its message.
std::string PlaceLine(const std::optional<TErrorPlace>& place, const TPanelTexts& panel)
{
    return place ? PlaceLines(*place, panel) : std::string();
}

std::string PlaceLine(const TRecordingHost& host, const TPanelTexts& panel)
{
    return PlaceLine(host.Places.empty() ? std::nullopt : std::optional(host.Places.back()), panel);
}

// Whether the grid is fine enough for its progress to be worth a line.
bool FineGrid(const TSceneArgs& read)
{
    return static_cast<int64_t>(read.Options.GridR) * read.Options.GridS > ProgressGridQuads;
}

// The share of a pass done: sampling counts as the first half, painting as
// the second; their costs differ, but a share that only grows is what the
// line needs.
double PassShare(TPassStage stage, int32_t done, int32_t total)
{
    const double part = total > 0 ? static_cast<double>(done) / total : 0;
    return stage == TPassStage::Sampling ? part / 2 : 0.5 + part / 2;
}

// painting names the second half: a vector picture is written as it is painted.
std::string PassProgressText(TPassStage stage, int32_t done, int32_t total, const char* painting = "painting")
{
    return std::string(stage == TPassStage::Sampling ? "sampling" : painting) + ", " +
           std::to_string(StagePercent(done, total)) + "% of the quads";
}

// The pass into the picture, its progress shown on a terminal when the grid
// is fine enough to take a while, the painting under the name given, and the
// frame made from its quads when one is asked for. Returns ExitOk, or the
// exit code after the message and its place.
int DrawPicture(TDraw3D& view, const TPanelTexts& panel, const TSceneArgs& read, const TConsole& console,
                TPictureFrame* frame, const char* painting = "painting")
{
    std::ostream& err = console.Err;
    // The command line has no window: the surface is the picture, and a
    // message is kept to be printed once the pass is over.
    TRecordingHost host;
    TProgressLine line(console, FineGrid(read) && !read.Quiet, JudgedShare);
    host.OnProgress = [&line, painting](TPassStage stage, int32_t done, int32_t total) {
        line.Update(PassProgressText(stage, done, total, painting), PassShare(stage, done, total));
        return true;
    };
    if (frame)
        host.OnSampled = [frame](TDraw3D& drawn, std::span<const TQuad> quads, const TPaletteRange& palette) {
            frame->Sampled(drawn, quads, palette);
        };
    TPassWorkspace workspace;  // one pass: nothing kept for another
    const TPassOutcome ended = RunPass(view, panel, host, read.Options, workspace);
    line.Erase();
    if (ended.Failed()) {
        err << Translated(ended.Message, console.Language) << "\n" << PlaceLine(ended.Place, panel);
        return ended.Kind == TPassEnding::Fault ? ExitFault : ExitMessage;
    }
    for (const std::string& note : ended.Notes)
        err << "parasurf-cli: " << Translated(note, console.Language) << "\n";
    return ExitOk;
}

// The surface as given, sampled for a mesh and written instead of a picture.
// A fault's place goes to the host, for the line under its report; the
// progress shows on a terminal as a picture's does.
int RenderMesh(const TPanelTexts& panel, const TSceneArgs& read, TDraw3D& view, TMeshFormat format,
               TRecordingHost& host, const TConsole& console)
{
    std::ostream& err = console.Err;
    TProgressLine line(console, FineGrid(read) && !read.Quiet, JudgedShare);
    host.OnProgress = [&line](TPassStage stage, int32_t done, int32_t total) {
        line.Update(PassProgressText(stage, done, total), total > 0 ? static_cast<double>(done) / total : 0);
        return true;
    };
    TErrorPlace place;
    TOutcome<TSurfaceGrid> grid;
    try {
        grid = parasurf::SampleGrid(view, panel, read.Options, place, &host);
    } catch (const FloatFault&) {
        host.OnProgress = {};  // the line goes with this call
        host.ShowErrorPlace(place);
        throw;
    }
    host.OnProgress = {};
    if (!grid.Ok()) {
        line.Erase();
        err << Translated(grid.Message(), console.Language) << "\n" << PlaceLines(place, panel);
        return ExitMessage;
    }
    // Welding and writing a fine mesh take a while of their own.
    line.Update("welding and writing the mesh", 1, true);
    std::optional<TErrorPlace> pointPlace;
    const TOutcome<TMesh> mesh = BuildMesh(grid.Value(), format, pointPlace);
    if (!mesh.Ok()) {
        line.Erase();
        err << Translated(mesh.Message(), console.Language) << "\n" << (pointPlace ? PlaceText(*pointPlace) + "\n" : std::string());
        return ExitMessage;
    }
    const TOutcome<> written = WriteMesh(mesh.Value(), read.Output, format);
    line.Erase();
    if (!written.Ok()) {
        err << "parasurf-cli: " << written.Message() << "\n";
        return ExitCantCreate;
    }
    return ExitOk;
}

} // namespace

int Render(const std::vector<std::string>& args, const TConsole& console)
{
    std::ostream& err = console.Err;
    TSceneArgs read;
    if (const int code = ReadSceneArgs(args, console, read); code != ExitOk)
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
    if (vectorFormat != TVectorFormat::Unknown)
        if (const TOutcome<> drawable = CheckVectorOptions(read.Options); !drawable.Ok())
            return Usage(err, drawable.Message());
    if (read.Options.Antialias > 1 && (vectorFormat != TVectorFormat::Unknown || meshFormat != TMeshFormat::Unknown))
        return Usage(err, "--antialias smooths the edges of pixel pictures: a vector picture's or a mesh's "
                          "edges have no pixels to smooth");
    const bool notPixels = meshFormat != TMeshFormat::Unknown || vectorFormat != TVectorFormat::Unknown;
    const TOutcome<TImageFormat> format =
        notPixels ? TImageFormat::Png : ChooseFormat(fileName, read.FormatName);
    if (!format.Ok())
        return Usage(err, format.Message());
    if (meshFormat != TMeshFormat::Unknown && !read.Options.Further.empty())
        return Usage(err, "a mesh is written of a scene of one surface: this scene has "
                              + std::to_string(read.Options.Further.size() + 1));
    if (meshFormat != TMeshFormat::Unknown && read.Options.SkipUndefined)
        return Usage(err, "--skip-undefined draws pictures: a mesh needs every quad of its grid");
    if (meshFormat != TMeshFormat::Unknown)
        for (const char* drawing : {"--size", "--hidden", "--colour", "--axes"})
            if (std::find(read.Given.begin(), read.Given.end(), drawing) != read.Given.end())
                return Usage(err, std::string(drawing) + " says how a picture is drawn: a mesh is the sampled surface "
                                  "alone, without pixels, hidden surfaces or colours");

    // A file that cannot be written fails before the work, not after it.
    if (fileName != StandardOutputName)
        if (const TOutcome<> ready = CheckWritable(fileName); !ready.Ok()) {
            err << "parasurf-cli: " << ready.Message() << "\n";
            return ExitCantCreate;
        }

    // One scene for this call alone: nothing of an earlier call carries over.
    TDraw3D view;
    view.SetBitmapSize(size.Width, size.Height);
    // Where a mesh's sampling faulted, for the line under the fault.
    // A fault before the mesh's sampling is deriving y to's.
    TRecordingHost meshHost;
    meshHost.ShowErrorPlace(DerivingY2Place);
    try {
        // The upper y limit follows from the picture's aspect, exactly as the
        // panel derives it when a window field is left.
        DeriveY2(view, panel, size.Width, size.Height);
        meshHost.Places.clear();
        if (meshFormat != TMeshFormat::Unknown)
            return RenderMesh(panel, read, view, meshFormat, meshHost, console);
    } catch (const FloatFault& fault) {
        err << Translated(FaultReport(fault), console.Language) << "\n" << PlaceLine(meshHost, panel);
        return ExitFault;
    }
    std::optional<TPictureFrame> frame;
    if (read.Axes)
        frame.emplace(read.Scene.Title);
    TPictureFrame* const framed = frame ? &*frame : nullptr;
    // A vector picture is the triangles the pass paints, written as it paints them.
    if (vectorFormat != TVectorFormat::Unknown)
        return DrawVectorPicture(
            view, fileName, toStandardOutput, vectorFormat, console,
            [&] { return DrawPicture(view, panel, read, console, framed, "painting and writing"); }, framed);
    if (const int code = DrawPicture(view, panel, read, console, framed); code != ExitOk)
        return code;
    if (frame)
        frame->PaintFront(view);
    const TOutcome<> written = WritePicture(view, fileName, format.Value(), console.Out);
    if (!written.Ok()) {
        err << "parasurf-cli: " << written.Message() << "\n";
        return ExitCantCreate;
    }
    return ExitOk;
}
