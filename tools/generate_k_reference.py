#!/usr/bin/env python3
"""Generate the reference data of the K and I accuracy tests (tests/data/*_reference.txt).

Each file holds one case per line (after the description line and the #fields line naming the
columns, see tools/reference_data.py), in one of three layouts:

  plain:     order count scaling re(z) im(z) re(v_0) im(v_0) ... re(v_{count-1}) im(v_{count-1})
  normwise:  order count scaling re(z) im(z) then re(v_k) im(v_k) s_k for each member
  status:    order count scaling re(z) im(z) status underflow_count then re(v_k) im(v_k) for each
             member (0 0 for members expected to be zero and for requests computing nothing)

with v_k = K(order + k, z), times exp(z) for scaling 2 (k_* files), or v_k = I(order + k, z), times
exp(-Re z) for scaling 2 (i_* files). order, re(z) and im(z) are written as shortest round-trip
decimals of doubles (so the test reads back exactly the argument the oracle saw); the values carry
22 significant digits.

The normwise scale s_k (6 digits) of a K member is, for Re z < 0, the larger modulus of the two
terms of the continuation K(nu, z) = e^(-i pi m nu) K(nu, -z) - i pi m I(nu, -z) (DLMF 10.34.2,
m = +-1): s_k = max(|K(nu, -z)|, pi |I(nu, -z)|), times |exp(z)| for scaling 2. Near a zero of K on
the left half plane the two terms cancel and |v_k| is far below s_k; s_k is the size the library's
rounding errors scale with. s_k = 0 for Re z >= 0 (no continuation: the plain relative error
applies). For an I member, s_k = |I(nu + 1, z)| (scaled alike): near the imaginary axis I
oscillates, and near a zero of I(nu, z) the methods (recurrences in the order, the two exponential
terms of the large-|z| expansion) leave an absolute error of the size of the neighbouring order's
value; elsewhere |I(nu + 1, z)| is below or about |I(nu, z)|.

Oracle: mpmath.besselk and mpmath.besseli, used as black boxes at the exact binary values of order
and z. Every value is computed at two working precisions (WORKING_DIGITS and WORKING_DIGITS +
CHECK_DIGITS); while a real or imaginary part disagrees beyond 10^-AGREEMENT_DIGITS relative, both
precisions are doubled (see reference_value).
Independent self-checks (the generator stops if one fails):
  - half-integer orders against the closed form K(n + 1/2, z) = sqrt(pi / (2z)) exp(-z)
    sum_{k<=n} (n + k)! / (k! (n - k)!) (2z)^-k   (DLMF 10.49.12);
  - sequences of three or more members against K(mu + 1) = K(mu - 1) + (2 mu / z) K(mu), or
    I(mu + 1) = I(mu - 1) - (2 mu / z) I(mu);
  - K on the left half plane against the continuation formula above (off the cut: mpmath's own
    left-half-plane K against its right-half-plane K and I; on the cut, where the formula is the
    oracle, against mpmath's K just above the cut);
  - I against the Wronskian I(nu, z) K(nu + 1, z) + I(nu + 1, z) K(nu, z) = 1 / z (DLMF 10.28.2).

Range: cases whose members leave [MIN_MAGNITUDE, MAX_MAGNITUDE] are not accuracy cases (the status
file tests overflow and underflow reporting). MAX_MAGNITUDE = 1e300 stays below the library's
overflow limit exp(exp_limit) ~ 1e304; a K sequence whose top members would exceed it, or an I
sequence whose top members would fall below MIN_MAGNITUDE, is shortened to the members in range,
other cases are dropped. The drop counts go to stderr.

Point sets (deterministic, no randomness): grids of moduli (log-spaced, plus the method
boundaries: 2 for the power series, large_z_radius ~ 21.78 for the large-argument I expansion,
28.7 for the K methods, large_order_threshold ~ 85.92, 1000) times directions (the real axes, the
imaginary axis exactly, with signed zeros, and interior arguments). Each request takes every
stride-th grid point with its own offset, so different requests see different points and every
direction meets every modulus range. Left-half-plane requests whose I part needs the large-order
I method (see needs_large_order_i) are kept out of the other K sets and form their own small set,
k_bessel_k_large_order_i_reference.txt. Orders above large_order_threshold (the large-order K
methods) are not covered here.

Statuses (status layout): predicted from the mpmath magnitudes and the limits the library derives
from the double format (EXP_LIMIT, SIZE_LIMIT, ...): a member above e^(EXP_LIMIT) means overflow
(status 2), an unscaled member below e^(-EXP_LIMIT) on the far right (or whose smaller part is
near the bottom of the range while significant: its phase would be lost) is zero and counted. A
case with a member close to either limit is refused (the generator stops) rather than guessed.

Usage: python3 tools/generate_k_reference.py [output directory, default tests/data] [file ...]
(with file names, only those files are written).
"""
import functools
import math
import os
import sys

