#!/usr/bin/env bash
# Whole-process comparison on the default Möbius band: parasurf-cli render
# against gnuplot and matplotlib drawing the same surface to a 500 x 500 PNG.
# Prints the median wall time, the mean CPU time (user + system), the peak
# memory (max RSS) of each, and their ratios to parasurf-cli's.
# Usage: bench/compare.sh [RUNS]   (RUNS timed runs of each, default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
./scripts/install-deps.sh bench build

build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPARASURF_BENCH=ON \
  -DPARASURF_GUI=OFF -DPARASURF_TESTS=OFF >/dev/null
cmake --build "$build" -j 2 --target parasurf-cli >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python=/usr/bin/python3  # Debian's, which has matplotlib
# The last one draws nothing: it shows what starting the program costs.
names=(parasurf gnuplot matplotlib start-up)
commands=(
  "$build/src/cli/parasurf-cli render -o $out/parasurf.png"
  "gnuplot -c bench/peers/mobius.gp $out/gnuplot.png"
  "$python bench/peers/mobius.py $out/matplotlib.png"
  "$build/src/cli/parasurf-cli eval 0"
)

# Wall time: hyperfine, without a shell in between.
hyperfine -N --warmup 3 --runs "$runs" --style basic \
  --export-json "$out/times.json" "${commands[@]}" >&2

# Peak memory: the median max RSS of five runs of each, from GNU time.
for i in "${!commands[@]}"; do
  for _ in 1 2 3 4 5; do
    # shellcheck disable=SC2086  # the command is split into words on purpose
    /usr/bin/time -f "%M" -a -o "$out/rss-$i" ${commands[$i]} >/dev/null 2>&1
  done
done

"$python" - "$out" "${names[@]}" <<'PY'
import json, statistics, sys
out, names = sys.argv[1], sys.argv[2:]
results = json.load(open(f"{out}/times.json"))["results"]
times = [r["median"] for r in results]
cpu = [r["user"] + r["system"] for r in results]
rss = [statistics.median(int(v) for v in open(f"{out}/rss-{i}").read().split())
       for i in range(len(names))]
print(f"{'program':<12}{'median ms':>11}{'CPU ms':>9}{'max RSS MiB':>13}"
      f"{'time / ours':>13}{'CPU / ours':>12}{'RSS / ours':>12}")
for name, t, c, m in zip(names, times, cpu, rss):
    print(f"{name:<12}{t * 1000:>11.2f}{c * 1000:>9.2f}{m / 1024:>13.1f}"
          f"{t / times[0]:>13.1f}{c / cpu[0]:>12.1f}{m / rss[0]:>12.2f}")
PY
