#!/usr/bin/env python3
"""Summary of a run of bench/run_benchmarks.sh: medians and ratios, as markdown tables.

Reads RESULTS/native.json (Google Benchmark JSON of besselk_bench), RESULTS/rounds/ (native and
JNI timings taken one after the other), RESULTS/jni_threads.json (JniBench with threads),
RESULTS/alloc.txt (besselk_alloc_check) and RESULTS/machine.txt.

    python3 bench/summarize.py --results build/bench/results
"""
import argparse
import json
import os
import re
import sys

SETS = ["band_0_2", "band_2_28", "band_28_200", "band_200_3e4", "band_200_3e4_rep", "mixed",
        "real", "zero"]
SET_LABELS = {
    "band_0_2": "\\|z\\| ≤ 2",
    "band_2_28": "2 < \\|z\\| ≤ 28",
    "band_28_200": "28 < \\|z\\| ≤ 200",
    "band_200_3e4": "200 < \\|z\\| ≤ 3e4",
    "band_200_3e4_rep": "200 < \\|z\\| ≤ 3e4, \\|Re z\\| ≤ 700",
    "mixed": "mixed (the 4 bands)",
    "real": "real axis, 1e-3 ≤ x ≤ 700",
    "zero": "z = 0 (input error)",
}
UNIT = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
PEERS = ["arb", "quantlib", "gsl", "boost"]
PEER_LABELS = {"arb": "Arb (53 bits certified)", "quantlib": "QuantLib", "gsl": "GSL",
               "boost": "Boost.Math"}


def load_native(path):
    """{run_name: {"median": entry, "cv": entry, "runs": [entries]}}"""
    with open(path) as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        name = b.get("run_name", b["name"])
        slot = runs.setdefault(name, {"runs": []})
        if b.get("run_type") == "aggregate":
            slot[b["aggregate_name"]] = b
        else:
            slot["runs"].append(b)
    for slot in runs.values():  # a single repetition has no aggregates
        if "median" not in slot and slot["runs"]:
            slot["median"] = slot["runs"][0]
    return data.get("context", {}), runs


