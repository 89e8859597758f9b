#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop program. Without a
# display it says so and renders the default surface to parasurf.png instead.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh build gui-run

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARASURF_GUI=ON -DPARASURF_TESTS=OFF >/dev/null
cmake --build build -j "$jobs" --target parasurf parasurf-cli

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/src/gui/parasurf "$@"
fi
echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): rendering the default surface instead."
./build/src/cli/parasurf-cli render -o parasurf.png
echo "Wrote $(pwd)/parasurf.png"
