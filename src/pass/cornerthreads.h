#pragma once
// The formulas at many corners at once, spread over the machine's cores. The
// walk of the sampling stays where it was; only the evaluations it will ask
// for are done ahead, and each outcome is the one the walk would get itself.
#include <cstdint>
#include <span>
#include <string>

#include "formula/formula.h"
#include "platform/floatfault.h"
#include "view/types.h"

// What evaluating the three formulas at one corner gave: the point, or the
// formula that failed and its message or fault.
// A fine grid keeps a million of these from pass to pass, so the point is
// kept without its W, which the formulas never set.
struct TCornerOutcome {
    double X = 0, Y = 0, Z = 0;
    int8_t Formula = -1;  // the formula that failed (0 x, 1 y, 2 z); -1 when none did
    bool Faulted = false;  // a fault rather than a message
    FloatFaultKind Fault = FloatFaultKind::InvalidOperation;
    std::string Message;

    TPoint3D Point() const { return {X, Y, Z}; }
};

// The three programs, x, y and z.
using TCornerPrograms = const TFormulaProgram* const[3];

// x, y and z at `at` in order, up to the first that fails.
TCornerOutcome EvaluateCorner(const TFormulaVariables& at, TCornerPrograms& programs);

// outcomes[i] = EvaluateCorner at (r[i], s[i]) with the other variables of
// `others`; shared between two threads when asked to and the machine has two
// cores, on this thread otherwise.
void EvaluateCorners(std::span<TCornerOutcome> outcomes, std::span<const double> r,
                     std::span<const double> s, const TFormulaVariables& others,
                     TCornerPrograms& programs, bool shared);
