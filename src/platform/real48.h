#pragma once
// The 6-byte real format through which the surface pass passes its eight
// limits: 40 significant bits (a hidden leading 1 and 39 stored fraction bits)
// and a base-2 exponent from -128 to 126.
#include "platform/checked.h"

// x rounded to the nearest 6-byte real, ties away from zero, and returned as a
// Double. A rounded magnitude below 2^-128 becomes 0; one of 2^127 or more is an
// overflow fault.
double RoundToReal48(Extended x);
