#!/usr/bin/env python3
"""Accuracy report of the library's functions against mpmath.

Evaluates K0/K1, I, J, Y, H(1), H(2) (orders 0 and 1), Ai and Bi through bessel-eval (stdin mode,
one process per function) on a grid over the complex plane, |z| log-spaced from 1e-3 to 1e4 and
arg z over (-pi, pi), and compares every value with mpmath at 40 digits. Writes

  docs/accuracy.md          per-region maxima and medians of |computed - exact| / |exact|
  docs/accuracy_k0_k1.png   log10 of that error for K0, K1 over the (log10|z|, arg z) plane
  docs/accuracy_all.png     the same for every function

Points whose exact value lies outside [1e-300, 1e300] are excluded (grey in the pictures) and
counted, as are points where the library returns an error status or a zero set by its underflow
test while the exact value is representable. It is a developer tool, not a test: it needs
mpmath, and matplotlib for the pictures (installed with apt-get when missing and run as root;
the pictures are drawn by tools/accuracy_report/plot.py, with Debian's python3 if this one has no
matplotlib). The exact values are cached (build/accuracy_report_cache/), so a second run with
the same grid only re-runs bessel-eval.

    python3 tools/accuracy_report.py [--bessel-eval PATH] [--radii-per-decade N] [--angles N]

The exact values: mpmath's besselk, besseli, besselj, bessely, airyai, airybi; H(1) and H(2)
through K where that holds on the principal branches (H1_n(z) = (2/pi) i^(-n-1) K_n(-iz) for
-pi/2 < arg z <= pi, H2_n(z) = (2/pi) i^(n+1) K_n(iz) for -pi < arg z <= pi/2), mpmath's hankel1
and hankel2 elsewhere (there the wanted function is the dominant one). Each value is computed at
40 and at 30 digits; where the two differ by more than 1e-24 (relative) or the value is 0, it is
recomputed at 60 and 80 digits, and a point where those disagree too is excluded as uncertain.
"""
import argparse
import math
import multiprocessing
import os
import pickle
import platform
import shutil
import statistics
import subprocess
import sys
import time
import json

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLOT_HELPER = os.path.join(REPO, "tools", "accuracy_report", "plot.py")

# name: (bessel-eval arguments, member labels, orders of the members)
CASES = {
    "k": (["k", "--count", "2"], ["K0", "K1"], [0, 1]),
    "i": (["i", "--count", "2"], ["I0", "I1"], [0, 1]),
    "j": (["j", "--count", "2"], ["J0", "J1"], [0, 1]),
    "y": (["y", "--count", "2"], ["Y0", "Y1"], [0, 1]),
    "h1": (["h1", "--count", "2"], ["H1_0", "H1_1"], [0, 1]),
    "h2": (["h2", "--count", "2"], ["H2_0", "H2_1"], [0, 1]),
    "ai": (["ai"], ["Ai"], [None]),
    "bi": (["bi"], ["Bi"], [None]),
}
LABELS = {"K0": "K₀", "K1": "K₁", "I0": "I₀", "I1": "I₁", "J0": "J₀", "J1": "J₁", "Y0": "Y₀",
          "Y1": "Y₁", "H1_0": "H⁽¹⁾₀", "H1_1": "H⁽¹⁾₁", "H2_0": "H⁽²⁾₀", "H2_1": "H⁽²⁾₁",
          "Ai": "Ai", "Bi": "Bi"}

BANDS = [(0.0, 2.0, "\\|z\\| ≤ 2"), (2.0, 28.0, "2 < \\|z\\| ≤ 28"),
         (28.0, 200.0, "28 < \\|z\\| ≤ 200"), (200.0, math.inf, "200 < \\|z\\| ≤ 1e4")]
HALVES = [("right", "Re z ≥ 0"), ("left", "Re z < 0")]

# Categories of a (point, member).
OK, OUT_OF_RANGE, FAILED, UNDERFLOW_ZERO, UNCERTAIN = range(5)
LOWER, UPPER = 1e-300, 1e300
EPSILON = 2.0 ** -52
DIGITS, CHECK_DIGITS = 40, 30


# ----------------------------------------------------------------------------------------------
# Exact values (run in worker processes).

