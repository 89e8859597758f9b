# Sourced by the whole-process benchmarks (compare.sh, vectorfiles.sh) from
# the repository's top folder: installs what they need, builds a Release
# parasurf-cli in build-bench/ and sets $cli to it, $out to a temporary
# folder removed at exit, and $python to Debian's python, which has
# matplotlib.
./scripts/install-deps.sh bench build

build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPARASURF_BENCH=ON \
  -DPARASURF_GUI=OFF -DPARASURF_TESTS=OFF >/dev/null
cmake --build "$build" -j 2 --target parasurf-cli >/dev/null
cli=$build/src/cli/parasurf-cli

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python=/usr/bin/python3
