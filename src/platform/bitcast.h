#pragma once
// The bits of a value as another type of the same size. Where the standard
// library has std::bit_cast it is that; an older library (the one the web
// build compiles against) gets the same bits through memcpy.
#include <bit>
#include <cstring>
#include <type_traits>

template <typename To, typename From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
             std::is_trivially_copyable_v<From>)
constexpr To BitCast(const From& from) noexcept
{
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}
