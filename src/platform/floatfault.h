#pragma once
// The one exception type of the program: a floating-point fault found by the
// checked arithmetic. It ends whatever handler is running; the GUI's handlers
// and the command line's main catch it and show FaultReport().
#include <string>

enum class FloatFaultKind {
    DivisionByZero,    // a non-zero value divided by zero
    Overflow,          // a result too large to store as a Double
    InvalidOperation,  // 0/0, root of a negative, an integer conversion out of range
};

struct FloatFault {
    FloatFaultKind Kind;
};

// "Floating point division by zero" and its two siblings, without a full stop.
const char* FaultText(FloatFaultKind kind);

// What the error box shows: the fault text followed by a full stop.
std::string FaultReport(const FloatFault& fault);

[[noreturn]] void RaiseFault(FloatFaultKind kind);
