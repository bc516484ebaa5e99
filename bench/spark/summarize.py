#!/usr/bin/env python3
"""Tables of the Spark benchmarks from JMH's JSON results (run_spark_benchmark.sh).

Points per second = points / single-shot time, the median of JMH's measured iterations (on a
shared machine the mean is pulled by the slowest ones), with the range of the iterations as a
share of the median. Per-point
costs: time / points in ns; the overhead of Spark is a method's time in local[1] minus the
plain loop's time on 1 thread, per point, and the overhead of the evaluation step alone is that
less the time of the same job without evaluation (Spark's source of points and reduction).
Usage: summarize.py RESULTS.json
"""
import json
import math
import statistics
import sys


def main():
    with open(sys.argv[1]) as f:
        runs = json.load(f)
    times = {}  # (what, cores or threads, points) -> (ms, error ms)
    for run in runs:
        name = run["benchmark"].rsplit(".", 2)[-2]
        params = run["params"]
        points = int(params["points"])
        metric = run["primaryMetric"]
        if name == "SparkThroughputBench":
            key = (params["method"], int(params["cores"]), points)
        else:
            key = ("loop", int(params["threads"]), points)
        shots = sorted(x for fork in metric["rawData"] for x in fork)
        median = statistics.median(shots)
        times[key] = (median, (shots[-1] - shots[0]) / 2)

    labels = {"udf": "Spark local[{n}], UDF (a call per row)",
              "batch": "Spark local[{n}], mapPartitions (chunks of 1024)",
              "none": "Spark local[{n}], no evaluation (source and reduction)",
              "loop": "plain Java loop, {n} thread(s)"}
    sizes = sorted({k[2] for k in times})
    print("| job | " + " | ".join(f"{power(p)} points: points/s" for p in sizes) + " |")
    print("| --- | " + " | ".join("---" for _ in sizes) + " |")
    for what in ("loop", "batch", "udf", "none"):
        for n in sorted({k[1] for k in times if k[0] == what}):
            cells = []
            for p in sizes:
                if (what, n, p) in times:
                    ms, err = times[(what, n, p)]
                    spread = "" if err == 0 else f" (±{100 * err / ms:.0f} %)"
                    cells.append(f"{p / (ms / 1000):.3g}{spread}")
                else:
                    cells.append("–")
            print(f"| {labels[what].format(n=n)} | " + " | ".join(cells) + " |")
    print()
    print("| per point, 1 core | " + " | ".join(f"{power(p)} points" for p in sizes) + " |")
    print("| --- | " + " | ".join("---" for _ in sizes) + " |")
    rows = [("plain loop, ns per point", lambda p: per_point(times, "loop", p)),
            ("mapPartitions, ns per point", lambda p: per_point(times, "batch", p)),
            ("UDF, ns per point", lambda p: per_point(times, "udf", p)),
            ("Spark without evaluation, ns per point", lambda p: per_point(times, "none", p)),
            ("overhead of mapPartitions over the loop, ns per point",
             lambda p: difference(times, "batch", p)),
            ("overhead of the UDF over the loop, ns per point",
             lambda p: difference(times, "udf", p)),
            ("mapPartitions less Spark without evaluation, less the loop, ns per point",
             lambda p: evaluation_overhead(times, "batch", p)),
            ("UDF less Spark without evaluation, less the loop, ns per point",
             lambda p: evaluation_overhead(times, "udf", p))]
    for label, value in rows:
        print(f"| {label} | " + " | ".join(format_ns(value(p)) for p in sizes) + " |")


def power(points):
    exponent = round(math.log10(points))
    return f"10^{exponent}" if 10 ** exponent == points else str(points)


def per_point(times, what, points):
    entry = times.get((what, 1, points))
    return None if entry is None else entry[0] * 1e6 / points


def difference(times, what, points):
    spark = per_point(times, what, points)
    loop = per_point(times, "loop", points)
    return None if spark is None or loop is None else spark - loop


def evaluation_overhead(times, what, points):
    """The cost of a method's evaluation step in Spark beyond the loop's evaluation."""
    total = difference(times, what, points)
    source = per_point(times, "none", points)
    return None if total is None or source is None else total - source


def format_ns(value):
    return "–" if value is None else f"{value:.0f}"


if __name__ == "__main__":
    main()
