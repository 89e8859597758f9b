#!/usr/bin/env bash
# Installs the Debian packages that the named jobs need, when any is missing.
# Jobs: build, test, gui-run, bench, fuzz.
set -euo pipefail

packages=()
for job in "$@"; do
  case "$job" in
    build) packages+=(cmake g++ make pkg-config libspng-dev libwebp-dev qt6-base-dev) ;;
    test) packages+=(libgtest-dev fonts-liberation admesh libtinyobjloader-dev) ;;
    gui-run) packages+=(qt6-qpa-plugins fonts-liberation) ;;
    bench) packages+=(libbenchmark-dev libmuparser-dev gnuplot-nox python3-matplotlib time hyperfine) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *) echo "install-deps: unknown job '$job'" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
