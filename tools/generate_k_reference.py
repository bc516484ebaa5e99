#!/usr/bin/env python3
"""Generate the reference data of the K accuracy tests (tests/data/k_*_reference.txt).

Each file holds one case per line:

    order count scaling re(z) im(z) re(v_0) im(v_0) ... re(v_{count-1}) im(v_{count-1})

with v_k = K(order + k, z), times exp(z) for scaling 2. order, re(z) and im(z) are written as
shortest round-trip decimals of doubles (so the test reads back exactly the argument the oracle
saw); the values carry 22 significant digits.

Oracle: mpmath.besselk, used as a black box at the exact binary values of order and z. Every value
is computed at two working precisions (WORKING_DIGITS and WORKING_DIGITS + CHECK_DIGITS); while
a real or imaginary part disagrees beyond 10^-AGREEMENT_DIGITS relative, both precisions are
doubled (see reference_value).
Independent self-checks (the generator stops if one fails):
  - half-integer orders against the closed form K(n + 1/2, z) = sqrt(pi / (2z)) exp(-z)
    sum_{k<=n} (n + k)! / (k! (n - k)!) (2z)^-k   (DLMF 10.49.12);
  - sequences of three or more members against K(mu + 1) = K(mu - 1) + (2 mu / z) K(mu).

Range: cases whose members leave [MIN_MAGNITUDE, MAX_MAGNITUDE] are not accuracy cases (overflow
and underflow reporting is tested elsewhere). MAX_MAGNITUDE = 1e300 stays below the library's
overflow limit exp(exp_limit) ~ 1e304; a sequence whose top members would exceed it is shortened
to the members in range, other cases are dropped. The drop counts go to stderr.

Point sets (deterministic, no randomness): a grid of moduli (log-spaced from 1e-300 to 3e4, denser
from 1e-2 up, plus the method boundaries 2, 28.7 and 1000) times directions (the real axis, the
imaginary axis exactly, with re(z) = 0, and interior arguments in (-pi/2, pi/2)). Each request
takes every stride-th grid point with its own offset, so different requests see different
points and every direction meets every modulus range.

Extending: `reference_value` already follows the library convention on the negative real axis
(the value from above the cut whatever the sign of a zero imaginary part), so a left-half-plane
set only needs directions with |arg z| > pi/2. Another function (I) is a new entry in FUNCTIONS
with its own scale factor.

Usage: python3 tools/generate_k_reference.py [output directory, default tests/data]
"""
import math
import multiprocessing
import os
import sys

import mpmath
from mpmath import mp, mpc, mpf

WORKING_DIGITS = 40
CHECK_DIGITS = 25
AGREEMENT_DIGITS = 30
MAX_DIGITS = 640
OUTPUT_DIGITS = 22
MIN_MAGNITUDE = mpf("1e-300")
MAX_MAGNITUDE = mpf("1e300")

REGENERATE = "python3 tools/generate_k_reference.py tests/data"
COLUMNS = ("columns: order count scaling re(z) im(z), then re, im of K(order+k, z) (times exp(z)"
           " for scaling 2), k = 0..count-1")


# ---------------------------------------------------------------------------------------------
# Oracle.

def _k_function(nu, z):
    if z.real < 0 and z.imag == 0:
        # On the cut: the value from above, K(nu, -x + i0) = e^{-i pi nu} K(nu, x) - i pi I(nu, x)
        # (DLMF 10.34.2 with m = 1), whatever the sign of the zero imaginary part.
        x = -z.real
        return mpmath.exp(-1j * mp.pi * nu) * mpmath.besselk(nu, x) - 1j * mp.pi * mpmath.besseli(nu, x)
    return mpmath.besselk(nu, z)


# name -> (function of (order, z), scale factor of z for scaling 2)
FUNCTIONS = {
    "K": (_k_function, lambda z: mpmath.exp(z)),
}


def _members(function, order, count, scaling, z):
    f, scale = FUNCTIONS[function]
    nu = mpf(order)
    factor = scale(z) if scaling == 2 else mpf(1)
    return [mpc(f(nu + k, z)) * factor for k in range(count)]