import mpmath
from mpmath import mp, mpc, mpf

import reference_data

WORKING_DIGITS = 40
CHECK_DIGITS = 25
AGREEMENT_DIGITS = 30
MAX_DIGITS = 640
OUTPUT_DIGITS = 22
SCALE_DIGITS = 6
MIN_MAGNITUDE = mpf("1e-300")
MAX_MAGNITUDE = mpf("1e300")

# Limits of the library (tools/reference_data.py, as bessel/core/precision_parameters derives
# them from the double format): they decide which requests a routine serves and which status it
# reports.
from reference_data import (DBL_MIN, EXP_LIMIT, LARGE_ORDER_THRESHOLD, LARGE_Z_RADIUS, ROOT_LIMIT,
                            SCALE_LIMIT, SIZE_LIMIT, TINY_ARGUMENT, TOLERANCE, UNDERFLOW_BOUND)

REGENERATE = "python3 tools/generate_k_reference.py tests/data"
COLUMNS = ("columns: order count scaling re(z) im(z), then re, im of K(order+k, z) (times exp(z)"
           " for scaling 2), k = 0..count-1")
COLUMNS_NORMWISE = ("columns: order count scaling re(z) im(z), then re, im of K(order+k, z) (times"
                    " exp(z) for scaling 2) and the normwise scale max(|K(order+k, -z)|,"
                    " pi |I(order+k, -z)|) (times |exp(z)| for scaling 2; 0 for Re z >= 0),"
                    " k = 0..count-1")
COLUMNS_STATUS = ("columns: order count scaling re(z) im(z) status underflow_count, then re, im of"
                  " K(order+k, z) (times exp(z) for scaling 2; 0 0 where zero or not computed),"
                  " k = 0..count-1")
COLUMNS_I = ("columns: order count scaling re(z) im(z), then re, im of I(order+k, z) (times"
             " exp(-re(z)) for scaling 2) and the normwise scale |I(order+k+1, z)| (scaled"
             " alike), k = 0..count-1")

# Column names for the test reader: the case columns, then those repeated per member.
FIELDS = {
    "plain": (("order", "count", "scaling", "re_z", "im_z"), ("re", "im")),
    "normwise": (("order", "count", "scaling", "re_z", "im_z"), ("re", "im", "scale")),
    "status": (("order", "count", "scaling", "re_z", "im_z", "status", "underflow_count"),
               ("re", "im")),
}

# ---------------------------------------------------------------------------------------------
# Oracle.

def _i_function(nu, z):
    return mpmath.besseli(nu, z)


