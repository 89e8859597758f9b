#include <gtest/gtest.h>

#include <set>

#include "pass/pass.h"
#include "pass/quadstore.h"
#include "pass/recordinghost.h"
#include "support/surface_fixture.h"

namespace {

struct TGridRun {
    TDraw3D View;
    TRecordingHost Host;
    int32_t Quads = 0;
};

void RunGrid(TGridRun& run, int32_t gridR, int32_t gridS, const TPanelTexts& panel = {})
{
    TPassOptions options;
    options.GridR = gridR;
    options.GridS = gridS;
    run.View.SetBitmapSize(ViewSide, ViewSide);
    run.Quads = parasurf::Plocha(run.View, panel, run.Host, options);
}

size_t DistinctColours(const TDraw3D& view)
{
    std::set<uint32_t> colours;
    for (int32_t y = 0; y < view.BitmapHeight(); ++y) {
        const uint8_t* p = view.ScanLine(y);
        for (int32_t x = 0; x < view.BitmapWidth(); ++x, p += 3)
            colours.insert(p[0] | p[1] << 8 | p[2] << 16);
    }
    return colours.size();
}

// Rows and quads a row as the stepping reaches them: the overshoot of the
// upper limit gives an extra row or column, or both, or neither.
TEST(Grid, QuadCountsFollowTheGrid)
{
    struct Case {
        int32_t gridR, gridS;
        int32_t quads;
    } const cases[] = {
        {80, 20, 80 * 21},
        {160, 40, 160 * 41},
        {320, 80, 321 * 80},
        {640, 160, 641 * 161},
        {1, 1, 2 * 2},
        {7, 3, 8 * 4},
    };
    for (const Case& c : cases) {
        TGridRun run;
        RunGrid(run, c.gridR, c.gridS);
        EXPECT_EQ(run.Quads, c.quads) << c.gridR << " x " << c.gridS;
        EXPECT_TRUE(run.Host.Errors.empty()) << c.gridR << " x " << c.gridS;
    }
}

// The plain grid's steps are the range times the constants 0.0125 and 0.05,
// so its picture keeps every byte.
TEST(Grid, ThePlainGridStepsAndPaintsAsAlways)
{
    TGridRun run;
    RunGrid(run, 80, 20);
    EXPECT_EQ(run.View.RStep, static_cast<double>((static_cast<long double>(run.View.RMax) - run.View.RMin) * 0.0125L));
    EXPECT_EQ(run.View.SStep, static_cast<double>((static_cast<long double>(run.View.SMax) - run.View.SMin) * 0.05L));
    EXPECT_EQ(SurfaceHash(run.View), DefaultPictureHash);
}

// Finer quads shade in finer steps: more colours, and the same surface.
TEST(Grid, AFinerGridPaintsASmootherPicture)
{
    TGridRun plain, fine;
    RunGrid(plain, 80, 20);
    RunGrid(fine, 160, 40);
    EXPECT_NE(SurfaceHash(fine.View), DefaultPictureHash);
    EXPECT_GT(DistinctColours(fine.View), DistinctColours(plain.View) * 13 / 10);
    const int plainBackground = CountPixels(plain.View, 255, 255, 230);
    const int fineBackground = CountPixels(fine.View, 255, 255, 230);
    EXPECT_NEAR(fineBackground, plainBackground, plainBackground / 50);
}

// Another grid has a store of its own: QuadStore keeps what the last plain
// pass left, and limits that cannot end are refused at the finer store's end.
TEST(Grid, AFinerGridHasAStoreOfItsOwn)
{
    TGridRun plain;
    RunGrid(plain, 80, 20);
    const double nearest = QuadStore[0].Depth;
    TGridRun fine;
    RunGrid(fine, 160, 40);
    EXPECT_EQ(QuadStore[0].Depth, nearest);
    EXPECT_EQ(QuadStoreFor(160, 40).size(), 171u * 43u);  // 160 + 160^2/3072 + 3 by 40 + 3

    TPanelTexts endless;
    endless.EditS1 = "0.3";  // SStep 0: every row would sample for ever
    TGridRun refused;
    RunGrid(refused, 160, 40, endless);
    ASSERT_EQ(refused.Host.Errors.size(), 1u);
    EXPECT_EQ(refused.Host.Errors[0], BadLimitsMessage);
    EXPECT_EQ(refused.Quads, 0);
}

// Limits one 6-byte step apart leave a fine grid's step a few Double ulps
// long, and rounding takes up to an ulp off each: the walk takes more steps
// than the grid (1,025 on a side of 965) and still ends. The store must hold
// them all, or the pass refuses limits that end.
TEST(Grid, LimitsOneStepApartEndOnAFineGrid)
{
    struct Case {
        const char* name;
        int32_t gridR, gridS;
        const char *r1, *r2, *s1, *s2;
    } const cases[] = {
        {"s by 965", 20, 965, "0", "6.28", "1", "1.000000000001819"},
        {"r by 965", 965, 20, "1", "1.000000000001819", "-0.3", "0.3"},
        {"s up to 1 by 1000", 20, 1000, "0", "6.28", "0.999999999999091", "1"},
    };
    for (const Case& c : cases) {
        TPanelTexts panel;
        panel.EditR1 = c.r1;
        panel.EditR2 = c.r2;
        panel.EditS1 = c.s1;
        panel.EditS2 = c.s2;
        TGridRun run;
        RunGrid(run, c.gridR, c.gridS, panel);
        EXPECT_TRUE(run.Host.Errors.empty()) << c.name << ": " << (run.Host.Errors.empty() ? "" : run.Host.Errors[0]);
        EXPECT_GE(run.Quads, (c.gridR + 1) * (c.gridS + 1)) << c.name;
    }
}

} // namespace
