// The whole surface pass with the default panel, painter and exact, on finer
// grids, and the depth sort alone.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "pass/pass.h"
#include "pass/quadstore.h"
#include "pass/recordinghost.h"

namespace {

void RunDefaultPass(benchmark::State& state, const TPassOptions& options)
{
    TDraw3D view;
    view.SetBitmapSize(ViewSide, ViewSide);
    const TPanelTexts panel;
    TRecordingHost host;  // no window: counting the repaints is all it costs
    TPassWorkspace workspace;  // kept between the passes, as a front keeps it
    int32_t quads = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(quads = parasurf::Plocha(view, panel, host, options, workspace));
    state.counters["quads"] = quads;
    // "per quad" is the time divided among the quads, the figure to compare
    // across grids: it stays flat when the cost grows linearly with them.
    state.counters["per quad"] = benchmark::Counter(
        quads, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Plocha(benchmark::State& state)
{
    RunDefaultPass(state, TPassOptions{});
}
BENCHMARK(BM_Plocha)->Unit(benchmark::kMicrosecond);

// The same pass with exact hidden surfaces: the depth buffer is cleared in
// every pass, as a pass of the program clears it.
void BM_PlochaExact(benchmark::State& state)
{
    TPassOptions options;
    options.Hidden = THiddenSurfaces::Exact;
    RunDefaultPass(state, options);
}
BENCHMARK(BM_PlochaExact)->Unit(benchmark::kMicrosecond);

// The whole default pass on the grid R x S: 80 x 20 is the plain pass above,
// the finer grids sample 4 and 16 times as many quads.
void BM_PlochaGrid(benchmark::State& state)
{
    TPassOptions options;
    options.GridR = static_cast<int32_t>(state.range(0));
    options.GridS = static_cast<int32_t>(state.range(1));
    RunDefaultPass(state, options);
}
BENCHMARK(BM_PlochaGrid)->Args({80, 20})->Args({160, 40})->Args({320, 80})->Unit(benchmark::kMillisecond);

// Quads with random depths; the same records for every iteration, copied back
// into the store with the clock stopped.
void BM_SortQuads(benchmark::State& state)
{
    const int32_t count = static_cast<int32_t>(state.range(0));
    std::vector<TQuad> unsorted(count);
    std::mt19937 random(1680);
    std::uniform_real_distribution<double> depth(100.0, 300.0);
    for (TQuad& quad : unsorted) {
        quad = TQuad{};
        quad.Depth = depth(random);
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(QuadStore, unsorted.data(), sizeof(TQuad) * count);
        state.ResumeTiming();
        SortQuads(0, count - 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SortQuads)->Arg(1680)->Arg(QuadStoreSize)->Unit(benchmark::kMicrosecond);

} // namespace
