// The page's pass: the fields in, the picture and how the pass ended out,
// as the command line's render reports them.
#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "front/outofmemory.h"
#include "front/passpercent.h"
#include "front/passstart.h"
#include "front/words.h"
#include "pass/axesframe.h"
#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "pass/viridis.h"
#include "scene/fields.h"
#include "webapi.h"
#include "webpreview.h"

namespace {

using TJson = nlohmann::ordered_json;

// Tells the page how far a pass has got: from the worker, a message to the
// page; on the page's own thread, nothing.
EM_JS(void, PostProgress, (int32_t percent), {
    if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope)
        postMessage({progress: percent});
});

// What the page's worker keeps between its passes: one scene object, as the
// desktop program has one view, whose surface keeps what a pass painted until
// the next; the workspace its passes reuse; the picture as the canvas takes it.
struct TPageWorker {
    TDraw3D View;
    TPassWorkspace Workspace;
    std::vector<uint8_t> Rgba;
};

TPageWorker& Worker()
{
    static TPageWorker worker;
    return worker;
}

// The request's words, in the order given: the fields' and the options'.
std::vector<TWord> WordsFrom(const TJson& words)
{
    std::vector<TWord> read;
    if (words.is_object())
        for (const auto& [key, value] : words.items())
            if (value.is_string())
                read.push_back({key, value.get<std::string>()});
    return read;
}

// The surface's blue, green, red rows as the canvas's red, green, blue, alpha;
// with seeThrough, the background left clear, for the page to lay the
// picture over the frame's far edges.
void CopyPixels(const TDraw3D& view, std::vector<uint8_t>& rgba, bool seeThrough)
{
    const int32_t width = view.BitmapWidth(), height = view.BitmapHeight();
    rgba.resize(static_cast<size_t>(width) * height * 4);
    uint8_t* out = rgba.data();
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* in = view.ScanLine(y);
        for (int32_t x = 0; x < width; ++x, in += 3, out += 4) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            const bool background =
                in[2] == BackgroundColor[0] && in[1] == BackgroundColor[1] && in[0] == BackgroundColor[2];
            out[3] = seeThrough && background ? 0 : 255;
        }
    }
}

// The place as the lines under the message, the last without its newline.
TJson PlaceJson(const std::optional<TErrorPlace>& place, const TPanelTexts& texts = {})
{
    if (!place)
        return {{"place", ""}, {"field", -1}, {"character", -1}, {"surface", -1}};
    const std::string lines = PlaceLines(*place, texts);
    return {{"place", lines.substr(0, lines.size() - 1)}, {"field", place->Field}, {"character", place->Character},
            {"surface", place->Surface}};
}

// How the page names a pass's ending.
const char* EndingName(TPassEnding ending)
{
    switch (ending) {
    case TPassEnding::Message: return "message";
    case TPassEnding::Fault: return "fault";
    case TPassEnding::Drawn:
    case TPassEnding::Stopped: break;
    }
    return "ok";
}

// How a pass that ran out of memory ended, for the page's message line.
TJson OutOfMemoryResult()
{
    std::string message = OutOfMemoryText;
    message[0] = 'N';
    return {{"outcome", "memory"},
            {"message", message + "; the picture shown is the last one drawn. A coarser grid or less "
                                  "antialiasing needs less."}};
}

TJson PointJson(const TPoint2D& point)
{
    return {point.u, point.v};
}

TJson LinesJson(const std::vector<TFrameLine>& lines)
{
    TJson json = TJson::array();
    for (const TFrameLine& line : lines)
        json.push_back({PointJson(line.From), PointJson(line.To)});
    return json;
}

// The frame as the page's canvas draws it: lines as [[u, v], [u, v]] in
// pixels, the labels with their alignment and text size in pixels, the
// colour bar's rectangle with the palette from its low end up, and the
// line width and colour.
TJson FrameJson(const TFrame& frame)
{
    TJson labels = TJson::array();
    for (const TFrameLabel& label : frame.Labels)
        labels.push_back({{"at", PointJson(label.At)},
                          {"text", label.Text},
                          {"alignX", label.AlignX},
                          {"alignY", label.AlignY},
                          {"size", FrameTextSize(label.Kind) * frame.Unit}});
    TJson json = {{"far", LinesJson(frame.Far)},
                  {"near", LinesJson(frame.Near)},
                  {"ticks", LinesJson(frame.Ticks)},
                  {"labels", labels},
                  {"lineWidth", FrameLineWidth * frame.Unit},
                  {"capHeight", FrameCapHeight},
                  {"colour", {FrameColor[0], FrameColor[1], FrameColor[2]}},
                  {"bar", nullptr}};
    if (frame.Bar) {
        TJson palette = TJson::array();
        for (const TPaletteColor& colour : Viridis)
            palette.push_back({colour.Red, colour.Green, colour.Blue});
        json["bar"] = {{"x", frame.Bar->X},
                       {"y", frame.Bar->Y},
                       {"width", frame.Bar->Width},
                       {"height", frame.Bar->Height},
                       {"palette", palette}};
    }
    return json;
}

