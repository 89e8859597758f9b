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
    EXPECT_EQ(QuadStoreFor(160, 40).size(), 162u * 42u);

    TPanelTexts endless;
    endless.EditS1 = "0.3";  // SStep 0: every row would sample for ever
    TGridRun refused;
    RunGrid(refused, 160, 40, endless);
    ASSERT_EQ(refused.Host.Errors.size(), 1u);
    EXPECT_EQ(refused.Host.Errors[0], BadLimitsMessage);
    EXPECT_EQ(refused.Quads, 0);
}

} // namespace
