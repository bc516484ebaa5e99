#!/usr/bin/env python3
"""Generate the reference data of the large-order K and Airy Ai accuracy tests:
tests/data/large_order_k_reference.txt (bessel_k, orders above the large-order threshold) and
tests/data/airy_ai_reference.txt (airy_ai).
Each file opens with a description line and the #fields line naming the columns for the test
reader (tools/reference_data.py).

large_order_k_reference.txt, one case per line:

    order count scaling re(z) im(z) status underflow_count  [re(v_k) im(v_k) s_k]  k < count

v_k = K(order + k, z), times exp(z) for scaling 2; the members are present when status is 0 or
3 (a member zeroed by underflow is 0 0 0). s_k is the magnitude the error of member k is measured
against: |v_k| for Re z >= 0 (and re(z) = -0.0); for Re z < 0 the larger of |v_k| and the two
terms of the continuation
    K(nu, z) = e^(-i pi m nu) K(nu, -z) - i pi m I(nu, -z),  m = +1 for im(z) >= 0 (also -0.0),
                                                               m = -1 for im(z) < 0,
i.e. max(|v_k|, |K(nu, -z)| f, pi |I(nu, -z)| f) with f = |exp(z)| for scaling 2, else 1. Near the
zeros of K on the left half plane the two terms cancel and |v_k| is no measure of what a double
evaluation can reach.

airy_ai_reference.txt, one case per line:

    derivative scaling re(z) im(z) status underflow_count re(v) im(v) envelope

v = Ai(z) (derivative 0) or Ai'(z) (1), times exp(zeta), zeta = (2/3) z^(3/2) (principal branch)
for scaling 2; 0 0 where nothing is computed (status 4) or the value underflowed. envelope =
|Ai(w z)| + |Ai(w^2 z)| (derivative 0) or |Ai'(w z)| + |Ai'(w^2 z)| (derivative 1), w = e^(2 pi i/3),
scaled like v: the sizes of the two terms of Ai(z) = -w Ai(w z) - w^2 Ai(w^2 z) (DLMF 9.2.11), the
measure of the error where Ai oscillates (|arg z| >= 2 pi/3); 0 elsewhere (not used there).

order, re(z), im(z) are shortest round-trip decimals of doubles (signed zeros kept), so the test
reads back exactly the arguments the oracle saw; values carry 22 significant digits, s_k and the
envelope 6.

Oracle (mpmath, black box, at the exact binary values of the inputs; every value computed at two
working precisions, WORKING_DIGITS and WORKING_DIGITS + CHECK_DIGITS, which must agree to
AGREEMENT_DIGITS relative, else both are doubled, up to MAX_DIGITS):
  K(nu + k, w), Re w >= 0: the forward recurrence K(mu + 1) = K(mu - 1) + (2 mu / w) K(mu) from
    the two members of order f = nu - floor(nu) and f + 1, each from mpmath.besselk. K is the
    dominant solution in that direction on the closed right half plane (|K| does not decrease with
    the order there), so the recurrence is stable; it avoids mpmath.besselk at large orders, which
    fails to converge or is slow for |w| comparable with the order.
  I(nu, w): mpmath.besseli (limits raised if it does not converge).
  Ai, Ai': mpmath.airyai.
Independent checks (the generator stops if one fails):
  K: the Wronskian I(nu, w) K(nu + 1, w) + I(nu + 1, w) K(nu, w) = 1/w (DLMF 10.28.2) at the lowest
    member of every case, with I from mpmath.besseli; for half-integer orders the closed form
    (DLMF 10.49.12, a finite sum evaluated here, at a precision raised by its cancellation); for
    |w| < 1 mpmath.besselk called directly (its power-series form); at a few points
    (VERIFY_POINTS) the integral K(nu, z) = int_0^oo exp(-z cosh t) cosh(nu t) dt (DLMF 10.32.9)
    and, off the negative axis, mpmath.besselk of the continued value (VERIFY_LEFT).
  Ai: the connection formula Ai(z) + w Ai(w z) + w^2 Ai(w^2 z) = 0 (and its derivative) to 10^-30
    of the envelope; for |z| <= 2 the Maclaurin series from the differential equation,
    a_(n+3) = a_n / ((n + 2)(n + 3)), a_0 = Ai(0), a_1 = Ai'(0), a_2 = 0.

Point sets (deterministic):
  K accuracy: orders ORDERS; a grid of |z| log-spaced from 1e-3 to 1e4 plus |z| = nu {0.5, 0.9, 1,
    1.1, 2}, times directions on both half planes (the real axes, the negative one with +0.0 and
    -0.0, the imaginary axis with re(z) = 0.0 and -0.0, the sector edge |Im z| = 1.7321 |Re z| as
    a product of doubles and 0.01 rad on either side, interior arguments); each (order, scaling)
    takes every 6th point with its own offset and counts cycling 1..10. Near the turning points:
    z = +-i nu (1 + d), d in TURNING_OFFSETS, with re(z) in {0, +-1e-3 nu, +-0.05 nu}, both
    scalings. Cases whose members (or continuation terms) leave [1e-300, 1e300] are shortened
    from the top or dropped. On the left half plane the routine range-tests the terms it forms,
    K(nu, v) (e^v K(nu, v) for scaling 2, e^-v K(nu, v) where that is beyond the range) and
    pi I(nu, v) (pi e^-v I(nu, v)), v = -z: a case
    whose value is in range but a term is beyond exp(+-(700.92 + RANGE_MARGIN)) is kept as a
    status 2 case (no members), except for an unscaled K term below the range, which contributes
    0 (the member is the I term); one with a term between that and [1e-300, 1e300] is dropped.
  K status cases (STATUS_CASES): all members underflowing on the positive real axis, leading
    members underflowing, K(nu, -z) underflowing on the left half plane (status 0, the member is
    the I term; status 2 where the I term's exponent is beyond exp_limit), tiny |z| at order 200 (status 2), top order or |z| above 32768
    (status 3). The generator checks each expected outcome against the exact magnitudes and the
    range limit exp(+-700.92) of the routines, with a margin (RANGE_MARGIN in the logarithm).
  Airy: |z| log-spaced from 1e-3 to 100 plus 1 and 1.01, arguments k pi/12 (exact axes, the
    negative real axis with +0.0), both derivatives and scalings; points at and near zeros of Ai
    and Ai'; statuses: unscaled on the positive real axis beyond the underflow point (0 with
    underflow_count 1), |z| in (1024, 1048576) (status 3, with a value; the limit is about 2^20,
    1048576 itself already gives 4), beyond (status 4), and unscaled overflow (status 2).

Usage: python3 tools/generate_large_order_reference.py [--only=k | --only=airy] [output directory,
default tests/data]. The K set takes about half an hour on 15 cores, the Airy set a minute.
"""
import math
import os
import sys

