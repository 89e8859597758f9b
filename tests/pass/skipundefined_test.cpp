// Drawing around undefined points: the quads that cannot be computed are left
// out, the rest is painted, and the pass ends with a note.
#include <gtest/gtest.h>

#include <functional>

#include "pass/pass.h"
#include "pass/quadstore.h"
#include "pass/recordinghost.h"
#include "support/expectfault.h"
#include "support/surface_fixture.h"

namespace {

// Holds one pass's picture, the host that records its errors, places, notes and repaints, and the
// count of quads the pass kept. Each test makes a fresh one, so nothing carries over between
// passes.
struct TSkipRun {
    TDraw3D View;
    TRecordingHost Host;
    int32_t Quads = 0;
};

// Sizes the bitmap before drawing, then runs the pass with only the SkipUndefined option set as
// asked. Plocha returns the number of quads painted.
void RunPass(TSkipRun& run, const TPanelTexts& panel, bool skip)
{
    run.View.SetBitmapSize(ViewSide, ViewSide);
    TPassOptions options;
    options.SkipUndefined = skip;
    run.Quads = parasurf::Plocha(run.View, panel, run.Host, options);
}

// x = r, y = s, z = sqrt(1 - r*r - s*s) over r and s from -1 to 1: the upper
// half of the unit sphere's cap, undefined outside the unit circle.
TPanelTexts SphereCap()
{
    TPanelTexts panel;
    panel.EditRovX = "r";
    panel.EditRovY = "s";
    panel.EditRovZ = "sqrt(1-r*r-s*s)";
    panel.EditR1 = panel.EditS1 = "-1";
    panel.EditR2 = panel.EditS2 = "1";
    return panel;
}

// The bitmap's pixel count. In the second test it is also the number of pixels that keep the
// colour 255, 255, 230 when nothing is painted.
constexpr int Pixels = ViewSide * ViewSide;

TEST(SkipUndefined, SphereCapPaintsItsDefinedPartAndNotesTheRest)
{
    TSkipRun run;
    RunPass(run, SphereCap(), true);
    EXPECT_TRUE(run.Host.Errors.empty());
    EXPECT_TRUE(run.Host.Places.empty());
    // The note counts 1680 quads and 536 of them left out, so 1680 - 536 = 1144 are painted.
    EXPECT_EQ(run.Quads, 1144);
    ASSERT_EQ(run.Host.Notes.size(), 1u);
    EXPECT_EQ(run.Host.Notes[0], "Left out 536 of 1680 quads; the first: Záporný argument "
                                 "odmocniny, in z(r,s)= at r = -1.0000, s = -1.0000");
    // Every quad kept lies inside the unit circle, corners and all.
    for (int32_t i = 0; i < run.Quads; ++i)
        for (const TPoint3D& p : {QuadStore[i].A, QuadStore[i].B, QuadStore[i].C, QuadStore[i].D})
            ASSERT_LE(p.X * p.X + p.Y * p.Y, 1 + 1e-12) << "quad " << i;
    // More than a tenth of the picture must differ from the untouched colour, so the kept quads
    // were really drawn.
    EXPECT_GT(Pixels - CountPixels(run.View, 255, 255, 230), Pixels / 10);
    EXPECT_GT(run.Host.Repaints, 0);
}

TEST(SkipUndefined, WithoutTheOptionTheSameSceneFailsAsBefore)
{
    TSkipRun run;
    RunPass(run, SphereCap(), false);
    // Without the option the first undefined point stops the pass: no quad, one error and no note.
    EXPECT_EQ(run.Quads, 0);
    ASSERT_EQ(run.Host.Errors.size(), 1u);
    EXPECT_EQ(run.Host.Errors[0], "Záporný argument odmocniny");
    EXPECT_TRUE(run.Host.Notes.empty());
    EXPECT_EQ(CountPixels(run.View, 255, 255, 230), Pixels);
}

TEST(SkipUndefined, FaultsAndCornersWithoutAnImageAreLeftOutToo)
{
    struct Case {
        const char* name;
        std::function<void(TPanelTexts&)> edit;
        int32_t quads;
        const char* note;
    };
    const Case cases[] = {
        {"an overflow from row 38 on", [](TPanelTexts& p) { p.EditRovZ = "exp((r-3)*20000)"; }, 798,
         "Left out 882 of 1680 quads; the first: Floating point overflow, in z(r,s)= at r = "
         "3.0615, s = -0.2700"},
        {"corners at the eye's depth", [](TPanelTexts& p) {
             // With the eye turned to 90 degrees and r reaching 15, some corners fail while
             // projecting rather than while evaluating. The counts add up the same way: 1701 - 42
             // = 1659.
             p.EditBeta = "90"; p.EditRovX = "s"; p.EditRovY = "0"; p.EditRovZ = "r";
             p.EditR2 = "15"; }, 1659,
         "Left out 42 of 1701 quads; the first: Invalid floating point operation, at r = "
         "14.8125, s = -0.3000, while projecting the surface"},
        {"nothing defined", [](TPanelTexts& p) { p.EditRovX = "ln(0-1)"; }, 0,
         "Left out 1680 of 1680 quads; the first: Nepřípustný argument logaritmu, in x(r,s)= "
         "at r = 0.0000, s = -0.3000"},
    };
    // Each case gets its own panel and run, and every left-out quad must show up in a note, never
    // as an error.
    for (const Case& c : cases) {
        TPanelTexts panel;
        c.edit(panel);
        TSkipRun run;
        RunPass(run, panel, true);
        EXPECT_EQ(run.Quads, c.quads) << c.name;
        EXPECT_TRUE(run.Host.Errors.empty()) << c.name;
        ASSERT_EQ(run.Host.Notes.size(), 1u) << c.name;
        EXPECT_EQ(run.Host.Notes[0], c.note) << c.name;
    }
}

TEST(SkipUndefined, DefinedSurfacesCameraFaultsAndEndlessLimitsAreUnchanged)
{
    // The default panel has no undefined point, so with the option on the picture still hashes to
    // the default and no note is written.
    TSkipRun plain;
    RunPass(plain, TPanelTexts{}, true);
    EXPECT_EQ(SurfaceHash(plain.View), DefaultPictureHash);
    EXPECT_TRUE(plain.Host.Notes.empty());

    TPanelTexts zeroAngle;
    zeroAngle.EditAlfa = "0";
    TSkipRun camera;
    // A fault in setting up the camera is not skipped with the quads: it still surfaces as a
    // division-by-zero fault.
    ExpectFault(FloatFaultKind::DivisionByZero, [&] { RunPass(camera, zeroAngle, true); },
                "a zero view angle");

    TPanelTexts equalLimits;
    // Equal r limits are still reported as an error rather than being skipped.
    equalLimits.EditR1 = equalLimits.EditR2 = "1";
    TSkipRun limits;
    RunPass(limits, equalLimits, true);
    ASSERT_EQ(limits.Host.Errors.size(), 1u);
    EXPECT_EQ(limits.Host.Errors[0], BadLimitsMessage);
}

} // namespace
