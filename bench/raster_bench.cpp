// The pixel surface: clearing it against a plain memset of the same bytes,
// and the flat triangle fill on small and large triangles.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "pass/pass.h"
#include "view/draw3d.h"

namespace {

constexpr int32_t Side = ViewSide;  // the program's picture, 750,000 bytes

void BM_ClearBitmap(benchmark::State& state)
{
    TDraw3D view;
    view.SetBitmapSize(Side, Side);
    for (auto _ : state) {
        view.ClearBitmap(255, 255, 230);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Side * Side * 3);
}
BENCHMARK(BM_ClearBitmap);

// The floor: the fastest the machine writes these bytes.
void BM_Memset(benchmark::State& state)
{
    std::vector<uint8_t> bytes(Side * Side * 3);
    for (auto _ : state) {
        std::memset(bytes.data(), 230, bytes.size());
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * Side * Side * 3);
}
BENCHMARK(BM_Memset);

void FillTriangleBench(benchmark::State& state, TPixelPoint p1, TPixelPoint p2, TPixelPoint p3)
{
    TDraw3D view;
    view.SetBitmapSize(Side, Side);
    view.ClearBitmap(255, 255, 230);
    for (auto _ : state) {
        view.FillTriangle(p1, p2, p3, 143, 235, 255);
        benchmark::ClobberMemory();
    }
}

// About the size of one quad's triangle in the default picture.
void BM_FillTriangleSmall(benchmark::State& state)
{
    FillTriangleBench(state, {250, 250}, {254, 251}, {251, 255});
}
BENCHMARK(BM_FillTriangleSmall);

// Half the picture: the corners of one half of the square.
void BM_FillTriangleLarge(benchmark::State& state)
{
    FillTriangleBench(state, {0, 0}, {Side - 1, 0}, {0, Side - 1});
}
BENCHMARK(BM_FillTriangleLarge);

} // namespace