import mpmath
from mpmath import mp, mpc, mpf

import reference_data
from reference_data import SECTOR_EDGE, call_raised as _call

WORKING_DIGITS = 40
CHECK_DIGITS = 25
AGREEMENT_DIGITS = 30
MAX_DIGITS = 1280
OUTPUT_DIGITS = 22
SCALE_DIGITS = 6
MIN_MAGNITUDE = mpf("1e-300")
MAX_MAGNITUDE = mpf("1e300")
EXP_LIMIT = mpf(reference_data.EXP_LIMIT)  # ln of the range limit of the routines
RANGE_MARGIN = mpf("0.3")      # distance from EXP_LIMIT required of a status case's magnitudes

REGENERATE = "python3 tools/generate_large_order_reference.py tests/data"
K_COLUMNS = ("columns: order count scaling re(z) im(z) status underflow_count, then per member"
             " re, im of K(order+k, z) (times exp(z) for scaling 2) and the error scale s_k")
AIRY_COLUMNS = ("columns: derivative scaling re(z) im(z) status underflow_count re(v) im(v)"
                " envelope; v = Ai or Ai' (times exp((2/3) z^(3/2)) for scaling 2)")
# Column names for the test reader: the members (K: present for status 0 and 3) repeat; an Airy
# case has one member.
K_FIELDS = ("order", "count", "scaling", "re_z", "im_z", "status", "underflow_count")
MEMBER_FIELDS = ("re", "im", "scale")
AIRY_FIELDS = ("derivative", "scaling", "re_z", "im_z", "status", "underflow_count")

ORDERS = [86.0, 86.5, 90.3, 120.0, 200.0, 500.0, 1000.0, 9999.5, 10000.25]
TURNING_OFFSETS = [-0.1, -0.01, 0.0, 0.01, 0.1]


# ---------------------------------------------------------------------------------------------
# Oracle.