def _exact_members(case, re, im, dps):
    import mpmath as mp
    with mp.workdps(dps):
        z = mp.mpc(re, im)
        j = mp.mpc(0, 1)
        if case == "k":
            return [mp.besselk(n, z) for n in (0, 1)]
        if case == "i":
            return [mp.besseli(n, z) for n in (0, 1)]
        if case == "j":
            return [mp.besselj(n, z) for n in (0, 1)]
        if case == "y":
            return [mp.bessely(n, z) for n in (0, 1)]
        if case in ("h1", "h2"):
            theta = math.atan2(im, re)  # of the double z: the branch test needs no more
            out = []
            for n in (0, 1):
                if case == "h1":
                    if -math.pi / 2 < theta <= math.pi:
                        out.append(2 / mp.pi * j ** (-n - 1) * mp.besselk(n, -j * z))
                    else:
                        out.append(mp.hankel1(n, z))
                else:
                    if -math.pi < theta <= math.pi / 2:
                        out.append(2 / mp.pi * j ** (n + 1) * mp.besselk(n, j * z))
                    else:
                        out.append(mp.hankel2(n, z))
            return out
        if case == "ai":
            return [mp.airyai(z)]
        if case == "bi":
            return [mp.airybi(z)]
    raise ValueError(case)


def _close(a, b, tolerance):
    import mpmath as mp
    with mp.workdps(100):
        return a != 0 and abs(a - b) <= tolerance * abs(a)


def exact_point(task):
    """(index, re, im, cases) -> (index, {case: [(value, reliable), ...]})"""
    index, re, im, cases = task
    result = {}
    for case in cases:
        a = _exact_members(case, re, im, DIGITS)
        b = _exact_members(case, re, im, CHECK_DIGITS)
        values = [(x, _close(x, y, 1e-24)) for x, y in zip(a, b)]
        if not all(ok for _, ok in values):
            c = _exact_members(case, re, im, 60)
            d = _exact_members(case, re, im, 80)
            values = [(x, True) if ok else (dd, _close(dd, cc, 1e-45))
                      for (x, ok), cc, dd in zip(values, c, d)]
        result[case] = [(complex_strings(v), ok) for v, ok in values]
    return index, result


def complex_strings(v):
    import mpmath as mp
    return (mp.nstr(v.real, 45, min_fixed=1, max_fixed=0),
            mp.nstr(v.imag, 45, min_fixed=1, max_fixed=0))


# ----------------------------------------------------------------------------------------------

def find_bessel_eval(path):
    candidates = [path] if path else [
        os.path.join(REPO, "build", "tools", "bessel_eval", "bessel-eval")]
    for c in candidates:
        if c and os.path.isfile(c) and os.access(c, os.X_OK):
            return os.path.abspath(c)
    sys.exit("accuracy_report: bessel-eval not found (%s); build it (cmake --workflow --preset "
             "test) or give --bessel-eval PATH" % ", ".join(c for c in candidates if c))


def grid(radii_per_decade, angles):
    decades = 7  # 1e-3 .. 1e4
    radii = [10.0 ** (-3 + k / radii_per_decade) for k in range(decades * radii_per_decade + 1)]
    thetas = [-math.pi + (k + 0.5) * 2 * math.pi / angles for k in range(angles)]
    points = []
    for r in radii:
        for t in thetas:
            points.append((r * math.cos(t), r * math.sin(t)))
    return radii, thetas, points


def run_bessel_eval(binary, args, points):
    text = "".join("%r %r\n" % p for p in points)
    proc = subprocess.run([binary] + args, input=text, capture_output=True, text=True)
    if proc.returncode != 0:
        sys.exit("accuracy_report: %s %s failed (%d): %s" % (binary, " ".join(args),
                                                             proc.returncode, proc.stderr))
    lines = proc.stdout.splitlines()
    if len(lines) != len(points):
        sys.exit("accuracy_report: bessel-eval printed %d lines for %d points" % (len(lines),
                                                                                 len(points)))
    out = []
    for line in lines:
        f = line.split()
        status, underflow = int(f[0]), int(f[1])
        values = [complex(float(f[k]), float(f[k + 1])) for k in range(2, len(f), 2)]
        out.append((status, underflow, values))
    return out


