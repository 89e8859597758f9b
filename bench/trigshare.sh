#!/usr/bin/env bash
# The share of the default pass's instructions spent in the extended sine and
# cosine: callgrind counts the instructions of BM_Plocha's passes only
# (collection switched on inside parasurf::Plocha), and the inclusive counts
# of the C library's sinl and cosl are set against the pass's own total.
# Instruction counts do not depend on the machine's load.
# Usage: bench/trigshare.sh   (after ./bench.sh has built build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/cg" --toggle-collect='parasurf::Plocha*' \
  build-bench/bench/parasurf_bench --benchmark_filter='^BM_Plocha$' --benchmark_min_time=0.01 \
  >/dev/null 2>&1
callgrind_annotate --inclusive=yes --threshold=100 "$out/cg" >"$out/inclusive"
callgrind_annotate --threshold=100 "$out/cg" >"$out/self"
/usr/bin/python3 - "$out/inclusive" "$out/self" <<'PY'
import re, sys

def counts(path):
    table = {}
    for line in open(path):
        m = re.match(r"\s*([\d,]+) \([ \d.]+%\)\s+(.*?)(?: \[[^\]]*\])?$", line)
        if m:
            name = m.group(2).rsplit(":", 1)[-1] if "(" not in m.group(2) else m.group(2).split(":", 1)[-1]
            table[name] = table.get(name, 0) + int(m.group(1).replace(",", ""))
    return table

inclusive, own = counts(sys.argv[1]), counts(sys.argv[2])
pass_total = max(v for k, v in inclusive.items() if k.startswith("parasurf::Plocha("))
# The extended sine and cosine and the argument reduction they call.
family = ("sinl", "cosl", "sincosl", "__kernel_sinl", "__kernel_cosl",
          "__ieee754_rem_pio2l", "__kernel_rem_pio2", "__scalbn")
trig = sum(own.get(name, 0) for name in family)
print(f"pass instructions         {pass_total:,}")
print(f"sine and cosine           {trig:,} ({100 * trig / pass_total:.1f} % of the pass)")
PY