def k_right(nu, count, w):
    """[K(nu + k, w)], Re w >= 0, by the forward recurrence from orders f and f + 1."""
    n = int(mpmath.floor(nu))
    f = nu - n
    k0 = _call(mpmath.besselk, f, w)
    k1 = _call(mpmath.besselk, f + 1, w)
    members = []
    if n == 0:
        members.append(k0)
    if n <= 1:
        members.append(k1)
    mu = f + 1
    two_over_w = 2 / w
    while len(members) < count:
        k0, k1 = k1, k0 + mu * two_over_w * k1
        mu += 1
        if mu >= nu:
            members.append(k1)
    return members[:count]


def continuation_sign(re, im):
    """m of the continuation for Re z < 0: +1 for im >= 0 (also -0.0), else -1."""
    return -1 if im < 0 else 1


def k_members(order, count, scaling, re, im):
    """(values, scales, terms): K(order + k, z) (scaled), the error scale s_k and, on the left
    half plane, the sizes (|K term|, |I term|) of the continuation as the routine forms them
    from v = -z: |K(nu, v)| and pi |I(nu, v)| unscaled, |e^v K(nu, v)| and pi |e^-v I(nu, v)|
    for scaling 2, where e^v K(nu, v) beyond the range is |e^-v K(nu, v)| instead (the routine
    then forms the K term at the member's scale) (None on the right half plane)."""
    nu = mpf(order)
    z = mpc(mpf(re), mpf(im))
    factor = mpmath.exp(z) if scaling == 2 else mpf(1)
    if re >= 0:  # also re = -0.0: the routine takes the right half plane path
        values = [v * factor for v in k_right(nu, count, z)]
        return values, [abs(v) for v in values], None
    m = continuation_sign(re, im)
    w = -z
    ks = k_right(nu, count, w)
    inner = abs(mpmath.exp(w)) if scaling == 2 else mpf(1)
    values, scales, terms = [], [], []
    for k in range(count):
        mu = nu + k
        i_term = _call(mpmath.besseli, mu, w)
        v = (mpmath.exp(-1j * m * mp.pi * mu) * ks[k] - 1j * m * mp.pi * i_term) * factor
        values.append(v)
        scales.append(max(abs(v), abs(ks[k] * factor), mp.pi * abs(i_term * factor)))
        k_size = abs(ks[k]) * inner
        if scaling == 2 and mpmath.log(k_size) > EXP_LIMIT:
            # Beyond the range the routine forms the K term at the member's scale, e^-v K(nu, v).
            k_size = abs(ks[k]) / inner
        terms.append((k_size, mp.pi * abs(i_term) / inner))
    return values, scales, terms


def agreed(evaluate):
    """evaluate() at two working precisions, raised until the complex results agree:
    (result, digits)."""
    agree = reference_data.relative_agreement(AGREEMENT_DIGITS)
    result, digits, _ = reference_data.agreed(evaluate, lambda low, high, _: agree(low[0], high[0]),
                                              WORKING_DIGITS, CHECK_DIGITS, MAX_DIGITS)
    return result, digits


def closed_form_half_integer(n, w, expected):
    """K(n + 1/2, w) = sqrt(pi / (2w)) e^(-w) sum_(k<=n) (n + k)! / (k! (n - k)!) (2w)^(-k)
    (DLMF 10.49.12), at a precision covering the cancellation of the terms (near the imaginary
    axis they exceed the sum by many orders), estimated from the expected value."""
    with mp.workdps(15):
        t, largest = mpf(1), mpf(1)
        for k in range(n):
            t = t * (n + k + 1) * (n - k) / ((k + 1) * 2 * abs(w))
            largest = max(largest, t)
        size = abs(expected / (mpmath.sqrt(mp.pi / (2 * w)) * mpmath.exp(-w)))
        lost = max(0, int(mpmath.log10(largest / size)) + 1)
    with mp.workdps(mp.dps + lost):
        s, t = mpc(0), mpc(1)
        for k in range(n + 1):
            s += t
            t = t * (n + k + 1) * (n - k) / ((k + 1) * 2 * w)
        return mpmath.sqrt(mp.pi / (2 * w)) * mpmath.exp(-w) * s