def load_exact(points, cases, cache_path, jobs):
    cache = {}
    if cache_path and os.path.exists(cache_path):
        with open(cache_path, "rb") as f:
            cache = pickle.load(f)
        if cache.get("points") != points:
            cache = {}
    values = cache.get("values", {})
    timing = cache.get("timing", {})
    todo = [c for c in cases if c not in values]
    if todo:
        t0 = time.time()
        per_case = {c: [None] * len(points) for c in todo}
        # Interleave the points so that slow regions are spread over the workers.
        order = sorted(range(len(points)), key=lambda k: (k * 7919) % len(points))
        tasks = [(k, points[k][0], points[k][1], todo) for k in order]
        done = 0
        with multiprocessing.Pool(jobs) as pool:
            for index, result in pool.imap_unordered(exact_point, tasks, chunksize=8):
                for c in todo:
                    per_case[c][index] = result[c]
                done += 1
                if done % max(1, len(points) // 20) == 0:
                    print("  mpmath: %d/%d points (%.0f s)" % (done, len(points),
                                                               time.time() - t0), flush=True)
        values.update(per_case)
        timing[",".join(todo)] = (time.time() - t0, jobs)
        print("  mpmath: %s in %.0f s with %d processes" % (", ".join(todo), time.time() - t0,
                                                           jobs), flush=True)
        if cache_path:
            os.makedirs(os.path.dirname(cache_path), exist_ok=True)
            with open(cache_path, "wb") as f:
                pickle.dump({"points": points, "values": values, "timing": timing}, f)
    return values, timing


def classify(status, underflow, computed, exact, reliable):
    """(category, relative error or None) of one member."""
    import mpmath as mp
    if not reliable:
        return UNCERTAIN, None
    size = abs(exact)
    if not (LOWER <= size <= UPPER):
        return OUT_OF_RANGE, None
    if status not in (0, 3) or not (math.isfinite(computed.real) and math.isfinite(computed.imag)):
        return FAILED, None
    if computed == 0 and underflow > 0:
        return UNDERFLOW_ZERO, None
    with mp.workdps(DIGITS):
        err = abs(mp.mpc(computed.real, computed.imag) - exact) / size
    return OK, float(err)


def condition_scale(label, r):
    """Size of |z f'(z)/f(z)| away from zeros: about |z| (Bessel), |z|^1.5 (Airy)."""
    return 1.0 + (r ** 1.5 if label in ("Ai", "Bi") else r)


def fmt_err(x):
    if x is None:
        return "–"
    if x == 0:
        return "0"
    return "%.1e" % x


def band_of(r):
    for k, (lo, hi, _) in enumerate(BANDS):
        if lo < r <= hi or (k == 0 and r <= hi):
            return k
    return len(BANDS) - 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bessel-eval", help="path of bessel-eval (default build/tools/...)")
    parser.add_argument("--radii-per-decade", type=int, default=20)
    parser.add_argument("--angles", type=int, default=120, help="values of arg z")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="mpmath processes")
    parser.add_argument("--functions", default=",".join(CASES),
                        help="comma-separated subset of " + ",".join(CASES))
    parser.add_argument("--out-dir", default=os.path.join(REPO, "docs"))
    parser.add_argument("--cache-dir", default=os.path.join(REPO, "build",
                                                            "accuracy_report_cache"),
                        help="where the exact values are kept ('' for none)")
    parser.add_argument("--no-plot", action="store_true", help="only the table")
    args = parser.parse_args()

    try:
        import mpmath  # noqa: F401
    except ImportError:
        sys.exit("accuracy_report: needs mpmath (Debian python3-mpmath, or pip install mpmath)")
    import mpmath as mp

    cases = [c.strip() for c in args.functions.split(",") if c.strip()]
    for c in cases:
        if c not in CASES:
            sys.exit("accuracy_report: unknown function %r (known: %s)" % (c, ", ".join(CASES)))
    binary = find_bessel_eval(args.bessel_eval)
    radii, thetas, points = grid(args.radii_per_decade, args.angles)
    print("accuracy_report: %d points (%d radii x %d angles), functions %s, bessel-eval %s" % (
        len(points), len(radii), len(thetas), ",".join(cases), binary), flush=True)

    t_start = time.time()
    cache_path = (os.path.join(args.cache_dir, "exact-%dx%d.pickle" % (args.radii_per_decade,
                                                                     args.angles))
                  if args.cache_dir else None)
    exact, timing = load_exact(points, cases, cache_path, args.jobs)
    t_exact = time.time() - t_start
    exact_text = "; ".join("%.0f s with %d processes for %s" % (t, j, c)
                           for c, (t, j) in timing.items())
    if t_exact < 5:
        exact_text += " (taken from the cache in this run)"

    # Library values, then the error of every (point, member).
    members = []  # (case, label)
    data = {}     # label -> list of (category, err)
    for case in cases:
        eval_args, labels, _ = CASES[case]
        library = run_bessel_eval(binary, eval_args, points)
        for m, label in enumerate(labels):
            members.append((case, label))
            rows = []
            for k in range(len(points)):
                status, underflow, values = library[k]
                (re_s, im_s), reliable = exact[case][k][m]
                with mp.workdps(DIGITS + 5):
                    e = mp.mpc(mp.mpf(re_s), mp.mpf(im_s))
                rows.append(classify(status, underflow, values[m], e, reliable)
                            + ((status, abs(e)),))
            data[label] = rows
    t_total = time.time() - t_start

    write_markdown(args, binary, radii, thetas, points, members, data, exact_text, t_total)
    if not args.no_plot:
        write_plots(args, radii, thetas, members, data)
    return 0


