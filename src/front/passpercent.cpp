/*
 * StagePercent caps a stage's share at 99; PassPercent halves it into the sampling half or the
 * painting half.
 */
#include "front/passpercent.h"

#include <algorithm>

int32_t StagePercent(int32_t done, int32_t total)
{
    if (total <= 0 || done <= 0)
        return 0;
    // int64_t keeps done*100 from overflowing.
    return static_cast<int32_t>(std::min<int64_t>(99, int64_t{done} * 100 / total));
}

int32_t PassPercent(TPassStage stage, int32_t done, int32_t total)
{
    return (stage == TPassStage::Sampling ? 0 : 50) + StagePercent(done, total) / 2;
}
