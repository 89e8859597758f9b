/*
 * Evaluates the x, y and z formulas at many (r, s) corners into a span of outcomes, and can hand
 * parts of the index range to ShareWithHelper. Each outcome keeps its own failure: the formula's
 * index and its message or fault kind, with the coordinates of earlier formulas already filled.
 */
#include "pass/cornerthreads.h"

#include "pass/cornerhelper.h"

namespace {

void EvaluateRange(std::span<TCornerOutcome> outcomes, std::span<const double> r,
                   std::span<const double> s, TFormulaVariables at, TCornerPrograms& programs,
                   size_t first, size_t last)
{
    // `at` is a copy for each range, so every part sets its own R and S without touching `others`.
    for (size_t i = first; i < last; ++i) {
        at.R = r[i];
        at.S = s[i];
        outcomes[i] = EvaluateCorner(at, programs);
    }
}

} // namespace

TCornerOutcome EvaluateCorner(const TFormulaVariables& at, TCornerPrograms& programs)
{
    TCornerOutcome outcome;
    double* coordinates[] = {&outcome.X, &outcome.Y, &outcome.Z};
    int8_t i = 0;
    try {
        for (; i < 3; ++i) {
            const TOutcome<double> value = EvaluateFormula(at, *programs[i]);
            if (!value.Ok()) {
                outcome.Formula = i;
                outcome.Message = value.Message();
                return outcome;
            }
            *coordinates[i] = value.Value();
        }
    } catch (const FloatFault& fault) {
        // i lives outside the try, so it still names the formula that was running when the fault
        // came.
        outcome.Formula = i;
        outcome.Faulted = true;
        outcome.Fault = fault.Kind;
    }
    return outcome;
}

void EvaluateCorners(std::span<TCornerOutcome> outcomes, std::span<const double> r,
                     std::span<const double> s, const TFormulaVariables& others,
                     TCornerPrograms& programs, bool shared)
{
    const size_t count = outcomes.size();
    const auto part = [&](size_t first, size_t last) {
        EvaluateRange(outcomes, r, s, others, programs, first, last);
    };
    // With fewer than two corners, no sharing asked for, or a false return from ShareWithHelper,
    // the whole range runs here.
    if (count < 2 || !shared || !ShareWithHelper(count, part))
        EvaluateRange(outcomes, r, s, others, programs, 0, count);
}
