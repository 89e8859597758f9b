#pragma once
// The surface sampled for a mesh: the formulas evaluated at exactly the
// corners of a grid over the limits, the last ones exactly r2 and s2. The
// picture's sampling walks by steps that may overshoot a limit; a mesh must
// be the surface as given, so it has a sampling of its own.
#include <cstdint>
#include <vector>

#include "pass/errorplace.h"
#include "pass/passoptions.h"
#include "platform/outcome.h"
#include "scene/paneltexts.h"
#include "view/draw3d.h"

struct TSurfaceGrid {
    int32_t GridR = 0, GridS = 0;
    std::vector<double> R;          // GridR + 1 values, R[0] = r1, R[GridR] = r2
    std::vector<double> S;          // GridS + 1 values, S[0] = s1, S[GridS] = s2
    std::vector<TPoint3D> Points;   // P(R[i], S[j]) at i * (GridS + 1) + j
};

struct TPassLocals;
class TPassHost;

// The mesh's sampling of the compiled formulas, for the pass (surfacegrid.cpp);
// pass.Place follows it. Declared here, not beside the picture's sampling, so
// the two samplings' files do not include each other.
TOutcome<TSurfaceGrid> SampleGridPoints(TDraw3D& view, TPassLocals& pass, const TPassOptions& options,
                                        TPassHost* progress = nullptr);

namespace parasurf {

// The surface at the corners r1 + i (r2 - r1) / GridR and s1 + j (s2 - s1) /
// GridS, from the limits and formulas of the panel (the camera is set up as
// for a picture, so a scene the picture refuses is refused here too).
// A message ends the sampling with `place` saying where; a fault leaves as
// FloatFault with `place` filled in just the same. A `progress` host is told
// the points done as the picture's sampling tells its quads (the command
// line's progress line); a mesh's sampling is never stopped.
TOutcome<TSurfaceGrid> SampleGrid(TDraw3D& view, const TPanelTexts& panel, const TPassOptions& options,
                                  TErrorPlace& place, TPassHost* progress = nullptr);

// Every surface of the scene sampled so, the panel's first and then
// options.Further, each over its own limits and formulas. In a scene of
// several surfaces, `place` names the surface a message or fault came from.
TOutcome<std::vector<TSurfaceGrid>> SampleGrids(TDraw3D& view, const TPanelTexts& panel,
                                                const TPassOptions& options, TErrorPlace& place,
                                                TPassHost* progress = nullptr);

} // namespace parasurf
