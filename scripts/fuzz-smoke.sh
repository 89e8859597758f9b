#!/usr/bin/env bash
# The fuzz targets' stage of ./test.sh: builds every libFuzzer target with
# clang into build-fuzz/ (as ./fuzz.sh does), runs each once over its seeds
# and then for a few seconds more, and fails on any finding. A change that
# breaks a target, or that a seed now crashes, fails here rather than at the
# next ./fuzz.sh. Usage: scripts/fuzz-smoke.sh [seconds per target, default 10]
# Nothing is written into the source tree: the working corpora and findings
# go to build-fuzz/smoke/, emptied at each run, so the seeds stay as committed.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh fuzz

seconds=${1:-10}
targets=(cli formula numbers pass scene)
# How long one input may take, in seconds, as in ./fuzz.sh.
declare -A timeouts=([cli]=5 [formula]=1 [numbers]=1 [pass]=20 [scene]=5)

jobs=$(nproc 2>/dev/null || echo 2)
CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$jobs" >/dev/null

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
work=$PWD/build-fuzz/smoke
rm -rf "$work"
mkdir -p "$work"

# One target: every seed once (a seed that fails is a broken rule or a crash
# the seeds already knew), then new inputs grown from them for a bounded time.
smoke() {
  local target=$1 corpus=$work/corpus-$target log=$work/$target.log
  local common=(-timeout="${timeouts[$target]}" -rss_limit_mb=2048 -artifact_prefix="$work/$target-")
  mkdir -p "$corpus"
  if ! ./build-fuzz/${target}_fuzz "${common[@]}" -runs=0 "fuzz/seeds/$target" >"$log" 2>&1; then
    echo "$target: FAILED on its seeds"; tail -n 40 "$log"; return 1
  fi
  if ! ./build-fuzz/${target}_fuzz "${common[@]}" -max_total_time="$seconds" -max_len=4096 \
       -print_final_stats=1 "$corpus" "fuzz/seeds/$target" >>"$log" 2>&1; then
    echo "$target: FAILED within $seconds s (the input is in $work/)"; tail -n 40 "$log"; return 1
  fi
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  echo "$target: ok, $(ls "fuzz/seeds/$target" | wc -l) seeds, $runs executions"
}

failed=0
for target in "${targets[@]}"; do
  smoke "$target" || failed=1
done
exit $failed