def check_k(order, count, re, im, digits):
    """Wronskian at the lowest member; the closed form for half-integer orders; a direct
    mpmath.besselk for |w| < 1 (its power-series form). Raises on failure. (mpmath.besselk at
    large orders and larger |w| is not used: it can fail to converge, and at order 9999.5,
    w = 7022 it returns 1.1e302 for 5.7e-307.)"""
    limit = mpf(10) ** -(AGREEMENT_DIGITS - 5)
    with mp.workdps(digits):
        nu = mpf(order)
        z = mpc(mpf(re), mpf(im))
        w = -z if re < 0 else z
        k0, k1 = k_right(nu, 2, w)
        i0 = _call(mpmath.besseli, nu, w)
        i1 = _call(mpmath.besseli, nu + 1, w)
        lhs = i0 * k1 + i1 * k0
        size = max(abs(i0 * k1), abs(i1 * k0), abs(1 / w))
        if abs(lhs - 1 / w) > limit * size:
            raise RuntimeError(f"Wronskian fails: order {order} z {re} {im}")
        if mpmath.frac(nu) == mpf(0.5):
            exact = closed_form_half_integer(int(nu), w, k0)
            if abs(exact - k0) > limit * abs(k0):
                raise RuntimeError(f"closed form disagrees: order {order} z {re} {im}")
        if abs(w) < 1:
            direct = mpmath.besselk(nu, w)
            if abs(direct - k0) > limit * abs(k0):
                raise RuntimeError(f"besselk disagrees: order {order} z {re} {im}")


def integral_k(nu, z):
    """int_0^oo exp(-z cosh t) cosh(nu t) dt, Re z > 0, split around the peak of the integrand.
    The integrand is divided by its size at the peak (mpmath.quad stops on an absolute error)."""
    t0 = mpmath.asinh(nu / z.real)

    def exponent(t):
        return -2 * z * mpmath.sinh(t / 2) ** 2 + nu * t  # -z (cosh t - 1) + nu t

    peak = exponent(t0).real

    def f(t):
        return mpmath.exp(exponent(t) - peak) * (1 + mpmath.exp(-2 * nu * t)) / 2

    end = t0 + 1
    while abs(f(end)) > mpf(10) ** -(mp.dps + 10):
        end += 1
    points = [end * j / 200 for j in range(201)]
    return mpmath.quad(f, points) * mpmath.exp(peak - z)


VERIFY_POINTS = [  # (order, re, im): integral representation, Re z > 0
    (86.0, 20.0, -10.0), (90.3, 50.0, 30.0), (120.0, 100.0, 0.0), (200.0, 300.0, 100.0),
    (500.0, 40.0, 5.0), (1000.0, 1000.0, 0.0), (9999.5, 7000.0, 0.0),
]
VERIFY_LEFT = [  # (order, re, im): continuation against mpmath.besselk off the cut
    (86.0, -30.0, 20.0), (90.3, -100.0, -40.0), (120.0, -5.0, 1.0),
]


def verify_oracle():
    limit = mpf(10) ** -(AGREEMENT_DIGITS - 5)
    with mp.workdps(WORKING_DIGITS + CHECK_DIGITS):
        for order, re, im in VERIFY_POINTS:
            nu, z = mpf(order), mpc(re, im)
            a = k_right(nu, 1, z)[0]
            b = integral_k(nu, z)
            if abs(a - b) > limit * abs(a):
                raise RuntimeError(f"integral disagrees: order {order} z {re} {im}: {a} {b}")
        for order, re, im in VERIFY_LEFT:
            a = k_members(order, 1, 1, re, im)[0][0]
            b = mpmath.besselk(mpf(order), mpc(re, im))
            if abs(a - b) > limit * abs(a):
                raise RuntimeError(f"continuation disagrees: order {order} z {re} {im}")
    print(f"oracle verified at {len(VERIFY_POINTS) + len(VERIFY_LEFT)} points", file=sys.stderr)


# ---------------------------------------------------------------------------------------------
# K point sets.

def k_moduli(order):
    lo, hi, steps = -3.0, 4.0, 28
    grid = [10.0 ** (lo + (hi - lo) * j / steps) for j in range(steps + 1)]
    return sorted(set(grid + [order * f for f in (0.5, 0.9, 1.0, 1.1, 2.0)]))


def _unit(t):
    return (math.cos(t), math.sin(t))


def k_directions():
    """(cos, sin) pairs, or 'edge+' / 'edge-' for the sector edge as a product of doubles."""
    edge = math.atan(SECTOR_EDGE)
    right = [(1.0, 0.0), (0.0, 1.0), (0.0, -1.0), (-0.0, 1.0), (-0.0, -1.0)]
    for t in (0.35, 0.8, edge - 0.01, edge + 0.01, 1.3):
        right += [_unit(t), _unit(-t)]
    right += ["edge+", "edge-"]
    left = [(-1.0, 0.0), (-1.0, -0.0)]
    for t in (0.35, 0.8, edge - 0.01, edge + 0.01, 1.3):
        c, s = _unit(t)
        left += [(-c, s), (-c, -s)]
    left += ["-edge+", "-edge-"]
    return right + left


