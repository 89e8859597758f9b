// The view's steps for the page: the desktop view window's drag, arrow keys,
// wheel and Page Up / Page Down, on the same texts with the same arithmetic.
#include <string>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "front/passstart.h"
#include "front/viewpan.h"
#include "front/viewsteps.h"
#include "platform/floatfault.h"
#include "webapi.h"

namespace {

// Dumps the answer into the caller's own static string and hands back its pointer, so the text
// stays readable only until that same entry point is called again.
const char* Keep(std::string& kept, const nlohmann::json& value)
{
    kept = value.dump();
    return kept.c_str();
}

} // namespace

extern "C" {

// The script tells the two answers apart by shape: an array holding the derived y limit text, or
// an object with the fault report and the place naming the y limit's derivation.
EMSCRIPTEN_KEEPALIVE const char* PsSetY2(const char* x1, const char* x2, const char* y1, int32_t width,
                                         int32_t height)
{
    static std::string kept;
    // A fresh view and texts for each call: only the three given limits are set, and DeriveY2
    // fills EditY2 from them and the picture's width and height.
    TDraw3D view;
    TPanelTexts texts;
    texts.EditX1 = x1, texts.EditX2 = x2, texts.EditY1 = y1;
    try {
        DeriveY2(view, texts, width, height);
        return Keep(kept, {texts.EditY2});
    } catch (const FloatFault& fault) {
        return Keep(kept, {{"fault", FaultReport(fault)}, {"place", PlaceText(DerivingY2Place)}});
    }
}

EMSCRIPTEN_KEEPALIVE const char* PsTurn(const char* horizontal, const char* vertical, int32_t across,
                                        int32_t down, int32_t key, int32_t light)
{
    static std::string kept;
    try {
        const TAngles from{horizontal, vertical};
        // A nonzero key takes the arrow keys' step, zero the drag's; a nonzero light is passed on
        // as true to either.
        const TAngles turned = key ? SteppedAngles(from, across, down, light != 0)
                                   : DraggedAngles(from, across, down, light != 0);
        return Keep(kept, {turned.Horizontal, turned.Vertical});
    } catch (const FloatFault& fault) {
        return Keep(kept, {{"fault", FaultReport(fault)}});
    }
}

EMSCRIPTEN_KEEPALIVE const char* PsMoveEye(const char* distance, double notches)
{
    static std::string kept;
    try {
        // The answer is a one-element array holding the moved distance text.
        return Keep(kept, {MovedDistance(distance, notches)});
    } catch (const FloatFault& fault) {
        return Keep(kept, {{"fault", FaultReport(fault)}});
    }
}

EMSCRIPTEN_KEEPALIVE const char* PsZoom(const char* x1, const char* x2, const char* y1, const char* y2,
                                        double notches)
{
    static std::string kept;
    try {
        // Only the window's first three texts go back, in ZoomedWindow's order.
        const std::array<std::string, 3> window = ZoomedWindow(x1, x2, y1, y2, notches);
        return Keep(kept, {window[0], window[1], window[2]});
    } catch (const FloatFault& fault) {
        return Keep(kept, {{"fault", FaultReport(fault)}});
    }
}

} // extern "C"

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* PsWheelZoom(const char* x1, const char* x2, const char* y1, const char* y2,
                                             double notches)
{
    static std::string kept;
    // Static, so successive wheel calls share one run's state; PsWheelEye keeps its own run, and
    // zooming does not touch it.
    static TWheelRun run;
    try {
        const std::array<std::string, 3> window = WheelZoomedWindow(run, x1, x2, y1, y2, notches);
        return Keep(kept, {window[0], window[1], window[2]});
    } catch (const FloatFault& fault) {
        return Keep(kept, {{"fault", FaultReport(fault)}});
    }
}

EMSCRIPTEN_KEEPALIVE const char* PsPinch(const char* x1, const char* x2, const char* y1, const char* y2,
                                         double spread, double across, double down, int32_t width,
                                         int32_t height)
{
    static std::string kept;
    try {
        // The pinch's spread and its position across and down, with the picture's width and
        // height, go to PinchedWindow; only its first three texts are returned.
        const TWindowTexts window = PinchedWindow({x1, x2, y1, y2}, spread, across, down, width, height);
        return Keep(kept, {window[0], window[1], window[2]});
    } catch (const FloatFault& fault) {
        return Keep(kept, {{"fault", FaultReport(fault)}});
    }
}

EMSCRIPTEN_KEEPALIVE const char* PsWheelEye(const char* distance, double notches)
{
    static std::string kept;
    // Kept across calls as in PsWheelZoom, but a separate run from the zoom's.
    static TWheelRun run;
    try {
        return Keep(kept, {WheelMovedDistance(run, distance, notches)});
    } catch (const FloatFault& fault) {
        return Keep(kept, {{"fault", FaultReport(fault)}});
    }
}

} // extern "C"
