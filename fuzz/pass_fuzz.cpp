// Any bytes as the sixteen control-panel texts, one a line in the order of
// the field table (a field without a line keeps its default), through a whole
// pass on a small surface and through SetY2. A FloatFault and a message are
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

TPanelTexts SplitFields(std::string_view input)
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
    const TPanelTexts panel = SplitFields(std::string_view(reinterpret_cast<const char*>(data), size));
    static const int32_t side = SurfaceSize();

    TDraw3D view;
    view.SetBitmapSize(side, side);
    TRecordingHost host;
    try {
        const int32_t quads = parasurf::Plocha(view, panel, host);
        Require(host.ShowViewCalls == 1);
        if (!host.Errors.empty()) {
            Require(host.Errors.size() == 1 && quads == 0 && host.Repaints == 0);
            Require(IsPassMessage(host.Errors[0]));
        } else {
            Require(quads >= 1 && quads <= QuadStoreSize);
            Require(host.Repaints == (quads - 1) / 100 + 1);
        }
    } catch (const FloatFault&) {
        Require(host.Errors.empty());
    }

    try {
        parasurf::SetY2(view, panel.EditX1, panel.EditX2, panel.EditY1, side, side);
    } catch (const FloatFault&) {
    }
    return 0;
}