def point(r, d):
    if isinstance(d, str):
        x = r / math.sqrt(1.0 + SECTOR_EDGE ** 2)
        re = -x if d.startswith("-") else x
        im = SECTOR_EDGE * x  # |Im z| = 1.7321 |Re z| as the routine evaluates it
        return (re, im if d.endswith("+") else -im)
    c, s = d
    return (r * c, r * s)


def k_accuracy_cases():
    cases = []
    directions = k_directions()
    combo = 0
    for order in ORDERS:
        points = [point(r, d) for r in k_moduli(order) for d in directions]
        for scaling in (1, 2):
            combo += 1
            j = 0
            for i, (re, im) in enumerate(points):
                if (i + combo) % 6 == 0:
                    cases.append((order, 1 + j % 10, scaling, re, im))
                    j += 1
        j = 0
        for sign in (1.0, -1.0):
            for d in TURNING_OFFSETS:
                for re in (0.0, 1e-3 * order, -1e-3 * order, 0.05 * order, -0.05 * order):
                    for scaling in (1, 2):
                        cases.append((order, 1 + j % 10, scaling, re, sign * order * (1.0 + d)))
                        j += 1
    return cases


# Status cases: (order, count, scaling, re, im, expected status). The underflow count is derived
# from the exact magnitudes and checked against the expectation of the case's kind.
STATUS_CASES = [
    # All members below the range on the positive real axis: zeros, underflow_count = count.
    (90.3, 3, 1, 800.0, 0.0, 0),
    (1000.0, 4, 1, 1500.0, 0.0, 0),
    (200.0, 2, 1, 900.0, 300.0, 0),
    # Leading members below the range: zeros counted, the rest computed.
    (9999.5, 10, 1, 7022.0, 0.0, 0),
    (1000.0, 10, 1, 1123.0, 0.0, 0),
    # Re z < 0, K(nu, -z) below the range: an underflowed K term contributes 0, the member is the
    # I term (status 0) ...
    (90.3, 1, 1, -706.0, 0.5, 0),
    # ... unless the I term's exponent is beyond exp_limit, the overflow limit of I itself (its
    # modulus, about e^697 in these cases, is not what the range test looks at): status 2.
    (90.3, 2, 1, -707.0, -0.0, 2),
    (1000.0, 1, 1, -1123.0, 0.0, 2),
    (200.0, 2, 1, -708.0, 1300.0, 2),
    # Tiny |z| at order 200: overflow, status 2.
    (200.0, 1, 1, 1e-3, 0.0, 2),
    (200.0, 3, 2, 0.5, 0.5, 2),
    (200.0, 2, 1, -1e-3, 1e-3, 2),
    # Top order or |z| above 32768: computed with reduced precision, status 3.
    (32760.5, 10, 1, 0.0, 32000.0, 3),
    (100.0, 2, 2, 40000.0, 0.0, 3),
]


def k_status_expectation(order, count, scaling, re, im, values):
    """(status, underflow_count, values as written) of a status case from exact magnitudes."""
    status = STATUS_CASE_STATUS[(order, count, scaling, re, im)]
    written, zeros = [], 0
    for v in values:
        lv = mpmath.log(abs(v))
        if abs(abs(lv) - EXP_LIMIT) < RANGE_MARGIN:
            raise RuntimeError(f"status case too close to the range limit: {order} {re} {im}")
        if lv < -EXP_LIMIT:
            zeros += 1
            written.append(mpc(0))
        else:
            written.append(v)
    return status, zeros, written


STATUS_CASE_STATUS = {c[:5]: c[5] for c in STATUS_CASES}


def i_exponent(nu, v):
    """Re of the exponent of I(nu, v) in the uniform expansion, nu (sqrt(1 + w^2) - ln((1 +
    sqrt(1 + w^2)) / w)), w = v / nu (DLMF 10.41.3): the quantity the range test compares."""
    w = v / nu
    s = mpmath.sqrt(1 + w * w)
    return mpmath.re(nu * (s - mpmath.log((1 + s) / w)))


