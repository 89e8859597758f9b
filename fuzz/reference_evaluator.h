#pragma once
// A second evaluator of the formula language for the fuzz target to check the
// engine against: it reads the text directly, by recursive descent, and
// computes as it goes, with the engine's rounding rules (each result stored
// as a Double) but none of its normaliser, compiler or postfix walk.
#include <string>

// What one evaluation came to.
struct TReferenceOutcome {
    bool Parsed = false;   // false: the text is not a formula of the language
    bool Fault = false;    // a FloatFault left the evaluation
    std::string Message;   // the evaluator's message, when there was one
    double Value = 0;      // otherwise the value
};

TReferenceOutcome ReferenceEvaluate(const std::string& text, double r, double s);
