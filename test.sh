#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds
# the Qt-free suite again under AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitize/ and runs it there too; then cross-builds it for aarch64 in
# build-aarch64/, runs it under qemu, and compares that build's pictures and
# values with the native one's; then builds the web page with emscripten in
# build-web/ and checks it in headless Chromium against the command line; last
# it builds every fuzz target with clang
# and runs each briefly over its seeds. At its end, passed or not, it prints
# how long each stage took.
set -euo pipefail
cd "$(dirname "$0")"

source scripts/stagetimes.sh
trap 'report_stages "Time of each stage"' EXIT

jobs=$(nproc 2>/dev/null || echo 2)

native() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARASURF_GUI=ON -DPARASURF_TESTS=ON >/dev/null
  cmake --build build -j "$jobs"
  QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"
}

sanitized() {
  echo "--- The same tests under ASan and UBSan (build-sanitize/) ---"
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARASURF_GUI=OFF -DPARASURF_TESTS=ON \
    -DPARASURF_SANITIZE=ON >/dev/null
  cmake --build build-sanitize -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
}

aarch64() {
  echo "--- The Qt-free suite for aarch64 under qemu (build-aarch64/) ---"
  cmake -S . -B build-aarch64 --toolchain cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPARASURF_GUI=OFF -DPARASURF_TESTS=ON >/dev/null
  cmake --build build-aarch64 -j "$jobs"
  ctest --test-dir build-aarch64 --output-on-failure -j "$jobs"
}

comparison() {
  echo "--- Pictures and values: this machine's build against the aarch64 one ---"
  cmake -S . -B build -DPARASURF_COMPARE_BUILD="$PWD/build-aarch64" >/dev/null
  cmake --build build --target compare-builds
}

web() {
  echo "--- The web page (build-web/) in headless Chromium against the command line ---"
  ./scripts/build-web.sh
  # The whole check is bounded; each of its waits is bounded too.
  timeout 900 /usr/bin/python3 tests/web/web_test.py build-web/parasurf.html build/src/cli/parasurf-cli
}

fuzzing() {
  echo "--- Every fuzz target built with clang and run briefly over its seeds (build-fuzz/) ---"
  ./scripts/fuzz-smoke.sh
}

stage install ./scripts/install-deps.sh build test cross fuzz web
stage "build and tests" native
stage "sanitizer build and tests" sanitized
stage "aarch64 build and tests" aarch64
stage comparison comparison
stage "web page in Chromium" web
stage "fuzz targets" fuzzing
