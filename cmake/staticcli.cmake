# parasurf-cli as one static program: no dynamic loader, no relocations of the
# C++ runtime, libpng, zlib and libwebp at every start, which is most of what a
# render costs. It needs the static archives (Debian's libpng-dev, zlib1g-dev,
# libwebp-dev, libcairo2-dev and libc6-dev carry them); sanitizer runtimes only come as
# shared libraries, so a sanitizer build stays dynamic.
include(CheckCXXSourceCompiles)

set(ParasurfStaticDefault OFF)
if(NOT PARASURF_SANITIZE)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  set(CMAKE_REQUIRED_LIBRARIES ${CAIRO_STATIC_LIBRARIES} ${WEBP_STATIC_LIBRARIES} ${PNG_STATIC_LIBRARIES})
  set(CMAKE_REQUIRED_INCLUDES ${PNG_INCLUDE_DIRS} ${WEBP_INCLUDE_DIRS} ${CAIRO_INCLUDE_DIRS})
  check_cxx_source_compiles([[
    #include <cairo.h>
    #include <png.h>
    #include <webp/encode.h>
    #include <zlib.h>
    int main()
    {
        return png_access_version_number() == 0 && zlibVersion() == nullptr
               && WebPGetEncoderVersion() == 0 && cairo_version() == 0;
    }
  ]] PARASURF_STATIC_ARCHIVES_FOUND)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  unset(CMAKE_REQUIRED_LIBRARIES)
  unset(CMAKE_REQUIRED_INCLUDES)
  set(ParasurfStaticDefault ${PARASURF_STATIC_ARCHIVES_FOUND})
endif()
option(PARASURF_STATIC_CLI "Link parasurf-cli statically" ${ParasurfStaticDefault})
if(PARASURF_STATIC_CLI AND PARASURF_SANITIZE)
  message(FATAL_ERROR "PARASURF_STATIC_CLI and PARASURF_SANITIZE do not mix: the sanitizers need a dynamic program")
endif()
