#pragma once
// Rounding to whole numbers the way the arithmetic unit does it by default:
// to nearest, an exact half to the even neighbour; truncation toward zero.
#include <cstdint>

#include "platform/checked.h"

// Nearest whole number, exact halves to even (2.5 -> 2, 3.5 -> 4, -0.5 -> -0).
Extended RoundHalfEven(Extended x);

// RoundHalfEven as a signed 32-bit integer; a value that does not fit (or a
// NaN) is an invalid-operation fault.
int32_t RoundToInt32(Extended x);

// Truncation toward zero as a signed 32-bit integer, faulting like RoundToInt32.
int32_t TruncToInt32(Extended x);
