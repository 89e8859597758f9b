// Any bytes as the sixteen control-panel texts, one a line in the order of
// the field table (a field without a line keeps its default), through a whole
// pass on a small surface and through SetY2. Bytes after the sixteenth line
// choose the pass's options: the first the hidden-surface mode and drawing
// around undefined points, the next two the grid (at most 80 x 20, so that a
// pass costs no more than the plain one). A FloatFault and a message are
// outcomes; a crash, a sanitizer report, an input that runs too long or a
// broken rule below is a finding.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scene/fields.h"
#include "pass/pass.h"
#include "pass/quadstore.h"
#include "pass/recordinghost.h"
#include "fuzzsupport.h"
#include "platform/floatfault.h"

namespace {

// Takes the fields' lines off the front of input, leaving the rest.
TPanelTexts SplitFields(std::string_view& input)
{
    TPanelTexts panel;
    for (const TPanelField& field : PanelFields) {
        if (input.empty())
            break;
        const size_t end = input.find('\n');
        panel.*field.Member = std::string(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    return panel;
}

// The options from what follows the fields; nothing there is the plain pass,
// so every input without a seventeenth line runs exactly as it always has.
TPassOptions ChooseOptions(std::string_view rest)
{
    TPassOptions options;
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(rest[i]); };
    if (rest.size() > 0) {
        options.Hidden = byte(0) & 1 ? THiddenSurfaces::Exact : THiddenSurfaces::Painter;
        options.SkipUndefined = (byte(0) & 2) != 0;
    }
    if (rest.size() > 1)
        options.GridR = 1 + byte(1) % PlainGridR;
    if (rest.size() > 2)
        options.GridS = 1 + byte(2) % PlainGridS;
    if (rest.size() > 3)
        options.Colour = static_cast<TColouring>(byte(3) % 4);
    // Up to 3x: enough to reach the smoothing's every path, small enough to
    // keep the fuzzer quick.
    if (rest.size() > 4)
        options.Antialias = 1 + byte(4) % 3;
    return options;
}

// The side of the surface: 64 while fuzzing; PARASURF_FUZZ_SIZE=500 replays
// a corpus on the program's own 500 x 500.
int32_t SurfaceSize()
{
    const char* size = std::getenv("PARASURF_FUZZ_SIZE");
    return size ? std::atoi(size) : 64;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const TPanelTexts panel = SplitFields(input);
    const TPassOptions options = ChooseOptions(input);
    static const int32_t side = SurfaceSize();

    TDraw3D view;
    view.SetBitmapSize(side, side);
    TRecordingHost host;
    try {
        const int32_t quads = parasurf::Plocha(view, panel, host, options);
        Require(host.ShowViewCalls == 1);
        if (!host.Errors.empty()) {
            Require(host.Errors.size() == 1 && quads == 0 && host.Repaints == 0 && host.Notes.empty());
            Require(IsPassMessage(host.Errors[0]));
        } else if (quads == 0) {
            // Only a pass that drew around undefined points ends without a
            // quad and without a message: it left out every one, and says so.
            Require(options.SkipUndefined && host.Notes.size() == 1 && host.Repaints == 0);
        } else {
            Require(quads <= static_cast<int32_t>(QuadStoreFor(options.GridR, options.GridS).size()));
            Require(host.Repaints == (quads - 1) / 100 + 1);
            Require(host.Notes.size() <= (options.SkipUndefined ? 1u : 0u));
        }
    } catch (const FloatFault&) {
        Require(host.Errors.empty() && host.Notes.empty());
    }

    try {
        parasurf::SetY2(view, panel.EditX1, panel.EditX2, panel.EditY1, side, side);
    } catch (const FloatFault&) {
    }
    return 0;
}
