#!/usr/bin/env python3
"""Bit comparison of two bessel-eval builds on the axes, where a path of real arithmetic must
give the complex path's bits: every output line of BASELINE and CANDIDATE must be the same text
(%.17g round-trips every double; signed zeros print as -0).

    python3 bench/compare_eval_bits.py BASELINE/bessel-eval CANDIDATE/bessel-eval [--quick]
        [--random N]

Configurations: K of orders 0 to 86 (counts 1, 2, 3, 12), fractional orders, counts 1 to 12,
both scalings, the other functions (I, J, Y, H1, H2, Ai, Bi); arguments x from 5e-324 to 1e300
(log-spaced), +-20 ulp around 2, 17, 21.78, 29, 664.87, 700.9, 709.78 and the method limits, as
(x, 0), (x, -0), (x, 1e-300), (x, -5e-324), and for the other functions also (-x, +-0) and
(+-0, +-x). --random N adds K0, K1 (count 2) and K0 alone, both scalings, at N pseudo-random x
log-uniform in [1e-3, 720) with Im z = +0 (a fixed seed). Prints the number of lines and output doubles compared and the first differences;
exit status 1 when any line differs.
"""
import math
import struct
import subprocess
import sys


def next_up(x, k):
    bits = struct.unpack("<q", struct.pack("<d", x))[0]
    return struct.unpack("<d", struct.pack("<q", bits + k))[0]


def axis_points(quick):
    n = 400 if quick else 3000
    lo, hi = math.log(5e-324), math.log(1e300)
    xs = [math.exp(lo + (hi - lo) * i / (n - 1)) for i in range(n)]
    xs[0] = 5e-324
    linear = 200 if quick else 1500
    xs += [0.001 + 720.0 * i / linear for i in range(linear)]
    scale_limit = 2.303 * (1021 * math.log10(2) - 3.0) - 2.303 * math.log10(2) * 52
    exp_limit = 2.303 * (1021 * math.log10(2) - 3.0)
    centres = [2.0, 17.0, 21.78, 1.2 * math.log10(2) * 52 + 3.0, 28.666666666666664, 29.0,
               664.87, scale_limit, 697.874, 698.0, 700.9, exp_limit, 709.78, 709.782712893384,
               2.2250738585072014e-305, 3.56e-289, 2.220446049250313e-16]
    for c in centres:
        xs += [next_up(c, k) for k in range(-20, 21)]
    return xs


def configurations(quick):
    configs = []
    integer_orders = range(0, 87) if not quick else range(0, 87, 7)
    for order in integer_orders:
        for count in (1, 2, 3, 12):
            for scaled in (False, True):
                configs.append(("k", order, count, scaled, "right"))
    for order in (1e-10, 0.05, 0.1, 0.25, 1 / 3, 0.5, 2 / 3, 0.75, 1.5, 2.25, 7.5, 30.3,
                  0.49999999999, 85.9):
        for count in (1, 2, 5, 12):
            for scaled in (False, True):
                configs.append(("k", order, count, scaled, "right"))
    for func in ("i", "j", "y", "h1", "h2", "k"):
        for order in (0.0, 1.0, 0.3, 2.5, 10.0, 40.0):
            for count in (1, 2, 4):
                for scaled in (False, True):
                    configs.append((func, order, count, scaled, "other"))
    for func in ("ai", "bi"):
        for scaled in (False, True):
            configs.append((func, 0.0, 1, scaled, "other"))
    return configs


def random_axis_lines(n):
    import random
    rng = random.Random(20261221)
    lo, hi = math.log(1e-3), math.log(720.0)
    return "\n".join(f"{math.exp(lo + (hi - lo) * rng.random())!r} 0" for _ in range(n)) + "\n"


def input_lines(kind, xs):
    lines = []
    for x in xs:
        lines += [f"{x!r} 0", f"{x!r} -0", f"{x!r} 1e-300", f"{x!r} -5e-324"]
        if kind == "other":
            lines += [f"{-x!r} 0", f"{-x!r} -0", f"0 {x!r}", f"-0 {x!r}", f"0 {-x!r}",
                      f"-0 {-x!r}"]
    return "\n".join(lines) + "\n"


def run(binary, func, order, count, scaled, text):
    args = [binary, func]
    if func not in ("ai", "bi"):
        args += ["--order", repr(float(order)), "--count", str(count)]
    if scaled:
        args.append("--scaled")
    result = subprocess.run(args, input=text, capture_output=True, text=True)
    return result.stdout.splitlines()


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    baseline, candidate = sys.argv[1], sys.argv[2]
    quick = "--quick" in sys.argv[3:]
    xs = axis_points(quick)
    texts = {kind: input_lines(kind, xs) for kind in ("right", "other")}
    configs = configurations(quick)
    if "--random" in sys.argv:
        texts["random"] = random_axis_lines(int(sys.argv[sys.argv.index("--random") + 1]))
        configs += [("k", 0.0, count, scaled, "random") for count in (1, 2) for scaled in (False, True)]
    lines = doubles = differences = 0
    for func, order, count, scaled, kind in configs:
        text = texts[kind]
        a = run(baseline, func, order, count, scaled, text)
        b = run(candidate, func, order, count, scaled, text)
        if len(a) != len(b) or len(a) != text.count("\n"):
            print(f"{func} order {order} count {count} scaled {scaled}: {len(a)} / {len(b)} lines")
            differences += 1
            continue
        inputs = text.splitlines()
        for k, (u, v) in enumerate(zip(a, b)):
            lines += 1
            doubles += len(u.split()) - 2
            if u != v:
                differences += 1
                if differences <= 10:
                    print(f"{func} order {order!r} count {count} scaled {scaled} z = {inputs[k]}:\n"
                          f"  baseline  {u}\n  candidate {v}")
    print(f"{len(configs)} configurations, {lines} lines, {doubles} output doubles, "
          f"{differences} differing lines")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
