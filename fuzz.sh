#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time,
# all at once. Usage: ./fuzz.sh [seconds per target, default 60] [target...]
# Working corpora grow in fuzz/corpus-<target>/ (not committed), seeded from
# fuzz/seeds/<target>/; a finding is written to fuzz/corpus-<target>-findings/.
# At the end the corpora run once more through a coverage build, and llvm-cov
# reports how much of each core and command-line file they reach.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh build fuzz

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(cli formula numbers pass scene)

jobs=$(nproc 2>/dev/null || echo 2)
CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$jobs" >/dev/null

# How long one input may take, in seconds. A formula or a number takes
# microseconds and a command line milliseconds, so a second is already a
# hang. A pass with its three formulas near the 255-cell limit samples 1,701
# quads and evaluates each formula once per point under the sanitizers: about
# five seconds on a loaded machine, so its bound is four times that. An input
# over its bound is a finding (timeout-* among the findings), reported below.
declare -A timeouts=([cli]=5 [formula]=1 [numbers]=1 [pass]=20 [scene]=5)
# Inputs may be as long as -max_len from the start (-len_control=0), so the
# pass gets formulas near the 255-cell limit without waiting for lengths to
# creep up.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
pids=()
for target in "${targets[@]}"; do
  corpus=fuzz/corpus-$target
  mkdir -p "$corpus" "$corpus-findings"
  ./build-fuzz/${target}_fuzz "$corpus" "fuzz/seeds/$target" \
    -max_total_time="$seconds" -timeout="${timeouts[$target]}" -rss_limit_mb=2048 -max_len=4096 \
    -len_control=0 -artifact_prefix="$corpus-findings/" -print_final_stats=1 \
    >"build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done

# A failed run says what it found; a timeout names the slow input, so that a
# pass that really hangs is seen rather than taken for a loaded machine.
report_failure() {
  local log=$1 bound=$2
  if grep -q 'ERROR: libFuzzer: timeout' "$log"; then
    echo "  TIMEOUT: one input took more than $bound s:" \
      "$(grep -o 'Test unit written to .*' "$log" | head -n 1 | cut -d' ' -f5-)"
  fi
  tail -n 40 "$log"
}

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$target.log" | grep -o '[0-9]*$' || echo '?')
  echo "$target: $status, $runs executions, $(ls fuzz/corpus-$target | wc -l) inputs in the corpus"
  [ $status = ok ] || report_failure "build-fuzz/$target.log" "${timeouts[$target]}"
done

# The pass once more over its whole corpus, on the program's own 500 x 500.
if [[ " ${targets[*]} " == *" pass "* ]]; then
  if PARASURF_FUZZ_SIZE=500 ./build-fuzz/pass_fuzz fuzz/corpus-pass -runs=0 -timeout="${timeouts[pass]}" \
       -rss_limit_mb=2048 -artifact_prefix=fuzz/corpus-pass-findings/ >build-fuzz/pass-500.log 2>&1; then
    echo "pass on 500 x 500: ok over the corpus"
  else
    echo "pass on 500 x 500: FAILED"; report_failure build-fuzz/pass-500.log "${timeouts[pass]}"; failed=1
  fi
fi
# What the corpora reach, file by file: a target that stops reaching its code
# shows here as a fall in its files' figures.
echo "--- Coverage of the core by the corpora (build-fuzz-cov/) ---"
CXX=clang++ cmake -S fuzz -B build-fuzz-cov -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPARASURF_FUZZ_COVERAGE=ON >/dev/null
cmake --build build-fuzz-cov -j "$jobs" >/dev/null
rm -f build-fuzz-cov/*.profraw
objects=()
for target in "${targets[@]}"; do
  LLVM_PROFILE_FILE="$PWD/build-fuzz-cov/$target.profraw" ./build-fuzz-cov/${target}_fuzz \
    "fuzz/corpus-$target" "fuzz/seeds/$target" -runs=0 >"build-fuzz-cov/$target.log" 2>&1 || failed=1
  # llvm-cov takes the first program plainly and every further one with -object.
  [ ${#objects[@]} -eq 0 ] && objects=("build-fuzz-cov/${target}_fuzz") ||
    objects+=(-object "build-fuzz-cov/${target}_fuzz")
done
llvm-profdata merge -sparse build-fuzz-cov/*.profraw -o build-fuzz-cov/corpora.profdata
llvm-cov report -instr-profile=build-fuzz-cov/corpora.profdata "${objects[@]}" \
  "$PWD/src/platform" "$PWD/src/view" "$PWD/src/formula" "$PWD/src/scene" "$PWD/src/pass" "$PWD/src/files" "$PWD/src/cli"
exit $failed
