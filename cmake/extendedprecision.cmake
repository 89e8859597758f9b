# Which format `long double` (the core's Extended) has on the target. The
# pictures are exact on the formats below; where long double is only a Double
# the intermediate results lose their extra bits and some pictures come out
# differently, so the configure step says so instead of building silently.
# The check only compiles, so it works for cross-builds as well.
include(CheckCXXSourceCompiles)

function(parasurf_long_double_has digits resultVar)
  check_cxx_source_compiles("
    #include <limits>
    static_assert(std::numeric_limits<long double>::digits == ${digits});
    int main() { return 0; }" ${resultVar})
endfunction()

parasurf_long_double_has(64 PARASURF_LONG_DOUBLE_X87)
parasurf_long_double_has(113 PARASURF_LONG_DOUBLE_BINARY128)
parasurf_long_double_has(53 PARASURF_LONG_DOUBLE_IS_DOUBLE)
if(PARASURF_LONG_DOUBLE_X87)
  message(STATUS "Extended precision: long double is the x87 80-bit format (checked)")
elseif(PARASURF_LONG_DOUBLE_BINARY128)
  message(STATUS "Extended precision: long double is IEEE binary128 (checked)")
elseif(PARASURF_LONG_DOUBLE_IS_DOUBLE)
  message(WARNING "long double is only a Double on this target: parasurf's intermediate results "
    "lose their extended precision, and some pictures and values will differ from those of "
    "x86-64 and aarch64 builds.")
else()
  message(WARNING "long double has a format parasurf has not been checked on (neither x87 80-bit "
    "nor IEEE binary128): pictures and values may differ from those of x86-64 and aarch64 builds.")
endif()