def check_status_2(order, count, scaling, re, im, values, terms):
    """The stated reason for status 2 must hold: on the left half plane (unscaled) K(nu, -z)
    below the range and an I term's exponent beyond exp_limit, else an overflowing value."""
    if re < 0 and abs(re) > 100:
        if not min(mpmath.log(t[0]) for t in terms) < -EXP_LIMIT - RANGE_MARGIN:
            raise RuntimeError(f"K(-z) not below the range: {order} {re} {im}")
        exponents = [i_exponent(mpf(order) + k, -mpc(re, im)) for k in range(count)]
        if not max(exponents) > EXP_LIMIT + RANGE_MARGIN:
            raise RuntimeError(f"I exponent not beyond exp_limit: {order} {re} {im}")
    elif not mpmath.log(max(abs(v) for v in values)) > EXP_LIMIT + RANGE_MARGIN:
        raise RuntimeError(f"no overflow: {order} {re} {im}")


def terms_out_of_range(terms, margin):
    """A K term above exp(EXP_LIMIT + margin) or an I term above exp(EXP_LIMIT + margin): the
    routine reports status 2 (its range tests of the continuation's terms; a K term below the
    range contributes 0)."""
    return any(mpmath.log(k) > EXP_LIMIT + margin or mpmath.log(i) > EXP_LIMIT + margin
               for k, i in terms)


_fmt = reference_data.number_text


def evaluate_k(task):
    kind, (order, count, scaling, re, im) = task
    (values, scales, terms), digits = agreed(lambda: k_members(order, count, scaling, re, im))
    check_k(order, count, re, im, digits)
    head = [repr(order), None, str(scaling), repr(re), repr(im)]
    if kind == "status":
        status = STATUS_CASE_STATUS[(order, count, scaling, re, im)]
        head[1] = str(count)
        if status == 2:
            check_status_2(order, count, scaling, re, im, values, terms)
            return " ".join(head + ["2", "0"]), None
        status, zeros, written = k_status_expectation(order, count, scaling, re, im, values)
        members = []
        for v, s in zip(written, scales):
            if v == 0:
                members += ["0", "0", "0"]
            else:
                members += [_fmt(v.real, OUTPUT_DIGITS), _fmt(v.imag, OUTPUT_DIGITS),
                            _fmt(s, SCALE_DIGITS)]
        return " ".join(head + [str(status), str(zeros)] + members), None
    # Accuracy case: shorten from the top while the highest member is too large, else drop.
    def large(k):
        return scales[k] > MAX_MAGNITUDE or (terms is not None and (
            terms[k][0] > MAX_MAGNITUDE or terms[k][1] > MAX_MAGNITUDE))
    while count > 1 and large(count - 1):
        count -= 1
    values, scales = values[:count], scales[:count]
    terms = terms[:count] if terms is not None else None
    in_range = all(MIN_MAGNITUDE <= abs(v) <= MAX_MAGNITUDE for v in values)
    if terms is not None and in_range and terms_out_of_range(terms, RANGE_MARGIN):
        # A representable value whose continuation term the routine cannot form (e^v K(nu, v)
        # or pi I(nu, v) overflowing): status 2.
        head[1] = str(count)
        return " ".join(head + ["2", "0"]), "status 2 (continuation term out of range)"
    if any(large(k) for k in range(count)):
        return None, "overflow"
    if not in_range:
        return None, "underflow"
    if terms is not None and any(t[0] < MIN_MAGNITUDE for t in terms):
        return None, "K term near the range limit"
    members = []
    for v, s in zip(values, scales):
        members += [_fmt(v.real, OUTPUT_DIGITS), _fmt(v.imag, OUTPUT_DIGITS),
                    _fmt(s, SCALE_DIGITS)]
    head[1] = str(count)
    return " ".join(head + ["0", "0"] + members), None


# ---------------------------------------------------------------------------------------------
# Airy.

def airy_value(derivative, scaling, z):
    """(v, envelope): Ai or Ai' at z, scaled by exp(zeta) for scaling 2."""
    w = mpmath.expjpi(mpf(2) / 3)  # e^(2 pi i/3), at the working precision
    w2 = mpmath.expjpi(-mpf(2) / 3)
    v = mpmath.airyai(z, derivative=derivative)
    a = mpmath.airyai(w * z, derivative=derivative)
    b = mpmath.airyai(w2 * z, derivative=derivative)
    if derivative == 0:
        residual = v + w * a + w2 * b
    else:
        residual = v + w * w * a + w2 * w2 * b
    envelope = abs(a) + abs(b)
    factor = mpf(1)
    if scaling == 2:
        factor = mpmath.exp(mpf(2) / 3 * z ** mpf(1.5))
    return [v * factor], envelope * abs(factor), residual, envelope


