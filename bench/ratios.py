"""Prints the medians of a benchmark JSON file as a table, then the ratios
that BENCHMARKS.md reports: EvaluateFormula against muparser per formula, and
the whole pass and ClearBitmap against a memset of the same bytes, and the
exact-hidden-surface pass against the plain one. Ratios use
the median CPU times.

Usage: python3 ratios.py bench.json
"""
import json
import sys

UNIT_NS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}

medians = {}
print(f"{'benchmark (median of repetitions)':<34}{'label':<12}{'wall':>12}{'CPU':>12}")
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name", "median") != "median":
        continue
    scale = UNIT_NS[b["time_unit"]]
    name = b["run_name"]
    medians[name] = b["cpu_time"] * scale

    def shown(ns):
        return f"{ns / 1e3:.1f} us" if ns >= 1e4 else f"{ns:.1f} ns"

    print(f"{name:<34}{b.get('label', ''):<12}{shown(b['real_time'] * scale):>12}{shown(medians[name]):>12}")


def show(label, ours, base, target):
    if ours in medians and base in medians:
        ratio = medians[ours] / medians[base]
        verdict = "met" if ratio <= target else "missed"
        print(f"{label:<34}{ratio:>10.2f}   target <= {target:<5g} {verdict}")


print(f"\n{'ratio (median CPU times)':<34}{'value':>10}")
for i, name in enumerate(["x", "y", "z", "heavy", "arithmetic"]):
    show(f"EvaluateFormula/muparser, {name}", f"BM_EvaluateFormula/{i}", f"BM_Muparser/{i}", 1.0)
show("whole pass / memset", "BM_Plocha", "BM_Memset", 25)
show("ClearBitmap / memset", "BM_ClearBitmap", "BM_Memset", 25)
show("exact pass / painter pass", "BM_PlochaExact", "BM_Plocha", 1.5)
