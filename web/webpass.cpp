// The page's pass: the fields in, the picture and how the pass ended out,
// as the command line's render reports them.
#include <algorithm>
#include <string>
#include <vector>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "front/passpercent.h"
#include "pass/pass.h"
#include "pass/recordinghost.h"
#include "platform/floatfault.h"
#include "front/words.h"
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

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* PsRender(const char* requestText)
{
    static std::string kept;
    const TJson request = TJson::parse(requestText, nullptr, false);
    TDraw3D& view = View();
    view.SetBitmapSize(request.value("width", ViewSide), request.value("height", ViewSide));
    TRecordingHost host;
    int32_t shown = -1;
    host.OnProgress = [&shown](TPassStage stage, int32_t done, int32_t total) {
        const int32_t percent = PassPercent(stage, done, total);
        if (percent != shown)
            PostProgress(shown = percent);
        return true;
    };
    TJson result;
    TWordsRead read;
    const TOutcome<> taken = ReadWords(WordsFrom(request.value("words", TJson::object())), read, "");
    // y to is no word: the page derives it from the picture, as the panel does.
    read.Scene.Texts.EditY2 = request.value("y2", read.Scene.Texts.EditY2);
    TJson warnings = TJson::array();
    for (const TPartRead& part : read.PartReads)
        warnings.push_back(PartReadText(part, part.Key));
    if (!taken.Ok()) {
        result = {{"outcome", "message"}, {"message", taken.Message()}};
    } else {
        try {
            parasurf::Plocha(view, read.Scene.Texts, host, read.Options);
            if (!host.Errors.empty())
                result = {{"outcome", "message"}, {"message", host.Errors.back()}};
            else
                result = {{"outcome", "ok"}, {"message", ""}};
        } catch (const FloatFault& fault) {
            result = {{"outcome", "fault"}, {"message", FaultReport(fault)}};
        }
    }
    result.update(PlaceJson(host));
    result["notes"] = host.Notes;
    result["warnings"] = warnings;
    CopyPixels(view);
    kept = result.dump(-1, ' ', false, TJson::error_handler_t::replace);
    return kept.c_str();
}

EMSCRIPTEN_KEEPALIVE const uint8_t* PsPixels() { return Rgba.data(); }
EMSCRIPTEN_KEEPALIVE int32_t PsPixelsWidth() { return View().BitmapWidth(); }
EMSCRIPTEN_KEEPALIVE int32_t PsPixelsHeight() { return View().BitmapHeight(); }

} // extern "C"
