#!/usr/bin/env bash
# Installs the Debian packages that the named jobs need, when any is missing.
# Jobs: build, test, gui-run, bench, fuzz, cross (the aarch64 build run under
# qemu), package, docs (the gallery's contact sheet), web (the page built with
# emscripten and tested in headless Chromium).
set -euo pipefail

packages=()
for job in "$@"; do
  case "$job" in
    build) packages+=(cmake g++ make pkg-config libpng-dev zlib1g-dev libc6-dev libwebp-dev qt6-base-dev nlohmann-json3-dev
           libcairo2-dev fontconfig fonts-dejavu-core) ;;
    test) packages+=(libgtest-dev libspng-dev fonts-liberation desktop-file-utils man-db groff-base shared-mime-info util-linux mount admesh libtinyobjloader-dev librsvg2-bin poppler-utils
          xvfb xauth openbox xdotool x11-utils) ;;
    gui-run) packages+=(qt6-qpa-plugins fonts-liberation libcairo2 fontconfig fonts-dejavu-core) ;;
    bench) packages+=(libbenchmark-dev libmuparser-dev gnuplot-nox python3-matplotlib time valgrind) ;;
    fuzz) packages+=(clang libclang-rt-14-dev llvm) ;;
    cross) packages+=(g++-aarch64-linux-gnu libpng-dev:arm64 libspng-dev:arm64 zlib1g-dev:arm64 libgtest-dev:arm64
                      libwebp-dev:arm64 libtinyobjloader-dev:arm64 libcairo2-dev:arm64
                      qemu-user-static) ;;
    package) packages+=(dpkg-dev file lintian) ;;
    docs) packages+=(imagemagick fonts-liberation) ;;
    web) packages+=(emscripten nlohmann-json3-dev chromium chromium-driver python3-selenium fonts-liberation) ;;
    *) echo "install-deps: unknown job '$job'" >&2; exit 2 ;;
  esac
done

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

# The arm64 libraries come from Debian's multiarch archive, which dpkg must
# know about before apt-get update lists them.
if [[ " $* " == *" cross "* ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo[@]}" dpkg --add-architecture arm64
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
