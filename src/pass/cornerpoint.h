#pragma once
// One corner of the sampling's walk: the three formulas at (VarR, VarS), the
// mark of a formula that fails there, and the steps that take the walk from
// one corner to the next. Internal to the pass.
#include "pass/errorplace.h"
#include "pass/passlocals.h"
#include "platform/checked.h"
#include "platform/outcome.h"
#include "view/draw3d.h"

// P(VarR, VarS), or the message of the first formula that reported one. A
// fault is marked with its formula and point and goes on as it came.
TOutcome<TPoint3D> EvaluatePoint(const TDraw3D& view, const TPassLocals& pass, TErrorPlace& place);

// Marks place as the failure of formula (0 x, 1 y, 2 z) at (VarR, VarS).
void MarkFormulaPoint(TErrorPlace& place, const TDraw3D& view, int formula);

// The walk's steps of a parameter, each sum kept as a Double.
inline double Step(double value, double step)
{
    return StoreDouble(static_cast<Extended>(value) + step);
}

inline double StepBack(double value, double step)
{
    return StoreDouble(static_cast<Extended>(value) - step);
}
