// Starting a pass as the fronts do: y to derived from the picture's shape,
// and the pass's ending as one outcome, with the front's host still told
// everything and the workspace kept for the next pass.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "front/passstart.h"
#include "pass/passhost.h"
#include "pass/recordinghost.h"

namespace {

// Each case bears out y to = y1 + (x2 − x1) × height / width, written with two decimals. For twice
// as tall, −1.7 + 3.4 × 500 / 250 = 5.10. For the last, 0 + 1 × 1 / 3 gives 0.33.
TEST(DeriveY2, KeepsThePicturesProportions)
{
    struct Case {
        const char* name;
        const char *x1, *x2, *y1;
        int32_t width, height;
        const char* y2;
    } const cases[] = {
        {"square", "-1.7", "1.7", "-1.7", 500, 500, "1.70"},
        {"twice as wide", "-1.7", "1.7", "-1.7", 1000, 500, "0.00"},
        {"twice as tall", "-1.7", "1.7", "-1.7", 250, 500, "5.10"},
        {"shifted window", "0", "2", "1", 200, 100, "2.00"},
        {"rounded to two places", "0", "1", "0", 3, 1, "0.33"},
    };
    for (const Case& c : cases) {
        TDraw3D view;
        TPanelTexts texts;
        texts.EditX1 = c.x1, texts.EditX2 = c.x2, texts.EditY1 = c.y1;
        // A sentinel value, so a field that is not overwritten shows up.
        texts.EditY2 = "unchanged?";
        DeriveY2(view, texts, c.width, c.height);
        EXPECT_EQ(texts.EditY2, c.y2) << c.name;
        // The other fields stay as they were.
        EXPECT_EQ(texts.EditX1, c.x1) << c.name;
        // A formula field compared with its default shows that DeriveY2 writes y to alone.
        EXPECT_EQ(texts.EditRovX, TPanelTexts().EditRovX) << c.name;
    }
}

// A width of 0 divides by zero. The fault leaves y to at its default, so a failed derivation
// writes nothing.
TEST(DeriveY2, APictureWithNoWidthFaults)
{
    TDraw3D view;
    TPanelTexts texts;
    try {
        DeriveY2(view, texts, 0, 500);
        FAIL() << "no fault";
    } catch (const FloatFault& fault) {
        EXPECT_EQ(fault.Kind, FloatFaultKind::DivisionByZero);
    }
    EXPECT_EQ(texts.EditY2, TPanelTexts().EditY2);
}

// A host that stops the pass at its stopAt-th report.
class TStoppingHost : public TRecordingHost {
public:
    // Each report is still recorded by the base host. Returning false on the StopAt-th report,
    // counted from 1, stops the pass: StopAt 1 stops at the first sampling report.
    bool Progress(TPassStage stage, int32_t done, int32_t total) override
    {
        TRecordingHost::Progress(stage, done, total);
        return ++Reports != StopAt;
    }
    int32_t Reports = 0;
    // The default -1 is never matched by a count that starts at 1, so the pass runs to its end.
    int32_t StopAt = -1;
};

// The outcome, the host the pass told, and the picture's bytes, so a run can be compared after its
// view is gone.
struct TRun {
    TPassOutcome Outcome;
    TStoppingHost Host;
    std::vector<uint8_t> Pixels;
};

// Default texts and options are changed by `change`. The scene is drawn on a 120 × 90 bitmap with
// a fresh workspace, so no earlier sampling is reused.
TRun RunScene(const std::function<void(TPanelTexts&, TPassOptions&)>& change, int32_t stopAt = -1)
{
    TPanelTexts texts;
    TPassOptions options;
    change(texts, options);
    TDraw3D view;
    view.SetBitmapSize(120, 90);
    TPassWorkspace workspace;
    TRun run;
    run.Host.StopAt = stopAt;
    run.Outcome = RunPass(view, texts, run.Host, options, workspace);
    // Only width × 3 bytes of each row are kept, so pictures are compared by their pixels alone.
    for (int32_t y = 0; y < view.BitmapHeight(); ++y)
        run.Pixels.insert(run.Pixels.end(), view.ScanLine(y), view.ScanLine(y) + view.BitmapWidth() * 3);
    return run;
}

// The default scene draws 1680 quads. Skipping undefined points of ln(r − 1) leaves 1407 and a
// note. Failed and stopped passes report 0 quads, even when stopped while painting.
TEST(RunPass, TellsHowThePassEnded)
{
    struct Case {
        const char* name;
        std::function<void(TPanelTexts&, TPassOptions&)> change;
        int32_t stopAt;
        TPassEnding kind;
        std::string message;
        bool placed;
        TErrorStage stage;
        int32_t field;
        int32_t quads;
    } const cases[] = {
        {"drawn", [](TPanelTexts&, TPassOptions&) {}, -1, TPassEnding::Drawn, "", false,
         TErrorStage::ReadingFields, NoField, 1680},
        {"a formula that does not compile", [](TPanelTexts& t, TPassOptions&) { t.EditRovY = "sin r"; }, -1,
         TPassEnding::Message, "Chybny vyraz", true, TErrorStage::Compiling, FieldRovY, 0},
        {"limits that never end", [](TPanelTexts& t, TPassOptions&) { t.EditR1 = "1", t.EditR2 = "1"; }, -1,
         TPassEnding::Message, BadLimitsMessage, true, TErrorStage::Sampling, FieldR2, 0},
        {"an evaluation's message", [](TPanelTexts& t, TPassOptions&) { t.EditRovZ = "ln(r-1)"; }, -1,
         TPassEnding::Message, "Nepřípustný argument logaritmu", true, TErrorStage::Sampling, FieldRovZ, 0},
        {"a camera fault", [](TPanelTexts& t, TPassOptions&) { t.EditAlfa = "0"; }, -1, TPassEnding::Fault,
         "Floating point division by zero.", true, TErrorStage::CameraSetup, FieldAlfa, 0},
        {"a field that faults", [](TPanelTexts& t, TPassOptions&) { t.EditX1 = "1e999"; }, -1,
         TPassEnding::Fault, "Floating point overflow.", true, TErrorStage::ReadingFields, FieldX1, 0},
        {"stopped while sampling", [](TPanelTexts&, TPassOptions&) {}, 1, TPassEnding::Stopped, "", false,
         TErrorStage::ReadingFields, NoField, 0},
        {"stopped while painting", [](TPanelTexts&, TPassOptions&) {}, 20, TPassEnding::Stopped, "", false,
         TErrorStage::ReadingFields, NoField, 0},
        {"drawn around", [](TPanelTexts& t, TPassOptions& o) { t.EditRovZ = "ln(r-1)", o.SkipUndefined = true; },
         -1, TPassEnding::Drawn, "", false, TErrorStage::ReadingFields, NoField, 1407},
    };
    for (const Case& c : cases) {
        const TRun run = RunScene(c.change, c.stopAt);
        const TPassOutcome& ended = run.Outcome;
        EXPECT_EQ(ended.Kind, c.kind) << c.name;
        EXPECT_EQ(ended.Message, c.message) << c.name;
        // Failed() holds only for a message or a fault; a stopped pass has not failed.
        EXPECT_EQ(ended.Failed(), c.kind == TPassEnding::Message || c.kind == TPassEnding::Fault) << c.name;
        EXPECT_EQ(ended.Fault.has_value(), c.kind == TPassEnding::Fault) << c.name;
        EXPECT_EQ(ended.Quads, c.quads) << c.name;
        // An assertion, since the place is dereferenced just below.
        ASSERT_EQ(ended.Place.has_value(), c.placed) << c.name;
        if (c.placed) {
            EXPECT_EQ(ended.Place->Stage, c.stage) << c.name;
            EXPECT_EQ(ended.Place->Field, c.field) << c.name;
        }
        // The front's host was told all of it, as without the outcome.
        EXPECT_EQ(run.Host.Errors.size(), c.kind == TPassEnding::Message ? 1U : 0U) << c.name;
        EXPECT_EQ(run.Host.Places.size(), c.placed ? 1U : 0U) << c.name;
        // Of these scenes, only the one drawn around its undefined points leaves a note.
        EXPECT_EQ(run.Host.Notes, ended.Notes) << c.name;
        EXPECT_EQ(ended.Notes.empty(), std::string(c.name) != "drawn around") << c.name;
    }
}

// A field of 1e999 overflows as it is read, and a beta of 0 divides by zero when the camera is set
// up.
TEST(RunPass, TheFaultsKindIsKept)
{
    const TRun overflow = RunScene([](TPanelTexts& t, TPassOptions&) { t.EditX1 = "1e999"; });
    EXPECT_EQ(overflow.Outcome.Fault, FloatFaultKind::Overflow);
    const TRun division = RunScene([](TPanelTexts& t, TPassOptions&) { t.EditBeta = "0"; });
    EXPECT_EQ(division.Outcome.Fault, FloatFaultKind::DivisionByZero);
}

// What the front's host was told, in order of kind.
std::string Told(const TRecordingHost& host)
{
    // Errors, places and notes are concatenated kind by kind, so two hosts compare as one string.
    std::string told = "views " + std::to_string(host.ShowViewCalls) + ", repaints " +
                       std::to_string(host.Repaints);
    for (const std::string& error : host.Errors)
        told += ", error " + error;
    for (const TErrorPlace& place : host.Places)
        told += ", " + PlaceText(place);
    for (const std::string& note : host.Notes)
        told += ", note " + note;
    return told;
}

// The outcome adds nothing to the picture nor takes anything from what the
// front's host is told: the same as the pass run straight, for every way it
// ends.
TEST(RunPass, PaintsAndTellsWhatThePassDoes)
{
    const std::function<void(TPanelTexts&, TPassOptions&)> scenes[] = {
        [](TPanelTexts&, TPassOptions&) {},
        [](TPanelTexts& t, TPassOptions&) { t.EditAlfa = "0"; },
        [](TPanelTexts& t, TPassOptions&) { t.EditRovY = "sin r"; },
        [](TPanelTexts& t, TPassOptions& o) { t.EditRovZ = "ln(r-1)", o.SkipUndefined = true; },
        [](TPanelTexts&, TPassOptions& o) { o.Hidden = THiddenSurfaces::Exact, o.Antialias = 2; },
    };
    int i = 0;
    for (const auto& change : scenes) {
        const TRun run = RunScene(change);
        TPanelTexts texts;
        TPassOptions options;
        change(texts, options);
        TDraw3D view;
        view.SetBitmapSize(120, 90);
        TRecordingHost host;
        // The pass run straight lets a fault escape, where RunPass turns it into a Fault outcome.
        // Catching it here lets both pictures and hosts be compared.
        try {
            parasurf::Plocha(view, texts, host, options);
        } catch (const FloatFault&) {
        }
        std::vector<uint8_t> pixels;
        for (int32_t y = 0; y < view.BitmapHeight(); ++y)
            pixels.insert(pixels.end(), view.ScanLine(y), view.ScanLine(y) + view.BitmapWidth() * 3);
        // EXPECT_TRUE keeps a mismatch from printing both 32,400-byte vectors.
        EXPECT_TRUE(run.Pixels == pixels) << "scene " << i;
        EXPECT_EQ(Told(run.Host), Told(host)) << "scene " << i;
        // Every scene shows its view at least once, even one that fails.
        EXPECT_GT(host.ShowViewCalls, 0) << "scene " << i;
        ++i;
    }
}

// The workspace keeps the sampling for the next pass that only turns the
// view; a fresh workspace samples again, and both paint the same picture.
TEST(RunPass, TheWorkspaceServesTheNextPass)
{
    // Turning the view or changing hidden surfaces and antialiasing reuses the sampled corners. A
    // new formula or grid must evaluate again.
    struct Case {
        const char* name;
        std::function<void(TPanelTexts&, TPassOptions&)> change;
        bool evaluatesAgain;
    } const cases[] = {
        {"turned", [](TPanelTexts& t, TPassOptions&) { t.EditAlfa = "70"; }, false},
        {"exact and smooth", [](TPanelTexts&, TPassOptions& o) { o.Hidden = THiddenSurfaces::Exact, o.Antialias = 3; },
         false},
        {"another formula", [](TPanelTexts& t, TPassOptions&) { t.EditRovZ = "s"; }, true},
        {"another grid", [](TPanelTexts&, TPassOptions& o) { o.GridR = 40; }, true},
    };
    for (const Case& c : cases) {
        TDraw3D kept, fresh;
        kept.SetBitmapSize(100, 80);
        fresh.SetBitmapSize(100, 80);
        TPanelTexts texts;
        TPassOptions options;
        TPassWorkspace workspace, another;
        TRecordingHost host;
        // The first pass must draw, or the workspace would hold no sampling to reuse.
        ASSERT_EQ(RunPass(kept, texts, host, options, workspace).Kind, TPassEnding::Drawn) << c.name;
        const size_t evaluated = workspace.Corners.Evaluations();
        EXPECT_GT(evaluated, 0U) << c.name;
        EXPECT_EQ(another.Corners.Evaluations(), 0U) << c.name;
        c.change(texts, options);
        // The same view, host and workspace serve the second pass, as a front's next pass would.
        const TPassOutcome again = RunPass(kept, texts, host, options, workspace);
        // The evaluation count grows only when the sampling had to be redone.
        EXPECT_EQ(workspace.Corners.Evaluations() > evaluated, c.evaluatesAgain) << c.name;
        // A fresh view and workspace give the reference picture for the same texts and options.
        const TPassOutcome afresh = RunPass(fresh, texts, host, options, another);
        EXPECT_GT(another.Corners.Evaluations(), 0U) << c.name;
        EXPECT_EQ(again.Kind, afresh.Kind) << c.name;
        EXPECT_EQ(again.Quads, afresh.Quads) << c.name;
        // Rows are compared over width × 3 bytes, and the case stops at its first differing row.
        for (int32_t y = 0; y < kept.BitmapHeight(); ++y)
            ASSERT_EQ(std::memcmp(kept.ScanLine(y), fresh.ScanLine(y), static_cast<size_t>(kept.BitmapWidth()) * 3), 0)
                << c.name << " row " << y;
    }
}

} // namespace
