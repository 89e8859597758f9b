/*
 * Runs Plocha once or twice over a square view with a recording host and checks the result: how
 * many quads a set of limits gives, how many repaints and view calls the host sees, the pinned
 * default picture, and whether the pass ends in a message, in a floating-point fault or quietly
 * when the host stops it. A message leaves the view as background. After a fault or a stop, what
 * was already painted stays. SetY2 is tested apart: it derives the window's upper y limit from the
 * x range and the aspect of the client area.
 */
#include <gtest/gtest.h>

#include "support/expectfault.h"
#include "pass/pass.h"
#include "pass/quadstore.h"
#include "pass/recordinghost.h"
#include "platform/floatfault.h"
#include "support/surface_fixture.h"

namespace {

using parasurf::Plocha;
using parasurf::SetY2;

// Holds the view, the host and the count Plocha returns. A fresh one per case keeps the host's
// counters and messages from leaking between cases, while the view may be reused on purpose.
struct TPassRun {
    TDraw3D View;
    TRecordingHost Host;
    int32_t Quads = 0;
};

// A view of the window's size, as the program makes it, and one pass over it.
void RunPass(TPassRun& run, const TPanelTexts& panel)
{
    // The size is set before each pass because one run can go through RunPass twice on the same
    // view.
    run.View.SetBitmapSize(ViewSide, ViewSide);
    run.Quads = Plocha(run.View, panel, run.Host);
}

// Every pixel of the square view, so a count equal to this means the pass painted nothing.
constexpr int BackgroundPixels = ViewSide * ViewSide;

// The default panel with other parameter limits.
TPanelTexts WithLimits(const char* r1, const char* r2, const char* s1, const char* s2)
{
    TPanelTexts panel;
    panel.EditR1 = r1;
    panel.EditR2 = r2;
    panel.EditS1 = s1;
    panel.EditS2 = s2;
    return panel;
}

TEST(Plocha, GridSizeFollowsTheStepping)
{
    struct Case {
        const char* name;
        const char *r1, *r2, *s1, *s2;
        int32_t quads;
        int repaints;
    } const cases[] = {
        {"defaults: 80 rows of 21", "0", "6.28", "-0.3", "0.3", 1680, 17},
        {"unit square: 81 rows of 20", "0", "1", "0", "1", 1620, 17},
        {"r limits reversed: one row", "1", "0", "-0.3", "0.3", 21, 1},
        {"s limits reversed: one quad a row", "0", "6.28", "0.3", "-0.3", 80, 1},
        {"both reversed: a single quad", "1", "0", "1", "0", 1, 1},
    };
    for (const Case& c : cases) {
        // The case names say how the count arises, for example 80 rows of 21 quads gives 1680 for
        // the defaults. Reversed limits still give one row or one quad a row, never zero.
        const TPanelTexts panel = WithLimits(c.r1, c.r2, c.s1, c.s2);
        TPassRun run;
        RunPass(run, panel);
        EXPECT_EQ(run.Quads, c.quads) << c.name;
        EXPECT_EQ(run.Host.Repaints, c.repaints) << c.name;
        // Each pass shows the view once, however many repaints it makes.
        EXPECT_EQ(run.Host.ShowViewCalls, 1) << c.name;
        EXPECT_TRUE(run.Host.Errors.empty()) << c.name;
    }
}

TEST(Plocha, DefaultPassLeavesTheSceneAsTheLastStepsSetIt)
{
    TPassRun run;
    RunPass(run, TPanelTexts{});
    // The step is worked out in long double and only then rounded to double, and the test asks for
    // that exact value. The factor 0.0125 is 1/80, which gives the 80 rows of the default range.
    EXPECT_EQ(run.View.RStep, static_cast<double>((static_cast<long double>(run.View.RMax) - run.View.RMin) * 0.0125L));
    EXPECT_NEAR(run.View.VarS, 0.33, 1e-9);  // the last quad of a row reaches SMax + SStep
    // VarR is left one step past the last row, beyond RMax.
    EXPECT_GT(run.View.VarR, run.View.RMax);
    EXPECT_EQ(run.View.ProjectionMode, CentralProjection);
    // The nearest quad is at index 0 after the sort.
    for (int32_t i = 1; i < run.Quads; ++i)
        ASSERT_LE(QuadStore[i - 1].Depth, QuadStore[i].Depth) << i;
}

TEST(Plocha, DefaultPictureIsPinned)
{
    TPassRun run;
    RunPass(run, TPanelTexts{});
    // Hashing the pixels pins the whole picture, so any change in order, shading or rasterising
    // shows up here.
    EXPECT_EQ(SurfaceHash(run.View), DefaultPictureHash);
    // Both sides of the band show, lit and in shadow, over the background.
    EXPECT_GT(CountPixels(run.View, 0, 0, 0), 0);
    EXPECT_GT(CountPixels(run.View, 255, 255, 230), BackgroundPixels / 2);
    // The colour (254, 254, 254) must not occur anywhere in the default picture.
    EXPECT_EQ(CountPixels(run.View, 254, 254, 254), 0);
}

// Everything a pass reads it sets first: a view that has drawn another surface
// with another camera and light paints the default picture as a fresh one does.
TEST(Plocha, AUsedViewPaintsLikeAFreshOne)
{
    TPanelTexts other = WithLimits("-1", "2", "0", "0.5");
    other.EditRovZ = "r*s";
    other.EditAlfa = "120";
    other.EditBeta = "-40";
    other.EditD = "9";
    other.EditAlfaLight = "200";
    other.EditX1 = "-3";
    TPassRun run;
    RunPass(run, other);
    ASSERT_GT(run.Quads, 0);
    // The second pass reuses the view that the first left with other limits, formulas, camera,
    // light and window.
    RunPass(run, TPanelTexts{});
    EXPECT_EQ(SurfaceHash(run.View), DefaultPictureHash);
}

TEST(Plocha, SurfaceThatDoesNotDependOnSIsAllBlack)
{
    TPanelTexts panel;
    panel.EditRovX = "cos(r)";
    panel.EditRovY = "sin(r)";
    panel.EditRovZ = "r/7";
    TPassRun run;
    RunPass(run, panel);
    const int black = CountPixels(run.View, 0, 0, 0);
    EXPECT_GT(black, 100);
    // Black and background together fill the view, so no pixel is painted in any shaded colour.
    EXPECT_EQ(black + CountPixels(run.View, 255, 255, 230), BackgroundPixels);
}

TEST(Plocha, MessagesEndThePassBeforeAnythingIsPainted)
{
    struct Case {
        const char* name;
        const char *fx, *fz, *r1, *r2;
        const char* message;
    } const cases[] = {
        {"bad z formula", "cos(r)", "sin r", "0", "6.28", "Chybny vyraz"},
        {"x reported before z", "1..5", "sin r", "0", "6.28", "Chybne cislo"},
        {"compile before sample", "1/(r-r)", "sin r", "0", "6.28", "Chybny vyraz"},
        {"evaluation at the first quad", "1/(r-r)", "s", "0", "6.28", "Dělení nulou"},
        {"evaluation later in the pass", "ln(1-r)", "s", "0", "2", "Nepřípustný argument logaritmu"},
        {"equal limits of r", "r", "s", "1", "1", "Nepřípustné meze parametrů"},
        {"limits equal after rounding", "r", "s", "1", "1.0000000000001", "Nepřípustné meze parametrů"},
    };
    for (const Case& c : cases) {
        TPanelTexts panel;
        panel.EditRovX = c.fx;
        panel.EditRovZ = c.fz;
        panel.EditR1 = c.r1;
        panel.EditR2 = c.r2;
        TPassRun run;
        RunPass(run, panel);
        EXPECT_EQ(run.Quads, 0) << c.name;
        // Exactly one message per pass: the first problem found ends the pass, as "x reported
        // before z" shows.
        ASSERT_EQ(run.Host.Errors.size(), 1u) << c.name;
        EXPECT_EQ(run.Host.Errors[0], c.message) << c.name;
        EXPECT_EQ(run.Host.Repaints, 0) << c.name;
        // Nothing was painted, since every pixel is still the background.
        EXPECT_EQ(CountPixels(run.View, 255, 255, 230), BackgroundPixels) << c.name;
    }
}

TEST(Plocha, LimitsThatCannotEndAreRefusedWithoutFillingTheStore)
{
    struct Case {
        const char *r1, *r2, *s1, *s2;
    } const cases[] = {
        {"1", "1", "-0.3", "0.3"},
        {"0", "6.28", "0.3", "0.3"},
        {"2", "2", "5", "5"},
    };
    for (const Case& c : cases) {
        const TPanelTexts panel = WithLimits(c.r1, c.r2, c.s1, c.s2);
        // A sentinel in the last slot of the store. Limits whose step is zero would let sampling
        // run to the end of the store and overwrite it.
        QuadStore[QuadStoreSize - 1].Depth = -1;
        TPassRun run;
        RunPass(run, panel);
        ASSERT_EQ(run.Host.Errors.size(), 1u) << c.r1 << ".." << c.r2 << ", " << c.s1 << ".." << c.s2;
        EXPECT_EQ(run.Host.Errors[0], BadLimitsMessage);
        EXPECT_EQ(QuadStore[QuadStoreSize - 1].Depth, -1) << "the pass sampled to the store's end";
    }
}

TEST(Plocha, FaultsEndThePassWhereTheyOccur)
{
    struct Case {
        const char* name;
        TPanelTexts panel;
        FloatFaultKind kind;
    };
    TPanelTexts angleZero, equalWindow, hugeLimit, overflowingFormula;
    angleZero.EditAlfa = "0";
    equalWindow.EditX2 = "-1.7";
    hugeLimit.EditR2 = "1e39";
    overflowingFormula.EditRovZ = "exp(r*200)";
    const Case cases[] = {
        {"view angle 0", angleZero, FloatFaultKind::DivisionByZero},
        {"equal window limits", equalWindow, FloatFaultKind::DivisionByZero},
        {"limit beyond the 6-byte range", hugeLimit, FloatFaultKind::Overflow},
        {"formula overflow", overflowingFormula, FloatFaultKind::Overflow},
    };
    for (const Case& c : cases) {
        TPassRun run;
        // These faults leave Plocha as FloatFault of the given kind, not as a message to the host.
        ExpectFault(c.kind, [&] { RunPass(run, c.panel); }, c.name);
        EXPECT_TRUE(run.Host.Errors.empty()) << c.name;
    }
}

TEST(Plocha, PaintingBeforeAFaultStaysInTheSurface)
{
    // Looking straight down from height 15 on a strip that climbs to the
    // eye's height: the far quads paint, the last ones project beyond any
    // pixel position and fault.
    TPanelTexts panel;
    panel.EditBeta = "90";
    panel.EditRovX = "s";
    panel.EditRovY = "0";
    panel.EditRovZ = "r";
    panel.EditR1 = "0";
    panel.EditR2 = "15";
    TPassRun run;
    EXPECT_THROW(RunPass(run, panel), FloatFault);
    // Part of the picture was painted before the fault and stays in the bitmap.
    EXPECT_LT(CountPixels(run.View, 255, 255, 230), BackgroundPixels);
}

// Counts the progress reports of each stage and stops at a chosen one.
class TStoppingHost : public TRecordingHost {
public:
    TStoppingHost(TPassStage stopStage, int stopAt) : StopStage(stopStage), StopAt(stopAt) {}
    bool Progress(TPassStage stage, int32_t done, int32_t total) override
    {
        // The two stages are counted apart. A reference picks the counter, so one increment serves
        // both.
        int& reports = stage == TPassStage::Sampling ? SamplingReports : PaintingReports;
        ++reports;
        // Each report must have 0 < done <= total. One bad report latches the flag.
        OutOfRange |= done <= 0 || done > total;
        // Returning false asks the pass to stop. With StopAt -1 this never happens, because counts
        // start at 1.
        return !(stage == StopStage && reports == StopAt);
    }
    TPassStage StopStage;
    int StopAt;
    int SamplingReports = 0, PaintingReports = 0;
    bool OutOfRange = false;
};

TEST(Plocha, HostCanStopThePassQuietly)
{
    struct Case {
        const char* name;
        TPassStage stage;
        int stopAt;
        int32_t quads;
        int samplingReports, paintingReports, repaints;
        bool pinned;
    } const cases[] = {
        // 1,680 quads report every 8th while sampling, then at 1600, ..., 100.
        {"never stopped", TPassStage::Sampling, -1, 1680, 210, 16, 17, true},
        {"stopped while sampling", TPassStage::Sampling, 3, 0, 3, 0, 0, false},
        {"stopped while painting", TPassStage::Painting, 2, 0, 210, 2, 2, false},
    };
    for (const Case& c : cases) {
        TPassRun run;
        // 500 by 500, so the pinned hash can be compared when the pass is never stopped.
        run.View.SetBitmapSize(500, 500);
        TStoppingHost host(c.stage, c.stopAt);
        // A stopped pass returns 0, whatever it had sampled or painted so far.
        EXPECT_EQ(Plocha(run.View, TPanelTexts{}, host), c.quads) << c.name;
        EXPECT_EQ(host.SamplingReports, c.samplingReports) << c.name;
        EXPECT_EQ(host.PaintingReports, c.paintingReports) << c.name;
        EXPECT_EQ(host.Repaints, c.repaints) << c.name;
        EXPECT_FALSE(host.OutOfRange) << c.name;
        EXPECT_TRUE(host.Errors.empty()) << c.name;
        // Only the unstopped pass gives the pinned picture. A pass stopped while painting leaves a
        // partial one.
        EXPECT_EQ(SurfaceHash(run.View) == DefaultPictureHash, c.pinned) << c.name;
        // Stopped while painting, the quads painted so far stay.
        const int background = CountPixels(run.View, 255, 255, 230);
        // The background is untouched exactly when no repaint was made, that is when the pass was
        // stopped while sampling.
        EXPECT_EQ(background == BackgroundPixels, c.repaints == 0) << c.name;
    }
}

TEST(SetY2, FollowsTheAspectOfTheViewWindow)
{
    struct Case {
        const char *x1, *x2, *y1;
        int32_t width, height;
        const char* expected;
    } const cases[] = {
        {"-1.7", "1.7", "-1.7", 500, 500, "1.70"},
        {"-2", "2", "-1.7", 500, 500, "2.30"},
        {"-1.7", "1.7", "-1.7", 500, 250, "0.00"},
        {"-1.7", "1.7", "-1.7", 250, 500, "5.10"},
        {"1", "1", "0.5", 500, 500, "0.50"},
        {"", "", "", 500, 500, "0.00"},
        {"0", "100000", "0", 500, 500, "100000.00"},
    };
    for (const Case& c : cases) {
        TDraw3D view;
        // The result is Y1 + (X2 - X1) * height / width, printed with two decimals. For -2, 2,
        // -1.7 on 500x500 that is -1.7 + 4 = 2.30, and on 250x500 with -1.7, 1.7 it is -1.7 + 3.4
        // * 2 = 5.10.
        EXPECT_EQ(SetY2(view, c.x1, c.x2, c.y1, c.width, c.height), c.expected)
            << c.x1 << " " << c.x2 << " " << c.y1 << " on " << c.width << "x" << c.height;
    }
}

TEST(SetY2, ZeroClientWidthFaultsAfterStoringTheThreeLimits)
{
    TDraw3D view;
    view.WinY2 = 9;
    // With a width of 0 the aspect divides by zero and faults.
    EXPECT_THROW(SetY2(view, "-2", "2", "-1", 0, 500), FloatFault);
    EXPECT_EQ(view.WinX1, -2);
    EXPECT_EQ(view.WinX2, 2);
    EXPECT_EQ(view.WinY1, -1);
    // WinY2 keeps its old 9: it is written only after the division, while the three parsed limits
    // were stored before it.
    EXPECT_EQ(view.WinY2, 9);
}

} // namespace
