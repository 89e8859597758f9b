#include "pass/passsampling.h"

#include "pass/sampledcorners.h"
#include "platform/floatfault.h"
#include "platform/rounding.h"
#include "view/vector3d.h"

void ProjectCorners(const TDraw3D& view, const TQuad& quad)
{
    for (TPoint3D corner : {quad.A, quad.B, quad.C, quad.D}) {
        if (view.ProjectionMode == CentralProjection)
            view.ProjectCentral(corner, corner);
        else if (view.ProjectionMode == RadialProjection)
            view.ProjectRadial(corner, corner);
        TPoint2D image;
        view.PlaneCoords(corner, image);
        static_cast<void>(view.MapX(image.u));
        static_cast<void>(view.MapY(image.v));
    }
}

namespace {

double SquaredDistance(const TPoint3D& a, const TPoint3D& b)
{
    const Extended dx = static_cast<Extended>(a.X) - b.X;
    const Extended dy = static_cast<Extended>(a.Y) - b.Y;
    const Extended dz = static_cast<Extended>(a.Z) - b.Z;
    return StoreDouble(dx * dx + dy * dy + dz * dz);
}

// The corners of the quad at (VarR, VarS) into quad, walking the parameters
// round it: A at (r, s), B at (r, s + SStep), C at (r + RStep, s + SStep), D at
// (r + RStep, s). The parameters are left at (r + RStep, s). The depth is taken
// as soon as A is known, before any later corner can fault.
TOutcome<> SampleQuad(TDraw3D& view, const TPassLocals& pass, TQuad& quad, TErrorPlace& place)
{
    TPoint3D* corners[] = {&quad.A, &quad.B, &quad.C, &quad.D};
    quad.R = view.VarR;
    quad.S = view.VarS;
    quad.Surface = pass.Surface;
    for (int i = 0; i < 4; ++i) {
        if (i == 1)
            view.VarS = Step(view.VarS, view.SStep);
        else if (i == 2)
            view.VarR = Step(view.VarR, view.RStep);
        else if (i == 3)
            view.VarS = StepBack(view.VarS, view.SStep);
        const TOutcome<TPoint3D> point = pass.Corners != nullptr ? pass.Corners->Next(view, pass, place)
                                                                 : EvaluatePoint(view, pass, place);
        if (!point.Ok())
            return TOutcome<>::Failure(point.Message());
        *corners[i] = point.Value();
        const int32_t slot = pass.Corners != nullptr ? pass.Corners->LastPoint() : -1;
        quad.Points[i] = slot < 0 ? slot : pass.PointBase + slot;
        if (i == 0) {
            try {
                quad.Depth = SquaredDistance(view.Eye, quad.A);
            } catch (const FloatFault&) {
                place = {TErrorStage::Distance, NoField, true, view.VarR, view.VarS};
                throw;
            }
        }
    }
    return {};
}

// The quad at (VarR, VarS) into quad when all of its corners can be computed
// and projected. Otherwise the quad is left out and counted, and the
// parameters move on exactly as the walk round a whole quad moves them. Here
// a fault is an outcome of one quad, not the end of the pass: drawing around
// undefined points means going on after it.
bool SampleOrLeaveOut(TDraw3D& view, const TPassLocals& pass, TQuad& quad, TLeftOut& leftOut)
{
    const double r = view.VarR, s = view.VarS;
    const size_t quadStart = pass.Corners != nullptr ? pass.Corners->Position() : 0;
    TErrorPlace place{TErrorStage::Sampling};
    std::string message;
    try {
        const TOutcome<> sampled = SampleQuad(view, pass, quad, place);
        if (sampled.Ok()) {
            place = {TErrorStage::Projecting, NoField, true, r, s};
            ProjectCorners(view, quad);
            return true;
        }
        message = sampled.Message();
    } catch (const FloatFault& fault) {
        message = FaultText(fault.Kind);
    }
    view.VarR = Step(r, view.RStep);
    view.VarS = StepBack(Step(s, view.SStep), view.SStep);
    if (pass.Corners != nullptr)
        pass.Corners->LeaveOut(quadStart);
    if (leftOut.Count++ == 0) {
        leftOut.FirstMessage = message;
        leftOut.FirstPlace = place;
    }
    return false;
}

} // namespace

// Samples the surface into store. Both loops test after their body and the
// parameters only ever move by adding and subtracting the steps, so the grid
// is exactly the one the stepping reaches, rounding included. Gives the number
// of quads stored and whether the host stopped the sampling, or the message
// that ended it. With leftOut, a quad that cannot be computed is left out
// instead of ending the sampling.
//
// A step of zero, or one too small to move a large parameter, would sample for
// ever. Sampling is a function of (VarR, VarS) alone, so a quad or a row that
// ends where it started would repeat for ever: that is refused at once, and the
// end of the store refuses whatever else cannot end.
TOutcome<TSampling> Sample(TDraw3D& view, TPassLocals& pass, const TPassOptions& options,
                           std::span<TQuad> store, TPassHost& host, TLeftOut* leftOut)
{
    TErrorPlace& place = pass.Place;
    place = {TErrorStage::Sampling};
    const auto badLimits = [&](int32_t field) {
        place = {TErrorStage::Sampling, field, true, view.VarR, view.VarS};
        return TOutcome<TSampling>::Failure(BadLimitsMessage);
    };
    // An ordinary range gives at most GridR + 1 rows of GridS + 1 quads (81 of
    // 21 on the plain grid); reversed limits give one row, or one quad a row.
    const int32_t expected = (view.RMin < view.RMax ? options.GridR + 1 : 1)
                             * (view.SMin < view.SMax ? options.GridS + 1 : 1);
    // Quads stored, and quads visited: those left out count too, so that a
    // grid of nothing but undefined points ends as surely as any other.
    int32_t quadCount = 0, visited = 0;
    if (pass.Corners != nullptr)
        pass.Corners->Begin(view, pass, leftOut != nullptr, store.size());
    view.VarR = view.RMin;
    do {
        const double rowStart = view.VarR;
        view.VarS = view.SMin;
        do {
            if (static_cast<size_t>(visited) == store.size())
                return badLimits(NoField);
            const double quadStartR = view.VarR, quadStartS = view.VarS;
            TQuad& quad = store[static_cast<size_t>(quadCount)];
            if (leftOut != nullptr) {
                quadCount += SampleOrLeaveOut(view, pass, quad, *leftOut) ? 1 : 0;
            } else {
                if (TOutcome<> sampled = SampleQuad(view, pass, quad, place); !sampled.Ok())
                    return TOutcome<TSampling>::Failure(sampled.Message());
                ++quadCount;
            }
            ++visited;
            if (visited % ProgressPeriod == 0 && !host.Progress(TPassStage::Sampling, visited, expected))
                return TSampling{quadCount, true};
            view.VarR = StepBack(view.VarR, view.RStep);
            view.VarS = Step(view.VarS, view.SStep);
            if (view.VarS <= view.SMax && view.VarR == quadStartR && view.VarS == quadStartS)
                return badLimits(FieldS2);
        } while (view.VarS <= view.SMax);
        view.VarR = Step(view.VarR, view.RStep);
        if (view.VarR <= view.RMax && view.VarR == rowStart)
            return badLimits(FieldR2);
    } while (view.VarR <= view.RMax);
    return TSampling{quadCount, false};
}
