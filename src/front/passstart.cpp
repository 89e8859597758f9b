#include "front/passstart.h"

#include <utility>

#include "formula/formula.h"
#include "front/messages.h"
#include "scene/fields.h"

namespace {

// Passes every call on to the front's host and keeps what the outcome says.
class TOutcomeHost final : public TPassHost {
public:
    explicit TOutcomeHost(TPassHost& shown, TPassOutcome& outcome) : Shown(shown), Outcome(outcome) {}
    void ShowView() override { Shown.ShowView(); }
    void RepaintNow() override { Shown.RepaintNow(); }
    void ShowError(const std::string& message) override
    {
        Outcome.Kind = TPassEnding::Message;
        Outcome.Message = message;
        Shown.ShowError(message);
    }
    bool Progress(TPassStage stage, int32_t done, int32_t total) override
    {
        Stopped = !Shown.Progress(stage, done, total);
        return !Stopped;
    }
    void ShowErrorPlace(const TErrorPlace& place) override
    {
        Outcome.Place = place;
        Shown.ShowErrorPlace(place);
    }
    void ShowNote(const std::string& note) override
    {
        Outcome.Notes.push_back(note);
        Shown.ShowNote(note);
    }
    void Sampled(TDraw3D& view, std::span<const TQuad> quads, const TPaletteRange& palette) override
    {
        Shown.Sampled(view, quads, palette);
    }

    bool Stopped = false;

private:
    TPassHost& Shown;
    TPassOutcome& Outcome;
};

// A pass a fault ended.
TPassOutcome Faulted(const FloatFault& fault, TPassOutcome&& outcome)
{
    outcome.Kind = TPassEnding::Fault;
    outcome.Message = FaultReport(fault);
    outcome.Fault = fault.Kind;
    return outcome;
}

} // namespace

void DeriveY2(TDraw3D& view, TPanelTexts& texts, int32_t width, int32_t height)
{
    texts.EditY2 = parasurf::SetY2(view, texts.EditX1, texts.EditX2, texts.EditY1, width, height);
}

TPassOutcome RunPass(TDraw3D& view, const TPanelTexts& texts, TPassHost& host, const TPassOptions& options,
                     TPassWorkspace& workspace)
{
    TPassOutcome outcome;
    TOutcomeHost recording(host, outcome);
    try {
        outcome.Quads = parasurf::Plocha(view, texts, recording, options, workspace);
    } catch (const FloatFault& fault) {
        return Faulted(fault, std::move(outcome));
    }
    if (outcome.Kind == TPassEnding::Drawn && recording.Stopped)
        outcome.Kind = TPassEnding::Stopped;
    return outcome;
}

std::string PlaceLines(const TErrorPlace& place, const TPanelTexts& texts)
{
    std::string lines = PlaceText(place) + "\n";
    // A formula valid but for its length fails where its room runs out, a
    // place that says nothing of why; a line of its own says it.
    // texts are the first surface's; a further surface's formula is not told.
    const bool formula = place.Surface <= 0
        && (place.Field == FieldRovX || place.Field == FieldRovY || place.Field == FieldRovZ);
    if (formula && place.Stage == TErrorStage::Compiling
        && ExceedsFormulaCells(texts.*PanelFields[static_cast<size_t>(place.Field)].Member))
        lines += TooLongFormulaText() + "\n";
    return lines;
}
