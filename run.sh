#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop program. Without a
# display it says so and renders the default surface to parasurf.png instead.
# ./run.sh --web builds the web page instead and serves it on this machine
# alone (PARASURF_PORT, 8026 unless set), printing its address.
set -euo pipefail
cd "$(dirname "$0")"

if [ "${1:-}" = "--web" ]; then
  ./scripts/build-web.sh
  port=${PARASURF_PORT:-8026}
  echo "parasurf in the browser: http://localhost:$port/parasurf.html (Ctrl+C ends the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
fi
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