def airy_maclaurin(derivative, z):
    """Sum of a_n z^n (derivative 0) or n a_n z^(n-1), a_(n+3) = a_n / ((n + 2)(n + 3))."""
    a = [1 / (mpf(3) ** (mpf(2) / 3) * mpmath.gamma(mpf(2) / 3)),
         -1 / (mpf(3) ** (mpf(1) / 3) * mpmath.gamma(mpf(1) / 3)), mpf(0)]
    total, n, recent = mpc(0), 0, []
    while True:
        a.append(a[n] / ((n + 2) * (n + 3)))
        t = a[n] * z ** n if derivative == 0 else (n + 1) * a[n + 1] * z ** n
        total += t
        recent = (recent + [abs(t)])[-3:]  # one in three coefficients is zero
        n += 1
        if n > 30 and max(recent) < mpf(10) ** -(mp.dps + 5) * abs(total):
            return total


def evaluate_airy(task):
    derivative, scaling, re, im, status, underflow = task
    if re < 0 and im == 0:
        z = mpc(mpf(re), 0)  # the negative axis with +0.0: principal branch from above
    else:
        z = mpc(mpf(re), mpf(im))
    head = [str(derivative), str(scaling), repr(re), repr(im), str(status), str(underflow)]
    if status == 4:
        return " ".join(head + ["0", "0", "0"]), None
    (values, env_scaled, residual, envelope), digits = agreed(
        lambda: airy_value(derivative, scaling, z))
    v = values[0]
    if abs(residual) > mpf(10) ** -(AGREEMENT_DIGITS) * envelope:
        raise RuntimeError(f"Airy connection formula fails: {derivative} z {re} {im}")
    if abs(z) <= 2:
        with mp.workdps(digits):
            series = airy_maclaurin(derivative, z)
            unscaled = mpmath.airyai(z, derivative=derivative)
            if abs(series - unscaled) > mpf(10) ** -(AGREEMENT_DIGITS - 5) * abs(unscaled):
                raise RuntimeError(f"Airy series disagrees: {derivative} z {re} {im}")
    if underflow:
        lv = mpmath.log(abs(v))
        if not lv < -EXP_LIMIT - RANGE_MARGIN:
            raise RuntimeError(f"Airy value does not underflow: {re} {im}")
        return " ".join(head + ["0", "0", "0"]), None
    if status == 2:
        if not mpmath.log(abs(v)) > EXP_LIMIT + RANGE_MARGIN:
            raise RuntimeError(f"Airy value does not overflow: {re} {im}")
        return " ".join(head + ["0", "0", "0"]), None
    if not (MIN_MAGNITUDE <= abs(v) or (re, im) in NEAR_UNDERFLOW_POINTS) or abs(v) > MAX_MAGNITUDE:
        return None, "range"
    if abs(mpmath.arg(z)) < 2 * mp.pi / 3 - mpf("1e-9"):
        env_scaled = mpf(0)  # used only where Ai oscillates; elsewhere it can leave the range
    fields = [_fmt(v.real, OUTPUT_DIGITS), _fmt(v.imag, OUTPUT_DIGITS),
              _fmt(env_scaled, SCALE_DIGITS)]
    return " ".join(head + fields), None


def airy_point(r, k):
    """r e^(i k pi/12), k in -11..12, with exact axes (+0.0 on the negative real axis)."""
    if k == 0:
        return (r, 0.0)
    if k == 12:
        return (-r, 0.0)
    if k == 6:
        return (0.0, r)
    if k == -6:
        return (0.0, -r)
    t = k * math.pi / 12
    return (r * math.cos(t), r * math.sin(t))


# (derivative, (re, im)): Ai at e^-699.5 and Ai' at e^-698.3, with |K| near e^-701 and e^-703.
NEAR_UNDERFLOW_CASES = [
    (0, (518.9552535863946, -854.8014066290958)),
    (1, (float.fromhex("0x1.755316b38d9f6p+8"), float.fromhex("-0x1.28ec139a26111p+9"))),
]
NEAR_UNDERFLOW_POINTS = {point for _, point in NEAR_UNDERFLOW_CASES}