def region_stats(points, rows, select):
    errs = [rows[k][1] for k in range(len(points)) if select(k) and rows[k][0] == OK]
    cats = [rows[k][0] for k in range(len(points)) if select(k)]
    if errs:
        return max(errs), statistics.median(errs), len(errs), cats
    return None, None, 0, cats


def git_describe():
    try:
        head = subprocess.run(["git", "-C", REPO, "rev-parse", "--short", "HEAD"],
                              capture_output=True, text=True).stdout.strip()
        dirty = subprocess.run(["git", "-C", REPO, "status", "--porcelain", "--untracked-files=no",
                                "--", "bessel", "machine", "jni", "tools/bessel_eval"],
                               capture_output=True, text=True).stdout.strip()
        return head + (" (with uncommitted changes to the library)" if dirty else "")
    except OSError:
        return "?"


def mpmath_version():
    import mpmath
    return mpmath.__version__


def cpu_model():
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "?"


def write_markdown(args, binary, radii, thetas, points, members, data, exact_text, t_total):
    os.makedirs(args.out_dir, exist_ok=True)
    rs = [math.hypot(*p) for p in points]
    band = [band_of(r) for r in rs]
    right = [p[0] >= 0 for p in points]
    out = []
    out.append("# Accuracy of the library against mpmath")
    out.append("")
    out.append("Generated by `python3 tools/accuracy_report.py` (%s) on %s; library at commit %s." % (
        time.strftime("%Y-%m-%d"), cpu_model(), git_describe()))
    out.append("")
    out.append("Grid: %d points, |z| = 10^(−3 + k/%d) for k = 0 … %d (1e-3 to 1e4), %d values of "
               "arg z, uniformly spaced cell centres in (−π, π); every function through "
               "`bessel-eval` (unscaled, orders 0 and 1 as one sequence of 2 members), compared "
               "with mpmath %s at %d digits. Error: |computed − exact| / |exact| of each complex "
               "value (normwise relative). The exact values took %s; the whole run %.0f s." % (
                   len(points), args.radii_per_decade, len(radii) - 1, len(thetas),
                   mpmath_version(), DIGITS, exact_text, t_total))
    out.append("")
    out.append("Not in the statistics, counted in the columns: *out of range* — exact |value| "
               "outside [1e-300, 1e300] (grey in the pictures); *failed* — an error status "
               "(not 0 or 3) or a non-finite value where the exact value is representable (red); "
               "*underflow 0* — a value set to 0 by the library's underflow test while the exact "
               "value is still above 1e-300 (orange); *uncertain* — mpmath's values at different "
               "precisions disagree (black).")
    out.append("")
    out.append("## Summary")
    out.append("")
    out.append("| function | median | max | at z | max, Re z ≥ 0 | max, Re z < 0 | max / (ε κ) | "
               "points | out of range | failed | underflow 0 | uncertain |")
    out.append("| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |")
    for case, label in members:
        rows = data[label]
        mx, med, n, cats = region_stats(points, rows, lambda k: True)
        mxr = region_stats(points, rows, lambda k: right[k])[0]
        mxl = region_stats(points, rows, lambda k: not right[k])[0]
        where = "–"
        if mx is not None:
            kmax = max((k for k in range(len(points)) if rows[k][0] == OK),
                       key=lambda k: rows[k][1])
            where = "%.4g%+.4gi" % points[kmax]
        scaled = max((rows[k][1] / (EPSILON * condition_scale(label, rs[k]))
                      for k in range(len(points)) if rows[k][0] == OK), default=None)
        under = [rows[k][2][1] for k in range(len(points)) if rows[k][0] == UNDERFLOW_ZERO]
        under_text = str(len(under)) + (" (exact ≤ %.0e)" % float(max(under)) if under else "")
        out.append("| %s | %s | %s | %s | %s | %s | %s | %d | %d | %d | %s | %d |" % (
            LABELS[label], fmt_err(med), fmt_err(mx), where, fmt_err(mxr), fmt_err(mxl),
            "–" if scaled is None else "%.2g" % scaled, n,
            cats.count(OUT_OF_RANGE), cats.count(FAILED), under_text, cats.count(UNCERTAIN)))
    out.append("")
    out.append("κ is the size of the relative condition number \\|z f′(z) / f(z)\\| away from "
               "zeros: 1 + \\|z\\| for the Bessel functions, 1 + \\|z\\|^1.5 for Ai and Bi; "
               "ε = 2^−52. A few ε κ is the usual level of a method working in double precision: "
               "rounding an intermediate quantity of the size of z already costs about that.")
    out.append("")
    out.append("## By region: maximum / median")
    out.append("")
    out.append("| function | band | Re z ≥ 0: max | median | Re z < 0: max | median | "
               "excluded or failed |")
    out.append("| --- | --- | --- | --- | --- | --- | --- |")
    for case, label in members:
        rows = data[label]
        for b, (_, _, band_label) in enumerate(BANDS):
            cells = []
            bad = 0
            for half, _ in HALVES:
                want = half == "right"
                mx, med, n, cats = region_stats(points, rows,
                                                lambda k: band[k] == b and right[k] == want)
                cells += [fmt_err(mx), fmt_err(med)]
                bad += len(cats) - n
            out.append("| %s | %s | %s | %s | %s | %s | %d |" % (
                LABELS[label], band_label, cells[0], cells[1], cells[2], cells[3], bad))
    out.append("")
    out.append("## Pictures")
    out.append("")
    out.append("![log10 of the relative error of K0 and K1](accuracy_k0_k1.png)")
    out.append("")
    out.append("![log10 of the relative error of every function](accuracy_all.png)")
    out.append("")
    path = os.path.join(args.out_dir, "accuracy.md")
    with open(path, "w") as f:
        f.write("\n".join(out))
    print("\n".join(out[out.index("## Summary"):out.index("## By region: maximum / median")]))
    print("accuracy_report: wrote %s" % path)


