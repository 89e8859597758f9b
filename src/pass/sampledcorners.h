#pragma once
// The corners of the last sampling, kept from pass to pass. Turning the view
// changes neither the formulas nor the points the walk visits, so a pass that
// only turns, moves or resizes the picture takes the outcomes of its corners
// from here instead of evaluating the formulas again. The walk itself still
// runs as ever, and each corner's outcome (its point, or its message or fault
// with the formula and the point) is handed over where the walk asks for it,
// so whatever the view's own arithmetic meets between corners comes in the
// same order. Internal to the pass.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pass/cornerthreads.h"
#include "pass/errorplace.h"
#include "platform/outcome.h"
#include "view/draw3d.h"

struct TPassLocals;

class TSampledCorners {
public:
    // Ready for a walk over view's limits and steps with the pass's formulas,
    // through a store of storeSize quads. A walk of anything else forgets
    // every outcome kept and foresees the corners of the new one.
    void Begin(const TDraw3D& view, const TPassLocals& pass, bool skipUndefined, size_t storeSize);
    // The outcome at (VarR, VarS), the corner the walk asks for next: a
    // message returns with place marked, a fault leaves with place marked.
    TOutcome<TPoint3D> Next(const TDraw3D& view, const TPassLocals& pass, TErrorPlace& place);
    // Where the walk is: the corners handed out so far.
    size_t Position() const { return NextCorner; }
    // The walk left a quad out after the corner it asked for last: its
    // remaining corners, never asked for, are passed over, so that the
    // next quad's corners are found where the foreseen walk has them.
    void LeaveOut(size_t quadStart) { NextCorner = std::max(NextCorner, quadStart + 4); }
    // The distinct point the corner Next handed out last is, numbered from 0
    // in the order of first visits; -1 when it was evaluated in place.
    int32_t LastPoint() const { return LastSlot; }
    // How many distinct points the walk foresaw: every LastPoint is below it.
    size_t PointCount() const { return PointR.size(); }
    // Corners this record has evaluated, ahead or in place.
    size_t Evaluations() const { return EvaluationCount; }

private:
    // What decides the outcome of every corner of a walk: the formulas, the
    // other variables, the limits, the steps and the store's end.
    struct TKey {
        std::string FormulaX, FormulaY, FormulaZ;
        std::array<uint64_t, 12> Bits{};  // limits, steps, variables, exactly
        size_t StoreSize = 0;
        bool SkipUndefined = false;
        bool operator==(const TKey&) const = default;
    };
    static TKey KeyOf(const TDraw3D& view, const TPassLocals& pass, bool skipUndefined, size_t storeSize);
    void Foresee(const TDraw3D& view, size_t storeSize);
    void Walk(const TDraw3D& view, size_t storeSize);  // Foresee's walk, into WalkSlots
    int32_t PointSlot(double r, double s);
    void EvaluateAhead(const TPassLocals& pass);
    TOutcome<TPoint3D> EvaluateInPlace(const TDraw3D& view, const TPassLocals& pass, TErrorPlace& place);

    TKey Key;
    bool HasKey = false;
    TFormulaVariables Others;
    // The corners in the order the walk visits them, each as its distinct point.
    std::vector<int32_t> WalkSlots;
    // The distinct points in the order of their first visit, and the outcomes
    // of the first Evaluated of them.
    std::vector<double> PointR, PointS;
    // About 100 bytes a quad in all, against a stored quad's 176: kept
    // whatever the grid, since a grid's store is the larger by far.
    std::vector<TCornerOutcome> Outcomes;
    size_t Evaluated = 0;
    size_t Ahead = 0;       // how many to evaluate at the next go
    double PointTime = 0;   // seconds a point took at the last go; 0 before the first
    size_t NextCorner = 0;
    int32_t LastSlot = -1;
    size_t EvaluationCount = 0;
    std::vector<int32_t> Table;  // open addressing over the distinct points while foreseeing
};
