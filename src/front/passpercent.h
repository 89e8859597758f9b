#pragma once
// How far a pass has got, as the whole percent each front shows.
#include <cstdint>

#include "pass/passhost.h"

// The share of a stage done, `done` of `total`, as a whole percent from 0 to
// 99, rounded down: the totals are estimates, so a stage never claims to be
// complete, nor to be more than that. 0 while the total is unknown.
int32_t StagePercent(int32_t done, int32_t total);

// The share of the whole pass, sampling the first half and painting the
// second: their costs differ, but a share that only grows is what a bar
// needs. From 0 to 99, as StagePercent.
int32_t PassPercent(TPassStage stage, int32_t done, int32_t total);
