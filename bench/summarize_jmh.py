#!/usr/bin/env python3
"""Summarises bench/run_jmh.sh's results: the Java API against the native C interface, per point.

Usage: summarize_jmh.py RESULTS_DIR   (prints a Markdown table)

Native (c_api_bench, Google Benchmark JSON, run right before and right after each JMH run; the
mean of the two): items_per_second; per point on 1 thread 1e9 / rate, on 8 threads 8e9 / rate
(one thread's view). Java (JMH JSON,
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
RUNS = [("jdk17-jni", "JDK 17, JNI"), ("jdk25-ffm", "JDK 25, FFM"), ("jdk25-jni", "JDK 25, JNI"),
        ("jdk17-wasm", "JDK 17, JVM engine"), ("jdk25-wasm", "JDK 25, JVM engine")]


def native_times(path):
    with open(path) as f:
        data = json.load(f)
    times = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        parts = b["run_name"].split("/")  # capi/NAME/real_time/threads:T
        threads = int(parts[-1].split(":")[1])
        times[(parts[1], threads)] = threads * 1e9 / b["items_per_second"]
    return times


def native_around(results, name):
    """The mean of the native figures measured right before and right after a JMH run."""
    before = native_times(os.path.join(results, f"native-{name}-before.json"))
    after = native_times(os.path.join(results, f"native-{name}-after.json"))
    return {key: (before[key] + after[key]) / 2 for key in before if key in after}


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
    java = {}
    natives = {}  # per JMH run: the native figures around it
    for run, _ in RUNS:
        for threads in (1, 8):
            path = os.path.join(results, f"{run}-t{threads}.json")
            if os.path.exists(path):
                java[(run, threads)] = jmh_results(path)
                natives[(run, threads)] = native_around(results, f"{run}-t{threads}")
    # The native column: the mean over all runs' figures.
    native = {}
    for key in {k for n in natives.values() for k in n}:
        values = [n[key] for n in natives.values() if key in n]
        native[key] = sum(values) / len(values)
    with open(os.path.join(results, "machine.txt")) as f:
        print("Machine: " + "; ".join(line.strip() for line in f))
    print()
    print("Native: c_api_bench right before and after each JMH run; each overhead compares with the")
    print("figures around its own run, the native column shows their mean over the runs.")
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
                n_run = natives.get((run, threads), {}).get((nat, threads))
                if r is None or n_run is None:
                    cells.append("–")
                    continue
                score, error, alloc = r
                n = n_run
                if run.endswith("wasm"):
                    extra = f"{score / n:.2f}× native"
                elif kind == "batch":
                    extra = f"{100.0 * (score - n) / n:+.1f} %"
                else:
                    extra = f"{(score - n) / calls:+.1f} ns per call"
                b = "–" if alloc is None else f"{alloc:.3g}"
                cells.append(f"{score:.1f} ± {error:.1f} ({extra}; {b})")
            n = native.get((nat, threads))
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

    first_values(results)
    goals(natives, java)


def first_values(results):
    """FirstValueBenchmark: the first value in a new JVM, per engine (mean of the forks)."""
    rows = []
    for run, title in [("jdk17-jni", "JDK 17, JNI"), ("jdk25-ffm", "JDK 25, FFM"),
                       ("jdk17-wasm", "JDK 17, JVM engine"), ("jdk25-wasm", "JDK 25, JVM engine")]:
        path = os.path.join(results, f"first-{run}.json")
        if os.path.exists(path):
            with open(path) as f:
                b = json.load(f)[0]["primaryMetric"]
            rows.append(f"| {title} | {b['score']:.0f} ± {b['scoreError']:.0f} |")
    if rows:
        print()
        print("| first value in a new JVM | ms |")
        print("| --- | --- |")
        print("\n".join(rows))


def goals(natives, java):
    """The goals of the Java API's speed, each with what this run measured."""
    def java_score(run, method, threads=1):
        r = java.get((run, threads), {}).get(method)
        return None if r is None else r[0]

    def alloc(run, method, threads=1):
        r = java.get((run, threads), {}).get(method)
        return None if r is None else r[2]

    rows = []

    def native_for(run, nat, threads=1):
        return natives.get((run, threads), {}).get((nat, threads))

    def within(label, run, method, nat, limit=5.0):
        j, n = java_score(run, method), native_for(run, nat)
        if j is None or n is None:
            return
        d = 100.0 * (j - n) / n
        rows.append((label, f"{d:+.1f} % ({j:.1f} against {n:.1f} ns)", d <= limit))

    native_runs = [(run, title) for run, title in RUNS if not run.endswith("wasm")]
    engine_runs = [(run, title) for run, title in RUNS if run.endswith("wasm")]
    for run, title in native_runs:
        within(f"batch K0+K1 within 5 % of native ({title})", run, "batchK0K1", "k0_k1")
        within(f"batch of one function within 5 % of native ({title})", run, "batchK", "batch_k")
    for run, title in engine_runs:
        j, n = java_score(run, "batchK0K1"), native_for(run, "k0_k1")
        if j is not None and n is not None:
            rows.append((f"batch K0+K1 within 2.5× of the native C loop ({title})",
                         f"{j / n:.2f}× ({j:.1f} against {n:.1f} ns)", j / n <= 2.5))
        worst = max((alloc(run, m, t) or 0.0) for m in ("batchK0K1", "batchK") for t in (1, 8))
        rows.append((f"0 B/op on the batch path ({title}, -prof gc)", f"at most {worst:.3g} B/op",
                     worst < 0.05))
    within("FFM sequence per point within 5 % of native (JDK 25)", "jdk25-ffm", "sequenceK2", "sequence_k_2")
    within("FFM one-value per point within 5 % of native (JDK 25)", "jdk25-ffm", "valueK0K1", "value_k0_k1")
    for run, title, limit in [("jdk25-ffm", "FFM", 30.0), ("jdk17-jni", "JNI, JDK 17", 60.0),
                              ("jdk25-jni", "JNI, JDK 25", 60.0)]:
        j, n = java_score(run, "valueTooLarge"), native_for(run, "value_too_large")
        if j is not None and n is not None:
            rows.append((f"one-value overhead below {limit:.0f} ns ({title}), fixed cost",
                         f"{j - n:.1f} ns ({j:.1f} against {n:.1f})", j - n < limit))
        j, n = java_score(run, "valueK0K1"), native_for(run, "value_k0_k1")
        if j is not None and n is not None:
            o = (j - n) / 2
            rows.append((f"one-value overhead below {limit:.0f} ns ({title}), mixed set",
                         f"{o:.1f} ns per call", o < limit))
    for run, title in native_runs:
        worst = max((alloc(run, m, t) or 0.0) for m in ("sequenceK2", "sequenceTooLarge", "batchK0K1", "batchK")
                    for t in (1, 8))
        # JMH's own bookkeeping shows as about 0.001 to 0.01 B per operation at these rates.
        rows.append((f"0 B/op on the array paths ({title}, -prof gc)", f"at most {worst:.3g} B/op",
                     worst < 0.05))
    for run, title in RUNS:
        for method in ("batchK0K1", "batchK"):
            a, b = java_score(run, method, 1), java_score(run, method, 8)
            if a and b:
                rows.append((f"8 threads at least 7× one thread ({title}, {method})", f"{8 * a / b:.2f}×",
                             8 * a / b >= 7.0))
    print()
    print("| goal | measured | met |")
    print("| --- | --- | --- |")
    for label, measured, met in rows:
        print(f"| {label} | {measured} | {'yes' if met else '**no**'} |")


if __name__ == "__main__":
    main()
