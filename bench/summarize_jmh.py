#!/usr/bin/env python3
"""Summarises bench/run_jmh.sh's results: the Java API against the native C interface, per point.

Usage: summarize_jmh.py RESULTS_DIR   (prints a Markdown table)

Native (c_api_bench, Google Benchmark JSON): the median over the repetitions of items_per_second;
per point on 1 thread 1e9 / rate, on 8 threads 8e9 / rate (one thread's view). Java (JMH JSON,
average time per point per thread, and gc.alloc.rate.norm in bytes per point): the score. The
overhead of a call is the Java time less the native time of the same C calls on the same points;
the 8-thread scaling is the throughput of 8 threads over that of 1 (8 t1 / t8).
"""
import json
import os
import sys

PAIRS = [
    # label, native benchmark, JMH method, calls per point, kind
    ("one-value K0 + K1 (two calls per point)", "value_k0_k1", "valueK0K1", 2, "value"),
    ("one-value call, fixed cost (z = 2e9, status 4)", "value_too_large", "valueTooLarge", 1, "value"),
    ("sequence K0, K1 (count 2) per point", "sequence_k_2", "sequenceK2", 1, "array"),
    ("sequence call, fixed cost (z = 2e9)", "sequence_too_large", "sequenceTooLarge", 1, "array"),
    ("batch K0 and K1, per point", "k0_k1", "batchK0K1", 1, "batch"),
    ("batch of one function (K0), per point", "batch_k", "batchK", 1, "batch"),
]
RUNS = [("jdk17-jni", "JDK 17, JNI"), ("jdk25-ffm", "JDK 25, FFM"), ("jdk25-jni", "JDK 25, JNI")]


def native_times(path):
    with open(path) as f:
        data = json.load(f)
    times = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"]  # capi/NAME/real_time/threads:T
        parts = name.split("/")
        threads = int(parts[-1].split(":")[1])
        times[(parts[1], threads)] = threads * 1e9 / b["items_per_second"]
    return times


def jmh_results(path):
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data:
        method = b["benchmark"].rsplit(".", 1)[1]
        alloc = b["secondaryMetrics"].get("gc.alloc.rate.norm", {}).get("score")
        out[method] = (b["primaryMetric"]["score"], b["primaryMetric"]["scoreError"], alloc)
    return out


def main():
    results = sys.argv[1]
    native = native_times(os.path.join(results, "native.json"))
    java = {}
    for run, _ in RUNS:
        for threads in (1, 8):
            path = os.path.join(results, f"{run}-t{threads}.json")
            if os.path.exists(path):
                java[(run, threads)] = jmh_results(path)
    with open(os.path.join(results, "machine.txt")) as f:
        print("Machine: " + "; ".join(line.strip() for line in f))
    print()
    header = "| measure | threads | native C++ ns | " + " | ".join(
        f"{title} ns (overhead; B/op)" for _, title in RUNS) + " |"
    print(header)
    print("|" + " --- |" * (3 + len(RUNS)))
    for label, nat, method, calls, kind in PAIRS:
        for threads in (1, 8):
            n = native.get((nat, threads))
            cells = []
            for run, _ in RUNS:
                r = java.get((run, threads), {}).get(method)
                if r is None or n is None:
                    cells.append("–")
                    continue
                score, error, alloc = r
                if kind == "batch":
                    extra = f"{100.0 * (score - n) / n:+.1f} %"
                else:
                    extra = f"{(score - n) / calls:+.1f} ns per call"
                b = "–" if alloc is None else f"{alloc:.3g}"
                cells.append(f"{score:.1f} ± {error:.1f} ({extra}; {b})")
            print(f"| {label} | {threads} | {n:.1f} | " + " | ".join(cells) + " |" if n is not None
                  else f"| {label} | {threads} | – | " + " | ".join(cells) + " |")
    print()
    print("| 8-thread scaling (throughput of 8 / of 1) | native | "
          + " | ".join(title for _, title in RUNS) + " |")
    print("| --- |" + " --- |" * (1 + len(RUNS)))
    for label, nat, method, _, _ in PAIRS:
        cells = []
        n1, n8 = native.get((nat, 1)), native.get((nat, 8))
        native_cell = f"{8 * n1 / n8:.2f}×" if n1 and n8 else "–"
        for run, _ in RUNS:
            a = java.get((run, 1), {}).get(method)
            b = java.get((run, 8), {}).get(method)
            cells.append(f"{8 * a[0] / b[0]:.2f}×" if a and b else "–")
        print(f"| {label} | {native_cell} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
