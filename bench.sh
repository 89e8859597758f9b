#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in build-bench (Release) and
# runs them: a table of every benchmark (median of 5 repetitions), then the
# ratios that BENCHMARKS.md reports. The full results stay in
# build-bench/bench.json. Extra arguments go to the benchmark program, e.g.
# ./bench.sh --benchmark_filter=Sort
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh bench build

build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPARASURF_BENCH=ON \
  -DPARASURF_GUI=OFF -DPARASURF_TESTS=OFF >/dev/null
cmake --build "$build" -j 2

echo "Running the benchmarks (a few minutes)..."
"$build/bench/parasurf_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$build/bench.json" --benchmark_out_format=json "$@" >/dev/null
/usr/bin/python3 bench/ratios.py "$build/bench.json"
