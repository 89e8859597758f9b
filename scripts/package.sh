#!/usr/bin/env bash
# Builds the Debian package in build-package/ (both programs with the tested
# build type plus Debian's hardening flags, which leave the arithmetic alone),
# shows what lintian says of it, and with --try-install installs it with apt,
# runs the installed parasurf-cli and removes the package again.
# Usage: scripts/package.sh [--try-install]
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh build package

cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARASURF_GUI=ON -DPARASURF_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro -Wl,-z,now" >/dev/null
cmake --build build-package -j "$(nproc 2>/dev/null || echo 2)"
rm -f build-package/parasurf_*.deb
(cd build-package && cpack -G DEB)
deb=$(ls "$PWD"/build-package/parasurf_*.deb)
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
echo "--- lintian ---"
lintian --info "$deb" || true

if [ "${1:-}" = --try-install ]; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get install -y "$deb"
  (cd / && /usr/bin/parasurf-cli --help && man -w parasurf-cli parasurf)
  "${sudo[@]}" apt-get remove -y parasurf
fi
echo "Built $deb"
