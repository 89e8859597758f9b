/*
 * Gives each fault kind the text the error box shows, and raises a fault as the FloatFault
 * exception the handlers catch.
 */
#include "platform/floatfault.h"

const char* FaultText(FloatFaultKind kind)
{
    switch (kind) {
    case FloatFaultKind::DivisionByZero: return "Floating point division by zero";
    case FloatFaultKind::Overflow: return "Floating point overflow";
    // Breaks to the shared return, so any kind not matched above also gets the invalid-operation
    // text.
    case FloatFaultKind::InvalidOperation: break;
    }
    return "Invalid floating point operation";
}

std::string FaultReport(const FloatFault& fault)
{
    return std::string(FaultText(fault.Kind)) + ".";
}

void RaiseFault(FloatFaultKind kind)
{
    throw FloatFault{kind};
}
