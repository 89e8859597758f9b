// What the page's preview needs from the core: in the worker, the quads of
// the last pass as plain numbers; on the page, the camera of the fields as
// they read. The preview turns the kept quads by that camera in Doubles and
// paints them in the pass's order; the exact pass follows when the hand
// stops.
#include <new>
#include <string>
#include <vector>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "front/words.h"
#include "pass/facecolor.h"
#include "pass/quadstore.h"
#include "pass/viridis.h"
#include "platform/floatfault.h"
#include "platform/numconv.h"
#include "platform/real48.h"
#include "view/vector3d.h"
#include "webapi.h"
#include "webpreview.h"

namespace {

// A finer sampling keeps no quads: a preview of it would be no quicker than
// the pass, and its copies (a hundred bytes a quad here, in the page and on
// the graphics card) would crowd out the passes' own memory.
constexpr int32_t MostPreviewQuads = 200000;

// The kept quads: twelve coordinates each (A, B, C, D), and six colour bytes
// (the front's and the back's red, green, blue at full light).
struct TPreviewQuads {
    std::vector<double> Corners;
    std::vector<uint8_t> Colours;
};

TPreviewQuads& Kept()
{
    static TPreviewQuads kept;
    return kept;
}

} // namespace

void KeepPreviewQuads(const TPassOptions& options, std::span<const TSurfaceLook> looks, const TPassOutcome& ended)
{
    TPreviewQuads& kept = Kept();
    kept.Corners.clear();
    kept.Colours.clear();
    if (ended.Kind != TPassEnding::Drawn || ended.Quads <= 0 || ended.Quads > MostPreviewQuads) {
        kept = {};
        return;
    }
    const std::span<const TQuad> quads = QuadStoreFor(options.GridR, options.GridS, 1 + options.Further.size())
                                             .first(static_cast<size_t>(ended.Quads));
    try {
        kept.Corners.reserve(quads.size() * 12);
        kept.Colours.reserve(quads.size() * 6);
    } catch (const std::bad_alloc&) {
        // The pass drew; only its preview finds no room.
        kept = {};
        return;
    }
    for (const TQuad& quad : quads) {
        for (const TPoint3D* p : {&quad.A, &quad.B, &quad.C, &quad.D})
            kept.Corners.insert(kept.Corners.end(), {p->X, p->Y, p->Z});
        TRgbColour front, back;
        LookColours(quad, looks[static_cast<size_t>(quad.Surface)], front, back);
        kept.Colours.insert(kept.Colours.end(), front.begin(), front.end());
        kept.Colours.insert(kept.Colours.end(), back.begin(), back.end());
    }
}

extern "C" {

EMSCRIPTEN_KEEPALIVE int32_t PsPreviewCount() { return static_cast<int32_t>(Kept().Colours.size() / 6); }
EMSCRIPTEN_KEEPALIVE const double* PsPreviewCorners() { return Kept().Corners.data(); }
EMSCRIPTEN_KEEPALIVE const uint8_t* PsPreviewColours() { return Kept().Colours.data(); }

EMSCRIPTEN_KEEPALIVE const char* PsPreviewCamera(const char* requestText)
{
    static std::string kept;
    const nlohmann::json request = nlohmann::json::parse(requestText, nullptr, false);
    std::vector<TWord> words;
    if (request.contains("words") && request["words"].is_object())
        for (const auto& [key, value] : request["words"].items())
            if (value.is_string())
                words.push_back({key, value.get<std::string>()});
    TWordsRead read;
    nlohmann::json answer = nullptr;
    if (!ReadWords(words, read, "").Ok()) {
        kept = answer.dump();
        return kept.c_str();
    }
    const TPanelTexts& texts = read.Scene.Texts;
    try {
        static TDraw3D view;
        view.SetBitmapSize(request.value("width", ViewSide), request.value("height", ViewSide));
        const auto limit = [](const std::string& text) { return RoundToReal48(TextToExtended(text)); };
        view.SetWindow(limit(texts.EditX1), limit(texts.EditX2), limit(texts.EditY1),
                       limit(request.value("y2", texts.EditY2)));
        view.SetupCentralProjection(view.Eye, TextToNumber(texts.EditAlfa), TextToNumber(texts.EditBeta),
                                    TextToNumber(texts.EditD));
        DirectionFromAngles(view.LightDir, TextToNumber(texts.EditAlfaLight), TextToNumber(texts.EditBetaLight));
        const auto point = [](const TPoint3D& p) { return nlohmann::json{p.X, p.Y, p.Z}; };
        answer = {{"eye", point(view.Eye)}, {"normal", point(view.PlaneNormal)},
                  {"axes", {view.AxisXU, view.AxisYU, view.AxisZU, view.AxisXV, view.AxisYV, view.AxisZV}},
                  {"scale", {view.ScaleX, view.ScaleY}}, {"offset", {view.OffsetX, view.OffsetY}},
                  {"light", point(view.LightDir)},
                  {"background", {BackgroundColor[0], BackgroundColor[1], BackgroundColor[2]}}};
    } catch (const FloatFault&) {
        // A camera that faults has no preview: the exact pass says why.
    }
    kept = answer.dump();
    return kept.c_str();
}

} // extern "C"