def _agree(low, high, componentwise):
    """Normwise, or per real/imaginary part (a part that is exactly zero must stay zero)."""
    limit = mpf(10) ** -AGREEMENT_DIGITS
    if not componentwise:
        return all(abs(x - y) <= limit * abs(y) for x, y in zip(low, high))
    return all(abs(a - b) <= limit * abs(b)
               for x, y in zip(low, high) for a, b in ((x.real, y.real), (x.imag, y.imag)))


def reference_value(function, order, count, scaling, re, im):
    """Members at the exact doubles (order, re + i im), agreed between two working precisions:
    (values, digits used, whether every part agreed on its own).

    The precision is raised until every real and imaginary part agrees to AGREEMENT_DIGITS (a part
    far below the modulus, e.g. Re K(1, i y) ~ y for tiny y, can need several hundred digits).
    Failing that at MAX_DIGITS, normwise agreement is accepted: such a part then carries only the
    absolute accuracy 10^-AGREEMENT_DIGITS |v|, which is all a normwise comparison uses.
    """
    digits = WORKING_DIGITS
    while True:
        with mp.workdps(digits):
            low = _members(function, order, count, scaling, mpc(mpf(re), mpf(im)))
        with mp.workdps(digits + CHECK_DIGITS):
            high = _members(function, order, count, scaling, mpc(mpf(re), mpf(im)))
            if all(v != 0 for v in high):
                if _agree(low, high, componentwise=True):
                    return high, digits + CHECK_DIGITS, True
                if digits >= MAX_DIGITS and _agree(low, high, componentwise=False):
                    return high, digits + CHECK_DIGITS, False
        if digits >= MAX_DIGITS:
            raise RuntimeError(f"no agreement: {function} order {order} count {count} z {re} {im}")
        digits *= 2


def _closed_form_half_integer(n, z):
    s = sum(mpf(math.factorial(n + k)) / (math.factorial(k) * math.factorial(n - k)) / (2 * z) ** k
            for k in range(n + 1))
    return mpmath.sqrt(mp.pi / (2 * z)) * mpmath.exp(-z) * s


def self_check(function, order, count, scaling, re, im, values, digits):
    """Independent consistency checks of the oracle; raises on failure."""
    if function != "K":
        return
    with mp.workdps(digits):
        z = mpc(mpf(re), mpf(im))
        factor = mpmath.exp(z) if scaling == 2 else mpf(1)
        unscaled = [v / factor for v in values]
        limit = mpf(10) ** -(AGREEMENT_DIGITS - 5)
        for k in range(count):
            mu = mpf(order) + k
            if z.real >= 0 and mu - mpf("0.5") == int(mu - mpf("0.5")):
                exact = _closed_form_half_integer(int(mu - mpf("0.5")), z)
                if abs(exact - unscaled[k]) / abs(exact) > limit:
                    raise RuntimeError(f"closed form disagrees: order {mu} z {re} {im}")
        for k in range(1, count - 1):
            mu = mpf(order) + k
            lhs = unscaled[k + 1]
            rhs = unscaled[k - 1] + 2 * mu / z * unscaled[k]
            size = max(abs(unscaled[k - 1]), abs(2 * mu / z * unscaled[k]), abs(lhs))
            if abs(lhs - rhs) / size > limit:
                raise RuntimeError(f"recurrence disagrees: order {mu} z {re} {im}")


# ---------------------------------------------------------------------------------------------
# Point sets.

def moduli():
    """|z| values: sparse log-spaced below 1e-2, denser log-spaced from 1e-2 to 3e4, boundaries."""
    tiny = [1e-300, 1e-200, 1e-100, 1e-50, 1e-20, 1e-16, 3e-16, 1e-10, 1e-6, 1e-3]
    lo, hi, steps = -2.0, math.log10(3e4), 28
    dense = [10.0 ** (lo + (hi - lo) * k / steps) for k in range(steps)] + [3e4]
    boundaries = [1.9, 2.0, 2.1, 28.7, 1000.0]
    return sorted(set(tiny + dense + boundaries))


# Directions as (cos, sin) pairs applied to |z|. The axes are exact, including signed zeros.
AXES = [(1.0, 0.0), (0.0, 1.0), (0.0, -1.0)]
SIGNED_ZERO_AXES = [(1.0, -0.0), (-0.0, 1.0), (-0.0, -1.0)]
INTERIOR_ARGUMENTS = [0.1, 0.4, math.pi / 4, 1.1, 1.4, 1.56, math.pi / 2 - 0.003]