def median(values):
    v = sorted(values)
    n = len(v)
    return v[n // 2] if n % 2 else 0.5 * (v[n // 2 - 1] + v[n // 2])


def ns_per_pair(slot):
    return slot["median"]["time_per_pair"] * 1e9


def fmt_ns(x):
    return "%.0f" % x if x >= 100 else "%.1f" % x


def fmt_ratio(x):
    return "%.0f×" % x if x >= 100 else ("%.1f×" % x if x >= 10 else "%.2f×" % x)


def cv_text(slot):
    cv = slot.get("cv")
    return " ±%.0f%%" % (100 * cv["time_per_pair"]) if cv and "time_per_pair" in cv else ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--results", required=True, help="directory with the run's results")
    args = parser.parse_args()
    r = args.results

    machine = {}
    if os.path.exists(os.path.join(r, "machine.txt")):
        for line in open(os.path.join(r, "machine.txt")):
            key, _, value = line.partition(":")
            machine[key.strip()] = value.strip()
    context, native = load_native(os.path.join(r, "native.json"))
    out = []
    out.append("Machine: %s, %s logical CPUs; load average (1/5/15 min) %s before, %s after%s." % (
        machine.get("model", "?"), machine.get("cpus", context.get("num_cpus", "?")),
        machine.get("load_before", "?"), machine.get("load_after", "?"),
        "; run with --priority" if machine.get("priority") == "1" else ""))
    reps = max((len(s["runs"]) for s in native.values()), default=1)
    out.append("")
    out.append("### Native K0+K1 per pair (median of %d repetitions; ratio = peer time / "
               "besselk time)" % reps)
    out.append("")
    peers = [p for p in PEERS if any(n.startswith(p + "/") for n in native)]
    header = "| point set | besselk ns/pair |" + "".join(
        " %s ns/pair | ratio |" % PEER_LABELS[p] for p in peers)
    out.append(header)
    out.append("|" + " --- |" * (2 + 2 * len(peers)))
    for s in SETS:
        own = native.get("besselk/" + s)
        if own is None:
            continue
        t = ns_per_pair(own)
        row = "| %s | %s%s |" % (SET_LABELS[s], fmt_ns(t), cv_text(own))
        for p in peers:
            other = native.get(p + "/" + s)
            if other is None:
                row += " – | – |"
                continue
            tp = ns_per_pair(other)
            bad = other["median"].get("disagree", 0.0)
            note = " (%.0f%% wrong)" % (100 * bad) if bad > 0.005 else ""
            row += " %s%s | %s |" % (fmt_ns(tp), note, fmt_ratio(tp / t))
        out.append(row)
    computed = native.get("besselk/band_200_3e4", {}).get("median", {}).get("computed")
    if computed is not None:
        out.append("")
        out.append("In the band 200 < |z| ≤ 3e4 only %.0f%% of the points have a representable "
                   "K0, K1; the rest under- or overflow and return early, so that band is also "
                   "timed with |Re z| ≤ 700." % (100 * computed))
    if any(native.get(p + "/mixed", {}).get("median", {}).get("disagree", 0) > 0.005
           for p in peers):
        out.append("\"wrong\": share of the points where the peer's K0 or K1 is not finite or "
                   "differs from besselk by more than 1e-8 (relative).")

    threads = sorted((s["median"]["threads"], s) for n, s in native.items()
                     if n.startswith("besselk_threads/mixed"))
    if threads:
        out.append("")
        out.append("### Native, several threads (mixed set; each thread sweeps the whole set)")
        out.append("")
        out.append("| threads | pairs/s, all threads (wall) | wall ns per pair, one thread's view | "
                   "CPU ns per pair | scaling |")
        out.append("| --- | --- | --- | --- | --- |")
        base = threads[0][1]["median"]["items_per_second"]
        for n, s in threads:
            m = s["median"]
            ips = m["items_per_second"]
            cpu = m["cpu_time"] * UNIT[m["time_unit"]] / m["set_size"]
            out.append("| %d | %.3g | %s | %s | %.2f× |" % (n, ips, fmt_ns(n * 1e9 / ips),
                                                           fmt_ns(cpu), ips / base))

    # JNI against native: per round, the native CPU time per pair and the JNI CPU time per call
    # measured one after the other; medians over the rounds.
    rounds = []
    k = 1
    while os.path.exists(os.path.join(r, "rounds", "jni_%d.json" % k)):
        _, nat = load_native(os.path.join(r, "rounds", "native_%d.json" % k))
        with open(os.path.join(r, "rounds", "jni_%d.json" % k)) as f:
            jn = json.load(f)
        rounds.append((nat, {e["set"]: e for e in jn["results"] if e["threads"] == 1}, jn))
        k += 1
    overhead = {}  # set -> (native ns, jni ns, median relative overhead)
    if rounds:
        jctx = rounds[0][2]["context"]
        out.append("")
        out.append("### JNI: BesselkJINI.besselk from Java against the native call (%s %s)" % (
            jctx["vm"], jctx["java_version"]))
        out.append("")
        out.append("CPU time on both sides (Google Benchmark's default; the thread's CPU time in "
                   "Java), so that other load on the machine does not count. %d rounds, each "
                   "timing the native loop and then the JNI loop (median of %d repetitions); "
                   "medians over the rounds." % (len(rounds),
                                                 rounds[0][2]["results"][0]["repetitions"]))
        out.append("")
        out.append("| point set | native ns/pair | JNI ns/call | JNI − native | overhead |")
        out.append("| --- | --- | --- | --- | --- |")
        for s in SETS:
            pairs = [(ns_per_pair(nat["besselk/" + s]), jn[s]["cpu_ns_per_call_median"])
                     for nat, jn, _ in rounds if "besselk/" + s in nat and s in jn]
            if not pairs:
                continue
            t = median([p[0] for p in pairs])
            j = median([p[1] for p in pairs])
            d = median([p[1] - p[0] for p in pairs])
            rel = median([(p[1] - p[0]) / p[0] for p in pairs])
            overhead[s] = (t, j, rel)
            out.append("| %s | %s | %s | %+.0f ns | %+.0f%% |" % (
                SET_LABELS[s], fmt_ns(t), fmt_ns(j), d, 100 * rel))

    jni = None
    jni_path = os.path.join(r, "jni_threads.json")
    if os.path.exists(jni_path):
        with open(jni_path) as f:
            jni = json.load(f)
        single = {e["set"]: e for e in jni["results"] if e["threads"] == 1}
        multi = [e for e in jni["results"] if e["threads"] > 1]
        if multi:
            out.append("")
            out.append("### JNI from several threads (each thread sweeps the whole set; "
                       "single- and multi-threaded repetitions alternate; medians of %d)" %
                       multi[0]["repetitions"])
            out.append("")
            out.append("| point set | threads | calls/s, all threads (wall) | wall ns per call, "
                       "one thread's view | CPU ns per call | scaling vs 1 thread |")
            out.append("| --- | --- | --- | --- | --- | --- |")
            for e in multi:
                one = single[e["set"]]
                out.append("| %s | 1 | %.3g | %s | %s | 1 |" % (
                    SET_LABELS[e["set"]], one["calls_per_second_median"],
                    fmt_ns(one["wall_ns_per_call_median"]), fmt_ns(one["cpu_ns_per_call_median"])))
                out.append("| %s | %d | %.3g | %s | %s | %.2f× |" % (
                    SET_LABELS[e["set"]], e["threads"], e["calls_per_second_median"],
                    fmt_ns(e["wall_ns_per_call_median"]), fmt_ns(e["cpu_ns_per_call_median"]),
                    e["calls_per_second_median"] / one["calls_per_second_median"]))
            out.append("")
            out.append("(%d processors available to the JVM; the wall-time scaling can reach "
                       "at most the number of cores that are free while it runs; an unchanged "
                       "CPU time per call means that the threads do not slow each other.)" %
                       jni["context"]["available_processors"])

    alloc_path = os.path.join(r, "alloc.txt")
    if os.path.exists(alloc_path):
        text = open(alloc_path).read()
        m = re.search(r"further sweeps: (\d+) calls, (\d+) operator new, (\d+) malloc", text)
        f = re.search(r"first sweep: (\d+) calls, (\d+) operator new, (\d+) malloc", text)
        if m and f:
            out.append("")
            out.append("### Heap allocations (besselk_alloc_check)")
            out.append("")
            out.append("First sweep: %s calls, %s operator new, %s malloc-family; further sweeps: "
                       "%s calls, %s operator new, %s malloc-family." % (
                           f.group(1), f.group(2), f.group(3), m.group(1), m.group(2),
                           m.group(3)))

    # The goals, checked against this run.
    goals = []
    mixed = native.get("besselk/mixed")
    if mixed and "arb/mixed" in native:
        ratio = ns_per_pair(native["arb/mixed"]) / ns_per_pair(mixed)
        goals.append(("at least 300× faster than Arb (53 bits) on the mixed set",
                      "%s" % fmt_ratio(ratio), ratio >= 300))
    if "besselk/real" in native and "gsl/real" in native:
        ratio = ns_per_pair(native["besselk/real"]) / ns_per_pair(native["gsl/real"])
        goals.append(("within 2× of GSL on the real axis",
                      "besselk takes %.2f× GSL's time" % ratio, ratio <= 2))
    if "mixed" in overhead:
        rel = overhead["mixed"][2]
        goals.append(("JNI overhead at most 15% of the native time (mixed, CPU time)",
                      "%+.1f%%" % (100 * rel), rel <= 0.15))
    if jni:
        single = {e["set"]: e for e in jni["results"] if e["threads"] == 1}
        for e in jni["results"]:
            if e["threads"] > 1 and e["set"] in single:
                sc = e["calls_per_second_median"] / single[e["set"]]["calls_per_second_median"]
                goals.append(("%d threads at least 7× one thread (JNI, %s)" % (e["threads"],
                                                                                e["set"]),
                              "%.2f× on %d processors" % (sc,
                                                          jni["context"]["available_processors"]),
                              sc >= 7))
    if os.path.exists(alloc_path):
        m = re.search(r"further sweeps: (\d+) calls, (\d+) operator new, (\d+) malloc",
                      open(alloc_path).read())
        if m:
            n = int(m.group(2)) + int(m.group(3))
            goals.append(("no heap allocation per call", "%d in %s calls" % (n, m.group(1)),
                          n == 0))
    if goals:
        out.append("")
        out.append("### Goals")
        out.append("")
        out.append("| goal | measured | met |")
        out.append("| --- | --- | --- |")
        for g, value, ok in goals:
            out.append("| %s | %s | %s |" % (g, value, "yes" if ok else "**no**"))
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
