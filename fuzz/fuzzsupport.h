#pragma once
// What the fuzz targets share: the check that turns a broken rule into a
// finding, and the list of every message the engine and the pass define.
#include <cstdlib>
#include <string>

#include "pass/pass.h"
#include "formula/formula.h"

// A broken rule is a finding: abort, so libFuzzer keeps the input.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Every message the evaluator gives.
inline const char* const EvaluatorMessages[] = {
    EvalDivisionByZero, EvalBadPowerBase,      EvalBadLogArgument,
    EvalUndefinedTangent, EvalNegativeRoot,    EvalBadArcsinArgument,
    EvalBadArccosArgument, EvalBadFactorialArgument, EvalBadFormula,
};

inline bool IsEvaluatorMessage(const std::string& message)
{
    for (const char* known : EvaluatorMessages)
        if (message == known)
            return true;
    return false;
}

// Every message a pass may show: the compiler's two, the evaluator's and the
// one for limits that cannot end.
inline bool IsPassMessage(const std::string& message)
{
    return message == CompilerBadFormula || message == CompilerBadNumber
        || IsEvaluatorMessage(message) || message == BadLimitsMessage;
}