def airy_cases():
    cases = []
    moduli = sorted(set([10.0 ** (-3 + 5 * j / 20) for j in range(21)] + [1.0, 1.01]))
    for r in moduli:
        for k in range(-11, 13):
            re, im = airy_point(r, k)
            for derivative in (0, 1):
                for scaling in (1, 2):
                    cases.append((derivative, scaling, re, im, 0, 0))
    # At and near zeros of Ai and Ai' on the negative real axis.
    with mp.workdps(30):
        zeros = [float(mpmath.airyaizero(n)) for n in (1, 2, 10, 100, 300)]
        dzeros = [float(mpmath.airyaizero(n, derivative=1)) for n in (1, 2, 10, 100, 300)]
    for derivative, points in ((0, zeros), (1, dzeros)):
        for x in points:
            for re, im in ((x, 0.0), (x, 1e-3), (x, -1e-3), (x * (1 + 1e-9), 0.0)):
                for scaling in (1, 2):
                    cases.append((derivative, scaling, re, im, 0, 0))
    # Unscaled beyond the underflow point on the positive real axis and just off it.
    for derivative in (0, 1):
        for re, im in ((104.0, 0.0), (110.0, 0.0), (300.0, 0.0), (1000.0, 0.0),
                       (110.0 * math.cos(0.1), 110.0 * math.sin(0.1))):
            cases.append((derivative, 1, re, im, 0, 1))
    # |z| in (1024, 1048576): status 3, computed. Scaled everywhere; unscaled where |Ai| is of
    # moderate size (the rays arg z = +-pi/3 and the negative axis).
    for r in (1100.0, 1e4, 1e5, 1048575.0):
        for derivative in (0, 1):
            for k in range(-11, 13, 2):
                cases.append((derivative, 2) + airy_point(r, k) + (3, 0))
            cases.append((derivative, 2) + airy_point(r, 12) + (3, 0))
            for k in (-4, 4, 12):
                cases.append((derivative, 1) + airy_point(r, k) + (3, 0))
    # Beyond 1048576: status 4, not computed.
    for r in (1048577.0, 1e7, 1e12):
        for k in (0, 6, 12):
            for derivative in (0, 1):
                cases.append((derivative, 2) + airy_point(r, k) + (4, 0))
    # Unscaled overflow: status 2.
    for derivative in (0, 1):
        for re, im in ((0.0, 150.0), (-120.0, 80.0), (-200.0 * math.cos(0.5), -200.0 * math.sin(0.5))):
            cases.append((derivative, 1, re, im, 2, 0))
    # Unscaled values just above the underflow threshold, where K(1/3) or K(2/3) at zeta alone
    # underflows and the factor sqrt(z) or z lifts the value into the range: a value, not a zero.
    for derivative, (re, im) in NEAR_UNDERFLOW_CASES:
        cases.append((derivative, 1, re, im, 0, 0))
    return cases


# ---------------------------------------------------------------------------------------------
# Output.

def run(pool, function, tasks):
    """Lines in task order; counts of the dropped cases and of the derived status cases (a
    function returns (line or None, reason or None))."""
    lines, seen, counts = [], set(), {}
    for line, reason in pool.imap(function, tasks, chunksize=1):
        if line is not None and line in seen:
            reason, line = "duplicate", None
        if reason is not None:
            counts[reason] = counts.get(reason, 0) + 1
        if line is not None:
            seen.add(line)
            lines.append(line)
    return lines, counts


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--only=")]
    only = [a[len("--only="):] for a in sys.argv[1:] if a.startswith("--only=")]
    sets = only or ["k", "airy"]
    out_dir = args[0] if args else os.path.join("tests", "data")
    os.makedirs(out_dir, exist_ok=True)
    precision = f"(mpmath, >= {WORKING_DIGITS + CHECK_DIGITS} digits)"
    with reference_data.pool() as pool:
        if "k" in sets:
            verify_oracle()
            tasks = [("status", c[:5]) for c in STATUS_CASES]
            tasks += [("accuracy", c) for c in k_accuracy_cases()]
            lines, dropped = run(pool, evaluate_k, tasks)
            reference_data.write_reference_file(
                os.path.join(out_dir, "large_order_k_reference.txt"),
                f"# regenerate: {REGENERATE} {precision}; {K_COLUMNS}", K_FIELDS, MEMBER_FIELDS,
                lines)
            print(f"large_order_k_reference.txt: {len(lines)} cases; {dropped}",
                  file=sys.stderr)
        if "airy" in sets:
            lines, dropped = run(pool, evaluate_airy, airy_cases())
            reference_data.write_reference_file(
                os.path.join(out_dir, "airy_ai_reference.txt"),
                f"# regenerate: {REGENERATE} {precision}; {AIRY_COLUMNS}", AIRY_FIELDS,
                MEMBER_FIELDS, lines)
            print(f"airy_ai_reference.txt: {len(lines)} cases; {dropped}",
                  file=sys.stderr)


if __name__ == "__main__":
    main()
