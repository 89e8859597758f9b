#pragma once
// The one check that an action ends in a floating-point fault of a given kind.
#include <gtest/gtest.h>

#include <string>

#include "platform/floatfault.h"

// Runs action(); a failure names the case `what` when nothing is thrown or
// the fault is of another kind.
template <typename Action>
void ExpectFault(FloatFaultKind kind, Action&& action, const std::string& what)
{
    try {
        action();
        ADD_FAILURE() << "no fault from " << what;
    } catch (const FloatFault& fault) {
        EXPECT_EQ(fault.Kind, kind) << what;
    }
}