// The frame of the quads a pass sampled, made when it sampled them (at the
// large size of a pass drawn large for smooth edges) and scaled to the
// picture.
struct TSampledFrame {
    std::string Title;
    std::optional<TFrame> Frame;
    int32_t MadeWidth = 0;

    void Sampled(const TDraw3D& view, std::span<const TQuad> quads, const TPaletteRange& palette)
    {
        Frame.reset();
        if (const std::optional<TBox> box = BoxOfQuads(quads))
            Frame = MakeFrame(view, *box, palette, Title);
        MadeWidth = view.BitmapWidth();
    }

    TJson Json(int32_t width) const
    {
        if (!Frame || MadeWidth <= 0)
            return nullptr;
        return FrameJson(width == MadeWidth ? *Frame : ScaledFrame(*Frame, static_cast<double>(width) / MadeWidth));
    }
};

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* PsRender(const char* requestText)
{
    static std::string kept;
    const TJson request = TJson::parse(requestText, nullptr, false);
    TPageWorker& worker = Worker();
    TDraw3D& view = worker.View;
    TRecordingHost host;
    int32_t shown = -1;
    host.OnProgress = [&shown](TPassStage stage, int32_t done, int32_t total) {
        const int32_t percent = PassPercent(stage, done, total);
        if (percent != shown)
            PostProgress(shown = percent);
        return true;
    };
    TWordsRead read;
    const TOutcome<> taken = ReadWords(WordsFrom(request.value("words", TJson::object())), read, "");
    // y to is no word: the page derives it from the picture, as the panel does.
    read.Scene.Texts.EditY2 = request.value("y2", read.Scene.Texts.EditY2);
    TJson warnings = TJson::array();
    for (const TPartRead& part : read.PartReads)
        warnings.push_back(PartReadText(part, part.Key));
    // The page has no cairo: the pass paints the quads alone, and the page
    // draws the frame the core computed round them with its canvas.
    std::optional<TSampledFrame> frame;
    if (read.Axes) {
        frame.emplace(TSampledFrame{.Title = read.Scene.Title});
        host.OnSampled = [&frame](TDraw3D& drawn, std::span<const TQuad> quads, const TPaletteRange& palette) {
            frame->Sampled(drawn, quads, palette);
        };
    }
    TJson result;
    bool outOfMemory = false;
    try {
        view.SetBitmapSize(request.value("width", ViewSide), request.value("height", ViewSide));
        if (!taken.Ok()) {
            result = {{"outcome", "message"}, {"message", taken.Message()}};
            result.update(PlaceJson(std::nullopt));
            result["notes"] = TJson::array();
            KeepPreviewQuads(read.Options, {}, TPassOutcome{.Kind = TPassEnding::Message});
        } else {
            const TPassOutcome ended = RunPass(view, read.Scene.Texts, host, read.Options, worker.Workspace);
            KeepPreviewQuads(read.Options, worker.Workspace.Looks, ended);
            result = {{"outcome", EndingName(ended.Kind)}, {"message", ended.Message}};
            result.update(PlaceJson(ended.Place, read.Scene.Texts));
            result["notes"] = ended.Notes;
        }
        CopyPixels(view, worker.Rgba, frame.has_value());
        if (frame) {
            result["frame"] = frame->Json(view.BitmapWidth());
            result["background"] = {BackgroundColor[0], BackgroundColor[1], BackgroundColor[2]};
        }
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    if (outOfMemory) {
        // The page keeps the picture it shows: no pixels go back, and what
        // this pass took is free again for the next.
        worker.Rgba.clear();
        worker.Rgba.shrink_to_fit();
        result = OutOfMemoryResult();
        result.update(PlaceJson(std::nullopt));
        result["notes"] = TJson::array();
    }
    result["warnings"] = warnings;
    kept = result.dump(-1, ' ', false, TJson::error_handler_t::replace);
    return kept.c_str();
}

EMSCRIPTEN_KEEPALIVE const uint8_t* PsPixels() { return Worker().Rgba.data(); }
EMSCRIPTEN_KEEPALIVE int32_t PsPixelsWidth() { return Worker().View.BitmapWidth(); }
EMSCRIPTEN_KEEPALIVE int32_t PsPixelsHeight() { return Worker().View.BitmapHeight(); }

} // extern "C"
