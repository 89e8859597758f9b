#!/usr/bin/env python3
"""Runs several programs side by side, alternating, and reports per program the
median wall time with its spread, the median CPU time, minor page faults and
peak memory (max RSS), and each median's ratio to the first program's.

Usage: compare.py RUNS NAME=COMMAND [NAME=COMMAND ...]
Every round runs each command once, the order rotating from round to round so
that no program always follows the same one; two warm-up rounds are not
counted. Each run is a fresh process started without a shell and measured by
wait4, so the figures come from the kernel: wall time from start to reaping,
CPU as user + system, faults as the process's own resource usage. Peak
memory is the median max RSS of five more runs under GNU time, whose own small
process is what the program starts from (a child of this Python process would
report Python's size).
"""
import os
import shlex
import statistics
import subprocess
import sys
import tempfile
import time

WARMUP_ROUNDS = 2


def run_once(argv):
    devnull = os.open(os.devnull, os.O_RDWR)
    start = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, os.environ,
                          file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1),
                                        (os.POSIX_SPAWN_DUP2, devnull, 2)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    os.close(devnull)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"compare: {shlex.join(argv)} failed ({status})")
    return {"wall": wall, "cpu": usage.ru_utime + usage.ru_stime,
            "faults": usage.ru_minflt + usage.ru_majflt}


def peak_memory_kib(argv, runs=5):
    sizes = []
    with tempfile.NamedTemporaryFile("r") as report:
        for _ in range(runs):
            subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + argv,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            report.seek(0)
            sizes.append(int(report.read().split()[-1]))
    return statistics.median(sizes)


def quartiles(values):
    q = statistics.quantiles(values, n=4) if len(values) > 1 else values * 3
    return q[0], statistics.median(values), q[2]


def main():
    runs = int(sys.argv[1])
    programs = [arg.split("=", 1) for arg in sys.argv[2:]]
    samples = {name: [] for name, _ in programs}
    for round_ in range(WARMUP_ROUNDS + runs):
        shift = round_ % len(programs)
        for name, command in programs[shift:] + programs[:shift]:
            result = run_once(shlex.split(command))
            if round_ >= WARMUP_ROUNDS:
                samples[name].append(result)

    load = os.getloadavg()
    print(f"{runs} runs each, alternating; load average {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}")
    print(f"{'program':<20}{'wall ms (q1-q3)':>22}{'CPU ms':>9}{'faults':>8}{'RSS MiB':>9}"
          f"{'wall/1st':>10}{'CPU/1st':>9}")
    first = None
    for name, _ in programs:
        rows = samples[name]
        low, wall, high = quartiles([r["wall"] * 1000 for r in rows])
        cpu = statistics.median(r["cpu"] * 1000 for r in rows)
        faults = statistics.median(r["faults"] for r in rows)
        rss = peak_memory_kib(shlex.split(dict(programs)[name])) / 1024
        first = first or (wall, cpu)
        print(f"{name:<20}{wall:>9.2f} ({low:5.2f}-{high:6.2f}){cpu:>9.2f}{faults:>8.0f}{rss:>9.1f}"
              f"{wall / first[0]:>10.1f}{cpu / max(first[1], 1e-9):>9.1f}")


if __name__ == "__main__":
    main()
