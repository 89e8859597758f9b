#!/usr/bin/env bash
# Builds the web page with Debian's emscripten into build-web/: one
# self-contained build-web/parasurf.html, the WebAssembly inside it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh web

# Debian's emscripten finds its node modules (acorn) only here.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 2 ] && jobs=2
mkdir -p build-web
emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j "$jobs"
echo "Built $PWD/build-web/parasurf.html ($(stat -c %s build-web/parasurf.html) bytes)"
