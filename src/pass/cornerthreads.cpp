#include "pass/cornerthreads.h"

#include <cfenv>
#include <exception>
#include <thread>

namespace {

void EvaluateRange(std::span<TCornerOutcome> outcomes, std::span<const double> r,
                   std::span<const double> s, TFormulaVariables at, TCornerPrograms& programs,
                   size_t first, size_t last)
{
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
    double* coordinates[] = {&outcome.Point.X, &outcome.Point.Y, &outcome.Point.Z};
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
    // Asked once: the answer may cost a file read each time.
    static const unsigned Cores = std::thread::hardware_concurrency();
    const size_t count = outcomes.size();
    if (!shared || count < 2 || Cores <= 1) {
        EvaluateRange(outcomes, r, s, others, programs, 0, count);
        return;
    }
    // The extended precision and the rounding of long double arithmetic are
    // settings of each thread's arithmetic unit: the helper takes this
    // thread's, so that its results are the very ones this thread would get.
    std::fenv_t arithmetic;
    std::fegetenv(&arithmetic);
    const size_t half = count / 2;
    std::exception_ptr helperFailure;
    {
        std::jthread helper([&] {
            std::fesetenv(&arithmetic);
            try {
                EvaluateRange(outcomes, r, s, others, programs, half, count);
            } catch (...) {
                helperFailure = std::current_exception();
            }
        });
        EvaluateRange(outcomes, r, s, others, programs, 0, half);
    }
    // Only a lack of memory gets here; it leaves as it would have here.
    if (helperFailure)
        std::rethrow_exception(helperFailure);
}