# name -> (function of (order, z), scale factor of z for scaling 2)
FUNCTIONS = {
    "K": (reference_data.k_above_cut, lambda z: mpmath.exp(z)),
    "I": (_i_function, lambda z: mpmath.exp(-z.real)),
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
    def agree(low, high, digits):
        if not all(v != 0 for v in high):
            return None
        if _agree(low, high, componentwise=True):
            return "componentwise"
        if digits >= MAX_DIGITS and _agree(low, high, componentwise=False):
            return "normwise"
        return None

    z = mpc(mpf(re), mpf(im))
    try:
        values, digits, verdict = reference_data.agreed(
            lambda: _members(function, order, count, scaling, z), agree, WORKING_DIGITS,
            CHECK_DIGITS, MAX_DIGITS)
    except RuntimeError:
        raise RuntimeError(f"no agreement: {function} order {order} count {count} z {re} {im}")
    return values, digits, verdict == "componentwise"


def continuation_scales(order, count, scaling, re, im):
    """Normwise scale of each K member: for Re z < 0 the larger modulus of the two continuation
    terms, max(|K(nu, -z)|, pi |I(nu, -z)|) (the factors e^(-i pi m nu) and -i pi m have moduli 1
    and pi), times |exp(z)| = exp(Re z) for scaling 2; 0 for Re z >= 0."""
    if not re < 0:
        return [mpf(0)] * count
    with mp.workdps(30):
        v = mpc(-mpf(re), -mpf(im))
        factor = mpmath.exp(mpf(re)) if scaling == 2 else mpf(1)
        return [max(abs(mpmath.besselk(mpf(order) + k, v)),
                    mp.pi * abs(mpmath.besseli(mpf(order) + k, v))) * factor
                for k in range(count)]


def successor_scales(order, count, scaling, re, im):
    """Normwise scale of each I member: |I(nu + 1, z)|, times exp(-Re z) for scaling 2."""
    with mp.workdps(30):
        z = mpc(mpf(re), mpf(im))
        factor = mpmath.exp(-z.real) if scaling == 2 else mpf(1)
        return [abs(mpmath.besseli(mpf(order) + k + 1, z)) * factor for k in range(count)]


def _closed_form_half_integer(n, z):
    s = sum(mpf(math.factorial(n + k)) / (math.factorial(k) * math.factorial(n - k)) / (2 * z) ** k
            for k in range(n + 1))
    return mpmath.sqrt(mp.pi / (2 * z)) * mpmath.exp(-z) * s


def self_check(function, order, count, scaling, re, im, values, digits):
    """Independent consistency checks of the oracle; raises on failure."""
    with mp.workdps(digits):
        z = mpc(mpf(re), mpf(im))
        limit = mpf(10) ** -(AGREEMENT_DIGITS - 5)
        if function == "I":
            factor = mpmath.exp(-z.real) if scaling == 2 else mpf(1)
            unscaled = [v / factor for v in values]
            nu = mpf(order)
            # Wronskian with mpmath's K (DLMF 10.28.2): an independent route to the same values.
            lhs = (unscaled[0] * mpmath.besselk(nu + 1, z) +
                   mpmath.besseli(nu + 1, z) * mpmath.besselk(nu, z))
            if abs(lhs * z - 1) > limit:
                raise RuntimeError(f"Wronskian disagrees: order {order} z {re} {im}")
            for k in range(1, count - 1):
                mu = mpf(order) + k
                lhs = unscaled[k + 1]
                rhs = unscaled[k - 1] - 2 * mu / z * unscaled[k]
                size = max(abs(unscaled[k - 1]), abs(2 * mu / z * unscaled[k]), abs(lhs))
                if abs(lhs - rhs) / size > limit:
                    raise RuntimeError(f"I recurrence disagrees: order {mu} z {re} {im}")
            return
        factor = mpmath.exp(z) if scaling == 2 else mpf(1)
        unscaled = [v / factor for v in values]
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
        if re < 0:
            # The continuation formula, with m = +1 above the cut (also on it), -1 below.
            v = -z
            m = -1 if im < 0 else 1
            for k in range(count):
                mu = mpf(order) + k
                i_term = mp.pi * mpmath.besseli(mu, v)
                k_term = mpmath.besselk(mu, v)
                if im == 0:
                    # The formula is the oracle on the cut: compare with K just above it.
                    other = mpmath.besselk(mu, mpc(z.real, -z.real * mpf(10) ** -(digits + 5)))
                else:
                    other = mpmath.exp(-1j * m * mp.pi * mu) * k_term - 1j * m * i_term
                size = max(abs(k_term), abs(i_term))
                if abs(other - unscaled[k]) / size > limit:
                    raise RuntimeError(f"continuation disagrees: order {mu} z {re} {im}")


# ---------------------------------------------------------------------------------------------
# Point sets.

def moduli(extra=()):
    """|z| values: sparse log-spaced below 1e-2, denser log-spaced from 1e-2 to 3e4, boundaries."""
    tiny = [1e-300, 1e-200, 1e-100, 1e-50, 1e-20, 1e-16, 3e-16, 1e-10, 1e-6, 1e-3]
    lo, hi, steps = -2.0, math.log10(3e4), 28
    dense = [10.0 ** (lo + (hi - lo) * k / steps) for k in range(steps)] + [3e4]
    boundaries = [1.9, 2.0, 2.1, 28.7, 1000.0]
    return sorted(set(tiny + dense + boundaries + list(extra)))


def log_spaced(lo, hi, steps, extra=()):
    """steps + 1 log-spaced values from lo to hi (both exact), plus extra, sorted."""
    a, b = math.log10(lo), math.log10(hi)
    values = [lo] + [10.0 ** (a + (b - a) * k / steps) for k in range(1, steps)] + [hi]
    return sorted(set(values + list(extra)))


# Directions as (cos, sin) pairs applied to |z|. The axes are exact, including signed zeros.
AXES = [(1.0, 0.0), (0.0, 1.0), (0.0, -1.0)]
SIGNED_ZERO_AXES = [(1.0, -0.0), (-0.0, 1.0), (-0.0, -1.0)]
INTERIOR_ARGUMENTS = [0.1, 0.4, math.pi / 4, 1.1, 1.4, 1.56, math.pi / 2 - 0.003]
# The negative real axis with both signs of the zero imaginary part (both give the upper side).
NEGATIVE_REAL_AXIS = [(-1.0, 0.0), (-1.0, -0.0)]
LEFT_INTERIOR_ARGUMENTS = [math.pi / 2 + 0.003, 1.6, 1.8, 2.0, 2.3, 3 * math.pi / 4, 2.6, 2.9,
                           3.05, math.pi - 0.003]


def _symmetric(arguments):
    d = []
    for t in arguments:
        d += [(math.cos(t), math.sin(t)), (math.cos(t), -math.sin(t))]
    return d


def right_half_plane_directions(signed_zeros):
    d = list(AXES)
    for t in INTERIOR_ARGUMENTS:
        d += [(math.cos(t), math.sin(t)), (math.cos(t), -math.sin(t))]
    if signed_zeros:
        d += SIGNED_ZERO_AXES
    return d


def left_half_plane_directions(arguments=LEFT_INTERIOR_ARGUMENTS):
    return NEGATIVE_REAL_AXIS + _symmetric(arguments)


# The I methods see Re z >= 0; from the continuation also real arguments with Im z = -0.0.
I_DIRECTIONS = [(1.0, 0.0), (1.0, -0.0), (0.0, 1.0), (0.0, -1.0)] + _symmetric(INTERIOR_ARGUMENTS)


def grid(directions, radii=None):
    points = []
    for r in (moduli() if radii is None else radii):
        for c, s in directions:
            points.append((r * c, r * s))  # signed zeros survive: r > 0
    return points


def stride_subset(points, stride, offset):
    return [p for i, p in enumerate(points) if (i + offset) % stride == 0]


def _alternate(j, period):
    """Scaling 1 or 2 for the j-th case: alternating, shifted every `period` cases so that the
    scaling does not lock onto a cycle of the same period (counts, directions)."""
    return 1 + (j + j // period) % 2


def i_series_region(r, top):
    return r <= 2.0 or r * r * 0.25 <= top + 1.0


def i_asymptotic_region(r, top):
    return r >= LARGE_Z_RADIUS and (top <= 1.0 or 2.0 * r >= top * top)


def _robust(test, r, top):
    """test(r, top), or None when it changes under a relative 1e-9 change of r: a region test
    must not depend on the last bits of a modulus computed differently here and in the library."""
    results = {test(r * (1.0 + e), top) for e in (-1e-9, 0.0, 1e-9)}
    return results.pop() if len(results) == 1 else None


def _large_order_i(r, top):
    if i_series_region(r, top) or i_asymptotic_region(r, top):
        return False
    if r < LARGE_Z_RADIUS and top <= 1.0:
        return False
    return top > LARGE_ORDER_THRESHOLD or r > LARGE_ORDER_THRESHOLD


def needs_large_order_i(order, count, re, im):
    """True when bessel_k's continuation (Re z < 0) needs the large-order I method: the I
    driver's choice for -z, with the power series, the large-|z| expansion and Miller's method
    ruled out, the Wronskian normalisation covering only |z| <= 85.92."""
    if not re < 0:
        return False
    result = _robust(_large_order_i, math.hypot(re, im), order + count - 1)
    if result is None:
        raise RuntimeError(f"too close to an I region boundary: order {order} count {count}"
                           f" z {re} {im}")
    return result


# The requests of bessel_k besides the K0/K1 pair: (order, count) with top order <= 2.
BESSEL_K_REQUESTS = [(0.0, 1), (0.0, 3), (0.3, 1), (0.3, 2), (0.5, 1), (0.5, 2), (1.0, 1),
                     (1.0, 2), (1.7, 1)]


def _requests_on_strides(points, stride):
    """Each request with each scaling on its own stride subset of points."""
    cases = []
    combo = 0
    for order, count in BESSEL_K_REQUESTS:
        for scaling in (1, 2):
            combo += 1
            cases += [(order, count, scaling, re, im)
                      for re, im in stride_subset(points, stride, combo)]
    return cases


def bessel_k_cases():
    """Through bessel_k: orders 0..1.7 with top order <= 2; the K0/K1 pair on the full grid."""
    points = grid(right_half_plane_directions(signed_zeros=True))
    cases = [(0.0, 2, scaling, re, im) for scaling in (1, 2) for re, im in points]
    return cases + _requests_on_strides(points, 7)


def right_half_plane_cases():
    """Through k_right_half_plane: orders 0..85 with counts 1..5 and both scalings cycled."""
    points = grid(right_half_plane_directions(signed_zeros=False))
    orders = [0.0, 0.25, 1.0, 1.49999999, 2.0, 2.5, 3.0, 5.0, 7.9, 10.7, 16.0, 25.0, 40.5, 50.0,
              64.0, 85.0]
    cases = []
    for i, order in enumerate(orders):
        for j, (re, im) in enumerate(stride_subset(points, 5, i)):
            cases.append((order, 1 + j % 5, 1 + j % 2, re, im))
    # Temme's series just inside |z| = 2, where its terms exceed the sum about fifty-fold: fractional
    # orders whose reduced order 0.1 < |nu| < 1/2 needs accurate reciprocal Gammas.
    temme_orders = [0.15, 1.0 / 3.0, 0.35, 0.4, 0.45, 0.55, 2.0 / 3.0, 1.35, 2.65]
    temme_points = [(1.5, 0.0), (1.9, 0.0), (1.999, 0.0), (2.0, 0.0), (0.0, 1.999),
                    (1.4, 1.4), (1.9, -0.5), (-0.0, -1.95)]
    for i, order in enumerate(temme_orders):
        for j, (re, im) in enumerate(temme_points):
            cases.append((order, 1 + (i + j) % 3, 1 + (i + j) % 2, re, im))
    return cases


def bessel_k_left_cases():
    """Through bessel_k on the left half plane: the K0/K1 pair at every point of the grid (one
    scaling per point, alternating), the other requests of bessel_k_cases on stride subsets."""
    directions = left_half_plane_directions()
    points = grid(directions, moduli((21.7, 21.9)))
    cases = [(0.0, 2, _alternate(j, len(directions)), re, im) for j, (re, im) in enumerate(points)]
    return cases + _requests_on_strides(points, 11)


# Zeros of K(order, z) in pi/2 < arg z < pi, to about 10 digits (from the zeros of the
# polynomial of K(n + 1/2, z), DLMF 10.49.12, followed in the order); refined by near_zero_points.
K_ZERO_GUESSES = [(2.5, -1.5, 0.8660254038), (7.3, -2.653175552, 5.234642001),
                  (7.3, -4.662052114, 1.564530016), (20.0, -4.032238383, 17.2911318),
                  (20.0, -13.2503899, 0.4338319107), (40.5, -5.258411255, 37.16310241),
                  (40.5, -26.83158617, 0.8677550289)]


def near_zero_points(max_modulus):
    """(order, re, im): the double nearest to a zero z0 of K(order, z) on the left half plane and
    z0 (1 + 1e-6), with their conjugates (K(nu, conj z) = conj K(nu, z)), for |z0| <= max_modulus.
    There the two terms of the continuation cancel: |K| is down to ~1e-16 of the larger term."""
    points = []
    for order, z0 in _k_zeros():
        if abs(z0) > max_modulus:
            continue
        for z in (z0, z0 * (1 + mpf("1e-6"))):
            re, im = float(z.real), float(z.imag)
            points += [(order, re, im), (order, re, -im)]
    return points


@functools.lru_cache(maxsize=None)
def _k_zeros():
    with mp.workdps(40):
        return [(order, mpmath.findroot(lambda z: mpmath.besselk(mpf(order), z), mpc(re, im)))
                for order, re, im in K_ZERO_GUESSES]


def bessel_k_sequence_cases():
    """Through bessel_k: sequences of orders up to 85 with counts 1..10 (top order <= 85) on both
    half planes, |z| from 1e-3 to 1e3 (3e4 on the right), without the large-order I requests;
    plus points at and near zeros of K on the left half plane."""
    radii = log_spaced(1e-3, 1e3, 24, (2.0, 21.7, 21.9, 28.7, 85.0, 86.9))
    right = right_half_plane_directions(signed_zeros=False)[:3] + _symmetric(
        [0.4, 1.1, 1.5, math.pi / 2 - 0.003])
    left = left_half_plane_directions([math.pi / 2 + 0.003, 2.0, 2.6, 3.0])
    points = grid(right + left, radii) + grid(right, [3e3, 1e4, 3e4])
    orders = [0.0, 2.5, 7.3, 20.0, 40.5, 63.0, 85.0]
    cases = []
    for i, order in enumerate(orders):
        largest = min(10, int(85.0 - order) + 1)
        for j, (re, im) in enumerate(stride_subset(points, 5, i)):
            count = 1 + j % largest
            if needs_large_order_i(order, count, re, im):
                continue  # in k_bessel_k_large_order_i_reference.txt
            cases.append((order, count, _alternate(j, 10), re, im))
    for j, (order, re, im) in enumerate(near_zero_points(1000.0)):
        cases.append((order, 1 + j % 3, _alternate(j, 3), re, im))
    return cases


def bessel_k_large_order_i_cases():
    """Through bessel_k on the left half plane where the I part of the continuation needs the
    large-order I method (needs_large_order_i): |z| from 86.9 to 1000, orders 20..85."""
    directions = left_half_plane_directions([math.pi / 2 + 0.003, 2.0, 2.6, 3.0])
    points = grid(directions, [86.9, 100.0, 150.0, 300.0, 600.0, 1000.0])
    cases = []
    for i, order in enumerate([20.0, 40.5, 63.0, 85.0]):
        largest = min(3, int(85.0 - order) + 1)
        for j, (re, im) in enumerate(stride_subset(points, 3, i)):
            count = 1 + j % largest
            if needs_large_order_i(order, count, re, im):
                cases.append((order, count, _alternate(j, 3), re, im))
    return cases


# bessel_k requests with an expected status other than 0, or with members that underflow. The
# expected status and the zero members follow from the mpmath magnitudes (evaluate_status).
STATUS_CASES = [
    # Overflow predicted at the top order (pre-test, K grows with the order): status 2.
    (63.0, 10, 1, 1e-3, 0.0), (63.0, 10, 2, 1e-3, 0.0), (20.0, 3, 2, 1e-20, 1e-20),
    (7.3, 5, 1, 1e-50, -1e-50), (63.0, 10, 1, -1e-3, 0.0), (40.5, 5, 2, -1e-10, 1e-10),
    (20.0, 4, 1, -1e-30, -1e-29),
    # Top order between 1 and 2 with |z| below the tolerance: the growth estimate. Status 2.
    (1.7, 1, 1, 1e-200, 0.0), (1.0, 2, 1, 1e-300, 0.0), (1.5, 1, 2, 0.0, -1e-250),
    # |z| below 1000 times the smallest double: status 2 whatever the order.
    (0.0, 1, 1, 1e-306, 0.0), (0.0, 2, 2, -1e-306, 1e-307),
    # Left half plane, far out, unscaled: the I term of the continuation overflows. Status 2.
    (0.0, 1, 1, -750.0, 0.0), (0.0, 4, 1, -750.0, 0.0), (2.5, 3, 1, -800.0, 100.0),
    (1.0, 2, 1, -740.0, -3000.0),
    # |z| or the top order above the size limit: status 4, nothing computed.
    (0.0, 1, 2, 2e9, 0.0), (0.0, 1, 2, -2e9, 1.0), (2e9, 1, 1, 1.0, 1.0),
    # Unscaled far to the right: every member underflows (zero, counted), status 0.
    (0.0, 1, 1, 750.0, 0.0), (0.0, 3, 1, 750.0, 0.0), (0.0, 4, 1, 750.0, 0.0),
    (2.5, 10, 1, 720.0, 300.0), (40.5, 10, 1, 701.0, -400.0), (0.0, 2, 1, 700.0, 5000.0),
    # Members of modulus above e^(-exp_limit) with a smaller part near the bottom of the range
    # keep their value (that part's loss is below the rounding of the modulus); the lower
    # members underflow.
    (63.0, 10, 1, 700.8, 150.0),
    # Leading members underflow, the rest is computed.
    (63.0, 10, 1, 701.0, 0.0), (63.0, 10, 1, 700.8, 149.2),
    # Just above the underflow limit: computed, nothing counted.
    (0.0, 1, 1, 690.0, 0.0), (0.0, 3, 1, 695.0, -20.0),
    # |z| above sqrt of the size limit, 32768: status 3, computed with reduced precision.
    (0.0, 2, 2, 1e5, 0.0), (2.5, 3, 2, 3e4, 3e4), (0.0, 1, 2, -4e4, 1e4), (1.0, 2, 2, 2e5, -1e6),
]


def status_cases():
    return list(STATUS_CASES)


def continuation_cases():
    """k_analytic_continuation directly, Re z < 0: orders 0..85, counts 1..5 (top order <= 85),
    both scalings; |z| <= 21 unless the top order is at most 1 (then up to 3e4), so that the I
    part only uses the power series, Miller's method or the large-|z| expansion; plus points at
    and near zeros of K with |z| <= 21."""
    points = grid(left_half_plane_directions(), moduli((21.0, 21.7)))
    orders = [0.0, 0.25, 0.5, 1.0, 1.49999999, 2.0, 2.5, 3.7, 5.0, 7.9, 10.7, 16.0, 25.0, 40.5,
              50.0, 64.0, 80.0, 85.0]
    cases = []
    for i, order in enumerate(orders):
        eligible = [p for p in points if order <= 1.0 or math.hypot(*p) <= 21.0]
        largest = min(5, int(85.0 - order) + 1)
        for j, (re, im) in enumerate(stride_subset(eligible, 9, i)):
            count = 1 + j % largest
            if math.hypot(re, im) > 21.0:
                count = min(count, 1 + int(1.0 - order))  # top order <= 1
            cases.append((order, count, _alternate(j, 5), re, im))
    for j, (order, re, im) in enumerate(near_zero_points(21.0)):
        cases.append((order, 1 + j % 3, _alternate(j, 3), re, im))
    return cases


def _i_cases(radii, orders, stride, region, top_limit):
    """I sequences on grid(I_DIRECTIONS, radii): for each order a stride subset of the points
    where a single member lies in `region`, counts 1..5 reduced until the top order is in it."""
    points = grid(I_DIRECTIONS, radii)
    cases = []
    for i, order in enumerate(orders):
        eligible = [p for p in points if _robust(region, math.hypot(*p), order)]
        for j, (re, im) in enumerate(stride_subset(eligible, stride, i)):
            r = math.hypot(re, im)
            count = 1 + j % 5
            while count > 1 and not (order + count - 1 <= top_limit and
                                     _robust(region, r, order + count - 1)):
                count -= 1
            cases.append((order, count, _alternate(j, 5), re, im))
    return cases


def i_power_series_cases():
    """i_power_series in its region r <= 2 or r^2/4 <= top + 1, orders 0..85."""
    radii = [1e-300, 1e-100, 1e-20, 1e-8] + log_spaced(1e-3, 18.5, 20, (1.9, 2.0, 2.1))
    orders = [0.0, 0.25, 0.99999999, 1.0, 1.5, 2.5, 5.0, 7.9, 16.0, 25.0, 40.5, 63.0, 85.0]
    # Integer orders on the imaginary axis with values between 1e-300 and 1e-289, where the
    # series works in its scaled mode: exactly real or imaginary values.
    axis = [(63.0, 1, 1, 0.0, 0.001), (63.0, 2, 2, 0.0, -0.001), (62.0, 1, 1, 0.0, 0.001),
            (40.0, 3, 1, 0.0, -1.3e-6), (21.0, 1, 1, 0.0, 1e-13), (85.0, 1, 1, 0.0, 0.02)]
    return _i_cases(radii, orders, 6, i_series_region, 89.0) + axis


def i_asymptotic_cases():
    """i_asymptotic_large_z in its region r >= large_z_radius and (top <= 1 or 2r >= top^2)."""
    radii = log_spaced(21.8, 3e4, 24, (21.79, 28.7, 1000.0))
    orders = [0.0, 0.25, 0.5, 1.0, 1.5, 2.5, 4.2, 6.3, 10.0, 16.0, 25.0, 40.5, 63.0, 85.0]
    return _i_cases(radii, orders, 6, i_asymptotic_region, 89.0)


def i_miller_cases():
    """i_miller_series_normalized for 2 < r < large_z_radius, orders 0..85 (top order <= 85)."""
    radii = log_spaced(2.05, 21.7, 16, (2.01, 21.78))
    orders = [0.0, 0.25, 0.5, 1.0, 1.49999999, 2.5, 3.7, 7.9, 10.7, 16.0, 25.0, 40.5, 63.0, 85.0]
    return _i_cases(radii, orders, 6, lambda r, top: 2.0 < r < LARGE_Z_RADIUS, 85.0)


# (file, function, case maker, layout)
SETS = [
    ("k_bessel_k_reference.txt", "K", bessel_k_cases, "plain"),
    ("k_right_half_plane_reference.txt", "K", right_half_plane_cases, "plain"),
    ("k_bessel_k_left_reference.txt", "K", bessel_k_left_cases, "normwise"),
    ("k_bessel_k_sequence_reference.txt", "K", bessel_k_sequence_cases, "normwise"),
    ("k_bessel_k_status_reference.txt", "K", status_cases, "status"),
    ("k_bessel_k_large_order_i_reference.txt", "K", bessel_k_large_order_i_cases, "normwise"),
    ("k_continuation_reference.txt", "K", continuation_cases, "normwise"),
    ("i_power_series_reference.txt", "I", i_power_series_cases, "normwise"),
    ("i_asymptotic_large_z_reference.txt", "I", i_asymptotic_cases, "normwise"),
    ("i_miller_series_normalized_reference.txt", "I", i_miller_cases, "normwise"),
]


# ---------------------------------------------------------------------------------------------
# Evaluation and output.

def _in_range(v):
    return MIN_MAGNITUDE <= abs(v) <= MAX_MAGNITUDE


def _number(x, digits=OUTPUT_DIGITS):
    return mpmath.nstr(x, digits, min_fixed=0, max_fixed=0)


def _part(x):
    """A real or imaginary part of a value. A part below the smallest normal double is far below
    the value's modulus in every case written (members are at least 1e-300 or are zero): it is
    written as 0.0, which changes no normwise error, instead of a number strtod reports as out of
    range."""
    return "0.0" if abs(x) < DBL_MIN else _number(x)


def evaluate(task):
    """One case -> its output line, or (None, reason) when it is not an accuracy case."""
    function, layout, (order, count, scaling, re, im) = task
    if layout == "status":
        return evaluate_status(order, count, scaling, re, im), None
    values, digits, componentwise = reference_value(function, order, count, scaling, re, im)
    while count > 1 and abs(values[-1]) > MAX_MAGNITUDE:
        count -= 1
        values = values[:count]
    while function == "I" and count > 1 and abs(values[-1]) < MIN_MAGNITUDE:
        count -= 1  # I falls with the order
        values = values[:count]
    if not all(_in_range(v) for v in values):
        reason = "overflow" if any(abs(v) > MAX_MAGNITUDE for v in values) else "underflow"
        return None, reason
    self_check(function, order, count, scaling, re, im, values, digits)
    if not componentwise:
        print(f"normwise agreement only: {function} order {order} count {count} z {re} {im}",
              file=sys.stderr)
    scales = None
    if layout == "normwise":
        scales = (successor_scales if function == "I" else continuation_scales)(
            order, count, scaling, re, im)
    fields = [repr(order), str(count), str(scaling), repr(re), repr(im)]
    with mp.workdps(digits):
        for k, v in enumerate(values):
            for part in (v.real, v.imag):
                fields.append(_part(part))
            if scales is not None:
                # A scale below the smallest normal double is below the member itself: 0.
                fields.append(_number(scales[k], SCALE_DIGITS) if scales[k] >= DBL_MIN else "0")
    return " ".join(fields), None


def _underflow_decision(v, log_margin, factor):
    """Whether member v underflows by the library's rule, or None when the answer changes within
    log_margin of EXP_LIMIT or a relative `factor` of UNDERFLOW_BOUND and TOLERANCE."""
    lg = float(mpmath.log(abs(v)))
    smaller = float(min(abs(v.real), abs(v.imag)))
    larger = float(max(abs(v.real), abs(v.imag)))
    answers = {lg < -EXP_LIMIT + shift or
               (smaller <= UNDERFLOW_BOUND * f and larger <= UNDERFLOW_BOUND * f and
                larger < smaller / (TOLERANCE * f))
               for shift in (-log_margin, log_margin) for f in (1.0 / factor, factor)}
    return answers.pop() if len(answers) == 1 else None


def evaluate_status(order, count, scaling, re, im):
    """A bessel_k request -> its line with the expected status and underflow count; raises when
    a member is too close to a limit for the outcome to be certain."""
    az = math.hypot(re, im)
    top = order + count - 1
    head = [repr(order), str(count), str(scaling), repr(re), repr(im)]
    nothing = ["0 0"] * count
    if az > SIZE_LIMIT or top > SIZE_LIMIT:
        return " ".join(head + ["4", "0"] + nothing)
    if az < TINY_ARGUMENT:
        return " ".join(head + ["2", "0"] + nothing)
    if order > LARGE_ORDER_THRESHOLD:
        raise RuntimeError(f"large-order K request in the status set: order {order} z {re} {im}")
    values, digits, _ = reference_value("K", order, count, scaling, re, im)
    with mp.workdps(digits):
        logs = [float(mpmath.log(abs(v))) for v in values]
    where = f"order {order} count {count} scaling {scaling} z {re} {im}"
    if max(logs) > EXP_LIMIT + 20.0:
        return " ".join(head + ["2", "0"] + nothing)
    if max(logs) > math.log(1e300):
        raise RuntimeError(f"too close to the overflow limit: {where}")
    # A member is zero when its modulus is below e^(-EXP_LIMIT), or when both parts are at or
    # below UNDERFLOW_BOUND and the smaller is still significant beside the larger (max < min /
    # TOLERANCE: scaling it back would lose the phase). Zeros form a leading block (K grows with the order)
    # and occur only where the library guards the underflow (unscaled, Re z > SCALE_LIMIT). For a
    # sequence with top order above 2 the driver's pre-test first judges the top member from the
    # leading term of an expansion: wider margins there.
    zero = []
    for k, v in enumerate(values):
        pretested = k == count - 1 and top > 2.0
        decision = _underflow_decision(v, 0.25 if pretested else 0.01, 2.0 if pretested else 1.01)
        if decision is None:
            raise RuntimeError(f"member {k} too close to the underflow limit: {where}")
        zero.append(decision)
    underflows = sum(zero)
    if zero != [True] * underflows + [False] * (count - underflows):
        raise RuntimeError(f"zero members are not a leading block: {where}")
    if underflows and not (scaling == 1 and re > SCALE_LIMIT):
        raise RuntimeError(f"underflow outside the guarded region: {where}")
    status = 3 if az > ROOT_LIMIT or top > ROOT_LIMIT else 0
    fields = head + [str(status), str(underflows)]
    with mp.workdps(digits):
        for v, z in zip(values, zero):
            fields += ["0", "0"] if z else [_part(v.real), _part(v.imag)]
    return " ".join(fields)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join("tests", "data")
    only = set(sys.argv[2:])
    os.makedirs(out_dir, exist_ok=True)
    columns = {"plain": COLUMNS, "normwise": COLUMNS_NORMWISE, "status": COLUMNS_STATUS}
    with reference_data.pool() as pool:
        for name, function, make_cases, layout in SETS:
            if only and name not in only:
                continue
            cases = make_cases()
            lines, seen, dropped = [], set(), {}
            tasks = [(function, layout, c) for c in cases]
            for line, reason in pool.imap(evaluate, tasks, chunksize=4):
                if line is None:
                    dropped[reason] = dropped.get(reason, 0) + 1
                elif line in seen:  # a shortened sequence can repeat another request
                    dropped["duplicate"] = dropped.get("duplicate", 0) + 1
                else:
                    seen.add(line)
                    lines.append(line)
            description = COLUMNS_I if function == "I" else columns[layout]
            reference_data.write_reference_file(
                os.path.join(out_dir, name),
                f"# regenerate: {REGENERATE} (mpmath, >= {WORKING_DIGITS + CHECK_DIGITS}"
                f" digits); {description}", *FIELDS[layout], lines)
            print(f"{name}: {len(lines)} cases, dropped {dropped}", file=sys.stderr)


if __name__ == "__main__":
    main()
