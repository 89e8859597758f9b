#pragma once
// Distance between two Doubles in units in the last place.
#include <bit>
#include <cstdint>
#include <limits>

// The number of Doubles from a to b: 0 for equal values (and for 0 and -0),
// 1 for neighbours, across zero as well. Doubles are ordered like their bit
// patterns read as sign and magnitude, which this maps onto one integer line.
inline uint64_t UlpDistance(double a, double b)
{
    auto onLine = [](double x) {
        const int64_t bits = std::bit_cast<int64_t>(x);
        return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
    };
    const int64_t la = onLine(a), lb = onLine(b);
    return la > lb ? static_cast<uint64_t>(la) - static_cast<uint64_t>(lb)
                   : static_cast<uint64_t>(lb) - static_cast<uint64_t>(la);
}
