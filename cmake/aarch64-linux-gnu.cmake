# Cross-build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu and the
# multiarch arm64 libraries (scripts/install-deps.sh cross). Programs built
# here run under qemu's user-mode emulator, so CTest and test discovery work on
# an x86-64 machine without a binfmt registration:
#   cmake -S . -B build-aarch64 --toolchain cmake/aarch64-linux-gnu.cmake -DPARASURF_GUI=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The loader, libc and libstdc++ come from the cross toolchain's own tree; the
# multiarch libraries (libpng, zlib, libspng for the tests) from /usr/lib/aarch64-linux-gnu.
# The library path keeps libc with the loader it was built with: the loader's
# cache would find the multiarch libc first, and when the two packages' updates
# differ, a loader and a libc of different builds disagree on private data,
# which leaves the first pthread_create spinning for ever (seen with the cross
# loader of 2.36-8 and the multiarch libc of 2.36-9+deb12u15).
find_program(PARASURF_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
  "${PARASURF_QEMU_AARCH64};-L;/usr/aarch64-linux-gnu;-E;LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib")

# pkg-config reads the arm64 .pc files instead of the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")

# Listing the tests runs each test program under the emulator; doing it when
# CTest starts rather than after every link keeps the build itself short.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