def right_half_plane_directions(signed_zeros):
    d = list(AXES)
    for t in INTERIOR_ARGUMENTS:
        d += [(math.cos(t), math.sin(t)), (math.cos(t), -math.sin(t))]
    if signed_zeros:
        d += SIGNED_ZERO_AXES
    return d


def grid(directions):
    points = []
    for r in moduli():
        for c, s in directions:
            points.append((r * c, r * s))  # signed zeros survive: r > 0
    return points


def stride_subset(points, stride, offset):
    return [p for i, p in enumerate(points) if (i + offset) % stride == 0]


def bessel_k_cases():
    """Through bessel_k: orders 0..1.7 with top order <= 2; the K0/K1 pair on the full grid."""
    points = grid(right_half_plane_directions(signed_zeros=True))
    cases = [(0.0, 2, scaling, re, im) for scaling in (1, 2) for re, im in points]
    requests = [(0.0, 1), (0.0, 3), (0.3, 1), (0.3, 2), (0.5, 1), (0.5, 2), (1.0, 1), (1.0, 2),
                (1.7, 1)]
    combo = 0
    for order, count in requests:
        for scaling in (1, 2):
            combo += 1
            cases += [(order, count, scaling, re, im)
                      for re, im in stride_subset(points, 7, combo)]
    return cases


def right_half_plane_cases():
    """Through k_right_half_plane: orders 0..85 with counts 1..5 and both scalings cycled."""
    points = grid(right_half_plane_directions(signed_zeros=False))
    orders = [0.0, 0.25, 1.0, 1.49999999, 2.0, 2.5, 3.0, 5.0, 7.9, 10.7, 16.0, 25.0, 40.5, 50.0,
              64.0, 85.0]
    cases = []
    for i, order in enumerate(orders):
        for j, (re, im) in enumerate(stride_subset(points, 5, i)):
            cases.append((order, 1 + j % 5, 1 + j % 2, re, im))
    return cases


SETS = [
    ("k_bessel_k_reference.txt", "K", bessel_k_cases),
    ("k_right_half_plane_reference.txt", "K", right_half_plane_cases),
]


# ---------------------------------------------------------------------------------------------
# Evaluation and output.

def _in_range(v):
    return MIN_MAGNITUDE <= abs(v) <= MAX_MAGNITUDE


def evaluate(task):
    """One case -> its output line, or (None, reason) when it is not an accuracy case."""
    function, (order, count, scaling, re, im) = task
    values, digits, componentwise = reference_value(function, order, count, scaling, re, im)
    while count > 1 and abs(values[-1]) > MAX_MAGNITUDE:
        count -= 1
        values = values[:count]
    if not all(_in_range(v) for v in values):
        reason = "overflow" if any(abs(v) > MAX_MAGNITUDE for v in values) else "underflow"
        return None, reason
    self_check(function, order, count, scaling, re, im, values, digits)
    if not componentwise:
        print(f"normwise agreement only: {function} order {order} count {count} z {re} {im}",
              file=sys.stderr)
    fields = [repr(order), str(count), str(scaling), repr(re), repr(im)]
    with mp.workdps(digits):
        for v in values:
            for part in (v.real, v.imag):
                fields.append(mpmath.nstr(part, OUTPUT_DIGITS, min_fixed=0, max_fixed=0))
    return " ".join(fields), None


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join("tests", "data")
    os.makedirs(out_dir, exist_ok=True)
    with multiprocessing.Pool() as pool:
        for name, function, make_cases in SETS:
            cases = make_cases()
            lines, seen, dropped = [], set(), {}
            for line, reason in pool.imap(evaluate, [(function, c) for c in cases], chunksize=8):
                if line is None:
                    dropped[reason] = dropped.get(reason, 0) + 1
                elif line in seen:  # a shortened sequence can repeat another request
                    dropped["duplicate"] = dropped.get("duplicate", 0) + 1
                else:
                    seen.add(line)
                    lines.append(line)
            with open(os.path.join(out_dir, name), "w") as f:
                f.write(f"# regenerate: {REGENERATE} (mpmath, >= {WORKING_DIGITS + CHECK_DIGITS}"
                        f" digits); {COLUMNS}\n")
                f.write("\n".join(lines) + "\n")
            print(f"{name}: {len(lines)} cases, dropped {dropped}", file=sys.stderr)


if __name__ == "__main__":
    main()
