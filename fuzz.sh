#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time,
# all at once. Usage: ./fuzz.sh [seconds per target, default 60] [target...]
# Working corpora grow in fuzz/corpus-<target>/ (not committed), seeded from
# fuzz/seeds/<target>/; a finding is written to fuzz/corpus-<target>-findings/.
# At the end the corpora run once more through a coverage build, and llvm-cov
# reports how much of each core file they reach.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh build fuzz

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(cli formula numbers pass)

jobs=$(nproc 2>/dev/null || echo 2)
CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$jobs" >/dev/null

# No single input may take a second: a pass on 64 x 64 takes milliseconds,
# except that the pass may take five when its three formulas are near the
# 255-cell limit (1,701 quads of four points each, under the sanitizers).
# Inputs may be as long as -max_len from the start (-len_control=0), so the
# pass gets formulas near the 255-cell limit without waiting for lengths to
# creep up.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
for target in "${targets[@]}"; do
  corpus=fuzz/corpus-$target
  mkdir -p "$corpus" "$corpus-findings"
  timeout=1
  [ "$target" = pass ] && timeout=5
  ./build-fuzz/${target}_fuzz "$corpus" "fuzz/seeds/$target" \
    -max_total_time="$seconds" -timeout=$timeout -rss_limit_mb=2048 -max_len=4096 -len_control=0 \
    -artifact_prefix="$corpus-findings/" -print_final_stats=1 \
    >"build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$target.log" | grep -o '[0-9]*$' || echo '?')
  echo "$target: $status, $runs executions, $(ls fuzz/corpus-$target | wc -l) inputs in the corpus"
  [ $status = ok ] || tail -n 40 "build-fuzz/$target.log"
done

# The pass once more over its whole corpus, on the program's own 500 x 500.
if [[ " ${targets[*]} " == *" pass "* ]]; then
  if PARASURF_FUZZ_SIZE=500 ./build-fuzz/pass_fuzz fuzz/corpus-pass -runs=0 -timeout=5 \
       -rss_limit_mb=2048 -artifact_prefix=fuzz/corpus-pass-findings/ >build-fuzz/pass-500.log 2>&1; then
    echo "pass on 500 x 500: ok over the corpus"
  else
    echo "pass on 500 x 500: FAILED"; tail -n 40 build-fuzz/pass-500.log; failed=1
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
  "$PWD/src/platform" "$PWD/src/view" "$PWD/src/formula" "$PWD/src/app"
exit $failed
