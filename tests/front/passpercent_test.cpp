// How far a pass has got, as the command line, the desktop and the page
// show it.
#include <gtest/gtest.h>

#include <cstdint>

#include "front/passpercent.h"

namespace {

TEST(PassPercent, AStageCountsWholePercentsAndNeverClaimsToBeDone)
{
    struct Case { int32_t done, total, percent; };
    const Case cases[] = {
        {0, 1000, 0}, {1, 1000, 0}, {9, 1000, 0}, {10, 1000, 1}, {299, 1000, 29}, {500, 1000, 50},
        {989, 1000, 98}, {999, 1000, 99},
        // The totals are estimates: all of one, or more, is still 99.
        {1000, 1000, 99}, {1500, 1000, 99},
        // Nothing to count yet.
        {5, 0, 0}, {5, -1, 0},
        // Large grids: done * 100 does not overflow.
        {2000000000, 2000000000, 99}, {1000000000, 2000000000, 50}, {21474837, 2147483647, 1}, {21474836, 2147483647, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StagePercent(c.done, c.total), c.percent) << c.done << " of " << c.total;
}

TEST(PassPercent, SamplingIsTheFirstHalfOfAPassAndPaintingTheSecond)
{
    struct Case { TPassStage stage; int32_t done, total, percent; };
    const Case cases[] = {
        {TPassStage::Sampling, 0, 100, 0},   {TPassStage::Sampling, 51, 100, 25},
        {TPassStage::Sampling, 99, 100, 49}, {TPassStage::Sampling, 100, 100, 49},
        {TPassStage::Painting, 0, 100, 50},  {TPassStage::Painting, 51, 100, 75},
        {TPassStage::Painting, 100, 100, 99}, {TPassStage::Painting, 7, 0, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PassPercent(c.stage, c.done, c.total), c.percent)
            << (c.stage == TPassStage::Sampling ? "sampling " : "painting ") << c.done << " of " << c.total;
}

}  // namespace
