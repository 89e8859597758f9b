#include "pass/cornerpoint.h"

#include "platform/floatfault.h"

// The formula that failed and the point it failed at. Written only when one
// fails, so the sampling loop pays nothing for it.
void MarkFormulaPoint(TErrorPlace& place, const TDraw3D& view, int formula)
{
    place.Stage = TErrorStage::Sampling;
    place.Field = FieldRovX + formula;
    place.HasPoint = true;
    place.R = view.VarR;
    place.S = view.VarS;
}

TOutcome<TPoint3D> EvaluatePoint(const TDraw3D& view, const TPassLocals& pass, TErrorPlace& place)
{
    TPoint3D point;
    const TFormulaProgram* programs[] = {&pass.ProgramX, &pass.ProgramY, &pass.ProgramZ};
    double* coordinates[] = {&point.X, &point.Y, &point.Z};
    int i = 0;
    try {
        for (; i < 3; ++i) {
            const TOutcome<double> value = EvaluateFormula(view, *programs[i]);
            if (!value.Ok()) {
                MarkFormulaPoint(place, view, i);
                return TOutcome<TPoint3D>::Failure(value.Message());
            }
            *coordinates[i] = value.Value();
        }
    } catch (const FloatFault&) {
        MarkFormulaPoint(place, view, i);
        throw;
    }
    return point;
}
