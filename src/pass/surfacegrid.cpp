#include "pass/surfacegrid.h"

#include "pass/passhost.h"
#include "pass/passsampling.h"
#include "platform/checked.h"

namespace {

// n + 1 values from first to last in n equal parts. Each is computed from
// the ends rather than by adding steps, so no rounding piles up and the last
// value is the limit itself, not a step short of it or past it.
std::vector<double> Corners(double first, double last, int32_t n)
{
    std::vector<double> values(static_cast<size_t>(n) + 1);
    const Extended range = static_cast<Extended>(last) - first;
    for (int32_t i = 0; i < n; ++i)
        values[static_cast<size_t>(i)] = StoreDouble(first + range * i / n);
    values[static_cast<size_t>(n)] = last;
    return values;
}

} // namespace

TOutcome<TSurfaceGrid> SampleGridPoints(TDraw3D& view, TPassLocals& pass, const TPassOptions& options,
                                        TPassHost* progress)
{
    TSurfaceGrid grid;
    grid.GridR = options.GridR;
    grid.GridS = options.GridS;
    grid.R = Corners(view.RMin, view.RMax, grid.GridR);
    grid.S = Corners(view.SMin, view.SMax, grid.GridS);
    grid.Points.reserve(grid.R.size() * grid.S.size());
    pass.Place = {TErrorStage::Sampling};
    for (double r : grid.R)
        for (double s : grid.S) {
            view.VarR = r;
            view.VarS = s;
            const TOutcome<TPoint3D> point = EvaluatePoint(view, pass, pass.Place);
            if (!point.Ok())
                return TOutcome<TSurfaceGrid>::Failure(point.Message());
            grid.Points.push_back(point.Value());
            const auto done = static_cast<int32_t>(grid.Points.size());
            if (progress && done % ProgressPeriod == 0)
                progress->Progress(TPassStage::Sampling, done, static_cast<int32_t>(grid.Points.capacity()));
        }
    return grid;
}
