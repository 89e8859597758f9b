"""Prints the medians of a benchmark JSON file as a table, then the figures
that BENCHMARKS.md reports: the pass per quad, the exact-hidden-surface pass
against the plain one (a target), and for reference EvaluateFormula against
muparser's Double arithmetic per formula and ClearBitmap against a memset of
the same bytes. Ratios use the median CPU times.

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


def show(label, ours, base, target=None):
    if ours in medians and base in medians:
        ratio = medians[ours] / medians[base]
        verdict = "" if target is None else f"   target <= {target:<5g} " + ("met" if ratio <= target else "missed")
        print(f"{label:<34}{ratio:>10.2f}{verdict}")


DEFAULT_QUADS = 80 * 21
if "BM_Plocha" in medians:
    print(f"\n{'pass per quad (CPU, default grid)':<34}{medians['BM_Plocha'] / DEFAULT_QUADS:>10.0f} ns")
print(f"\n{'ratio (median CPU times)':<34}{'value':>10}")
show("exact pass / painter pass", "BM_PlochaExact", "BM_Plocha", 1.5)
for i, name in enumerate(["x", "y", "z", "heavy", "arithmetic"]):
    show(f"EvaluateFormula/muparser, {name}", f"BM_EvaluateFormula/{i}", f"BM_Muparser/{i}")
show("ClearBitmap / memset", "BM_ClearBitmap", "BM_Memset")