def python_with_matplotlib():
    """An interpreter that imports matplotlib, installing Debian's package if root; or None."""
    def imports(python):
        return subprocess.run([python, "-c", "import matplotlib, numpy"],
                              capture_output=True).returncode == 0
    if imports(sys.executable):
        return sys.executable
    debian = "/usr/bin/python3"
    if os.path.exists(debian) and imports(debian):
        return debian
    if os.geteuid() == 0 and shutil.which("apt-get"):
        print("accuracy_report: installing python3-matplotlib with apt-get", flush=True)
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        subprocess.run(["apt-get", "update"], env=env, stdout=subprocess.DEVNULL)
        subprocess.run(["apt-get", "install", "-y", "--no-install-recommends",
                        "python3-matplotlib"], env=env, stdout=subprocess.DEVNULL)
        for python in (sys.executable, debian):
            if os.path.exists(python) and imports(python):
                return python
    return None


def write_plots(args, radii, thetas, members, data):
    python = python_with_matplotlib()
    if python is None:
        print("accuracy_report: no matplotlib; install it (apt-get install python3-matplotlib, "
              "as root) to draw the pictures; the table is written", file=sys.stderr)
        return
    payload = {
        "log10_radius": [math.log10(r) for r in radii],
        "arg_over_pi": [t / math.pi for t in thetas],
        "bands": [b[1] for b in BANDS[:-1]],
        "members": [],
    }
    na = len(thetas)
    for case, label in members:
        rows = data[label]
        payload["members"].append({
            "name": label,
            "label": LABELS[label],
            "category": [[rows[i * na + j][0] for j in range(na)] for i in range(len(radii))],
            "error": [[rows[i * na + j][1] if rows[i * na + j][0] == OK else None
                       for j in range(na)] for i in range(len(radii))],
        })
    data_path = os.path.join(args.cache_dir or args.out_dir, "accuracy_plot_data.json")
    os.makedirs(os.path.dirname(data_path), exist_ok=True)
    with open(data_path, "w") as f:
        json.dump(payload, f)
    for names, file_name in ((["K0", "K1"], "accuracy_k0_k1.png"), (None, "accuracy_all.png")):
        cmd = [python, PLOT_HELPER, data_path, os.path.join(args.out_dir, file_name)]
        if names:
            cmd += ["--members", ",".join(names)]
        subprocess.run(cmd, check=True)
        print("accuracy_report: wrote %s" % os.path.join(args.out_dir, file_name))


if __name__ == "__main__":
    sys.exit(main())
