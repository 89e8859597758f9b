// The page's pass: the fields in, the picture and how the pass ended out,
// as the command line's render reports them.
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "front/outofmemory.h"
#include "front/passpercent.h"
#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "platform/floatfault.h"
#include "scene/colouring.h"
#include "scene/fields.h"
#include "webapi.h"

namespace {

using TJson = nlohmann::ordered_json;

// Tells the page how far a pass has got: from the worker, a message to the
// page; on the page's own thread, nothing.
EM_JS(void, PostProgress, (int32_t percent), {
    if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope)
        postMessage({progress: percent});
});

// One scene object for the page, as the desktop program has one view: the
// surface keeps what a pass painted until the next.
TDraw3D& View()
{
    static TDraw3D view;
    return view;
}

std::vector<uint8_t> Rgba;

TPanelTexts TextsFrom(const TJson& fields)
{
    TPanelTexts texts;
    if (!fields.is_object())
        return texts;
    for (const TPanelField& field : PanelFields) {
        const char* name = IsTypedField(field) ? field.Option : "y2";
        if (const auto it = fields.find(name); it != fields.end() && it->is_string())
            texts.*field.Member = it->get<std::string>();
    }
    return texts;
}

TPassOptions OptionsFrom(const TJson& request)
{
    TPassOptions options;
    if (request.value("hidden", 0) == 1)
        options.Hidden = THiddenSurfaces::Exact;
    options.SkipUndefined = request.value("skip", 0) == 1;
    options.GridR = std::clamp(request.value("gridR", PlainGridR), 1, MaxGridSide);
    options.GridS = std::clamp(request.value("gridS", PlainGridS), 1, MaxGridSide);
    options.Antialias = std::clamp(request.value("antialias", 1), 1, MaxAntialias);
    options.Colour = ColouringFromName(request.value("colour", std::string("sides"))).value_or(TColouring::Sides);
    return options;
}

// The surface's blue, green, red rows as the canvas's red, green, blue, alpha.
void CopyPixels(const TDraw3D& view)
{
    const int32_t width = view.BitmapWidth(), height = view.BitmapHeight();
    Rgba.resize(static_cast<size_t>(width) * height * 4);
    uint8_t* out = Rgba.data();
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* in = view.ScanLine(y);
        for (int32_t x = 0; x < width; ++x, in += 3, out += 4) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = 255;
        }
    }
}

TJson PlaceJson(const TRecordingHost& host)
{
    if (host.Places.empty())
        return {{"place", ""}, {"field", -1}, {"character", -1}};
    const TErrorPlace& place = host.Places.back();
    return {{"place", PlaceText(place)}, {"field", place.Field}, {"character", place.Character}};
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

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* PsRender(const char* requestText)
{
    static std::string kept;
    const TJson request = TJson::parse(requestText, nullptr, false);
    TDraw3D& view = View();
    TRecordingHost host;
    int32_t shown = -1;
    host.OnProgress = [&shown](TPassStage stage, int32_t done, int32_t total) {
        const int32_t percent = PassPercent(stage, done, total);
        if (percent != shown)
            PostProgress(shown = percent);
        return true;
    };
    TJson result;
    bool outOfMemory = false;
    try {
        view.SetBitmapSize(request.value("width", ViewSide), request.value("height", ViewSide));
        parasurf::Plocha(view, TextsFrom(request.value("fields", TJson::object())), host, OptionsFrom(request));
        if (!host.Errors.empty())
            result = {{"outcome", "message"}, {"message", host.Errors.back()}};
        else
            result = {{"outcome", "ok"}, {"message", ""}};
    } catch (const FloatFault& fault) {
        result = {{"outcome", "fault"}, {"message", FaultReport(fault)}};
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    try {
        if (!outOfMemory)
            CopyPixels(view);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    if (outOfMemory) {
        // The page keeps the picture it shows: no pixels go back, and what
        // this pass took is free again for the next.
        Rgba.clear();
        Rgba.shrink_to_fit();
        result = OutOfMemoryResult();
    }
    result.update(PlaceJson(host));
    result["notes"] = host.Notes;
    kept = result.dump(-1, ' ', false, TJson::error_handler_t::replace);
    return kept.c_str();
}

EMSCRIPTEN_KEEPALIVE const uint8_t* PsPixels() { return Rgba.data(); }
EMSCRIPTEN_KEEPALIVE int32_t PsPixelsWidth() { return View().BitmapWidth(); }
EMSCRIPTEN_KEEPALIVE int32_t PsPixelsHeight() { return View().BitmapHeight(); }

} // extern "C"
