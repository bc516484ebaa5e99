#!/usr/bin/env python3
"""Generate the reference data of the entry accuracy tests (tests/data/entries_*.txt).

Files and layouts (one case per line, '#' lines are comments):

  entries_{i,j,y,h1,h2}.txt   order count scaling re(z) im(z), then re(v_k) im(v_k) a_k for each
                              member k = 0..count-1, v_k = C(order + k, z) times the scale factor
                              of the entry for scaling 2:
                                I: exp(-|Re z|)   J, Y: exp(-|Im z|)   H1: exp(-i z)   H2: exp(i z)
  entries_bi.txt, entries_bi_prime.txt
                              0 1 scaling re(z) im(z) re(v) im(v) a, v = Bi(z) resp. Bi'(z) times
                              exp(-|Re zeta|) for scaling 2, zeta = (2/3) z^(3/2) (principal)
  entries_status.txt          name order count scaling re(z) im(z) status underflow_count, then
                              re(v_k) im(v_k) a_k for each member (0 0 0 where the member is
                              expected to be zero or is not computed); name is I J Y H1 H2 BI BIP

order, re(z) and im(z) are shortest round-trip decimals of doubles (the test reads back exactly the
argument the oracle saw); values carry 18 significant digits, the envelope a_k 4.

The envelope a_k (same scale factor as v_k) is the local amplitude of the solution of the
differential equation the member satisfies,
    a = sqrt(|C|^2 + |C'|^2 / q),
    q = |1 -+ mu^2 / z^2| + 1 / (4 |z|^2) + (1 + mu)^(-2/3)     (- for J, Y, H; + for I),
    q = |z| + 1 with C'' = z C                                   (Bi; for Bi', C' = z Bi),
with mu = order + k and C' from the recurrences C'(mu) = (mu / z) C(mu) - C(mu + 1) (J, Y, H) and
I'(mu) = (mu / z) I(mu) + I(mu + 1). Where one exponential dominates, |C'| ~ sqrt(q) |C| and a is
within a small factor of |C| (at most about 2); where two exponentials of equal size combine (J, Y
and H on or near the real axis beyond the turning point, I near the imaginary axis, Bi near its
anti-Stokes lines) a is their common size, the modulus M = sqrt(J^2 + Y^2) of DLMF 10.18 up to a
factor between 1/sqrt(2) and 1: near a zero of C, |C| falls far below a while the library's
rounding errors, made on the terms, stay proportional to a. The q terms 1/(4|z|^2) (small z, order
0) and (1 + mu)^(-2/3) (the turning point z ~ mu, where 1 - mu^2/z^2 vanishes) keep a close to |C|
where C has no zero nearby.

Branches: principal, cut on the negative real axis. For z exactly on the cut the library gives the
value from above (arg z = pi) whatever the sign of the zero imaginary part: its side tests are
"Im z < 0", false for -0.0 (checked against the library; the data hold the upper-side value for
both zero signs). On the cut the oracle uses the exact reflections (DLMF 10.11.1, 10.11.2, 10.34.1)
  I(nu, -x) = e^(i pi nu) I(nu, x),  J(nu, -x) = e^(i pi nu) J(nu, x),
  Y(nu, -x) = e^(-i pi nu) Y(nu, x) + 2 i cos(pi nu) J(nu, x),
checked against mpmath just above the cut (-x + i 1e-50 x at 70 digits).
H1 and H2 come from K (DLMF 10.27.8),
  H1(nu, z) = (2 / (pi i)) e^(-i pi nu / 2) K(nu, z e^(-i pi/2)),
  H2(nu, z) = -(2 / (pi i)) e^(i pi nu / 2) K(nu, z e^(i pi/2)),
with K continued past the imaginary axis by K(nu, w e^(m pi i)) = e^(-m nu pi i) K(nu, w)
- m pi i I(nu, w), m = +-1, Re w >= 0 (DLMF 10.34.2), so that exponentially small H values keep
their digits (mpmath's own Hankel functions form J + i Y and lose them). K(nu + k, w) is mpmath's at
the fractional part of nu and one above, the rest by the forward recurrence (see _k_sequence).

Oracle: mpmath (besseli, besselj, bessely, besselk, airybi, airyai) as a black box at the exact
binary values of order and z, at WORKING_DIGITS and WORKING_DIGITS + CHECK_DIGITS: every member
(and the extra one of the derivative) must agree between the two to 10^-AGREEMENT_DIGITS of its
envelope (the extra member: of its modulus), else both precisions double; the values written are
those of the higher precision. (The second precision matters: mpmath's J of integer order on the
imaginary axis, e.g. J(10, -0.001i), loses 20 of 40 digits.) Independent self-checks on the
agreed values (the generator stops if one fails):
  - the Wronskian J(mu+1) Y(mu) - J(mu) Y(mu+1) = 2 / (pi z) (DLMF 10.5.5),
  - H1 = J + i Y and H2 = J - i Y against mpmath's J and Y (relative to |J| + |Y|),
  - the Wronskian I(mu) K(mu+1) + I(mu+1) K(mu) = 1 / z (DLMF 10.28.2),
  - Ai(z) Bi'(z) - Ai'(z) Bi(z) = 1 / pi (DLMF 9.2.8),
  - the reflections on the cut against mpmath just above it.

Range: members outside [MIN_MAGNITUDE ~ 1.8e-287, MAX_MAGNITUDE = 1e300] are not accuracy members
(MIN_MAGNITUDE: see its definition); a sequence is cut to its leading members in range, a case whose first member is out of range is dropped (counts on
stderr). The status file holds chosen cases beyond the range and the size limits; their expected
status and underflow count are predicted from the mpmath magnitudes and the limits the library
derives from the double format (below). A member within a factor STATUS_MARGIN of the overflow or
underflow limit is refused (the generator stops) rather than guessed.

Point sets (deterministic): for each order a grid of moduli (log-spaced 1e-3 .. 1e4, fewer per
decade above order 85, plus the method boundaries: 2, large_z_radius ~ 21.78, the order threshold
85.92, 1000, the turning point |z| = order, 2 sqrt(top + 1) and top^2 / 2 of the I driver) and
DIRECTIONS: k pi / 12, k = -11..12, with the axes exact and both signs of zero on the real and
imaginary axes. Each modulus takes DIRECTIONS_PER_MODULUS directions spread around the circle and
shifting with the modulus, a scaling and a count (1, 2, 5 or 10) that alternate, so that every
direction meets every modulus range. All five Bessel functions share the points.

Usage: python3 tools/generate_entries_reference.py [output directory, default tests/data]
"""
import math
import multiprocessing
import os
import sys

import mpmath
from mpmath import mp, mpc, mpf

WORKING_DIGITS = 40
CHECK_DIGITS = 15
AGREEMENT_DIGITS = 30
MAX_DIGITS = 320
CHECK_TOLERANCE = mpf("1e-25")
VALUE_DIGITS = 18
ENVELOPE_DIGITS = 4
MAX_MAGNITUDE = mpf("1e300")
FLUSH_MAGNITUDE = mpf("1e-305")   # parts below it are written as 0 (negligible normwise)
# mpmath's defaults first; where they give up (large |z| and order: deep cancellation in the
# series, or the asymptotic series of K), again with these limits.
RETRY_OPTIONS = {"maxprec": 200000, "maxterms": 10 ** 6}

# Limits of the library, derived there from the double format (bessel/core/precision_parameters,
# bessel/entries): they decide the status of a request.
EXP_LIMIT = 700.92179369444591            # |ln|value|| above it: overflow / underflow
SCALE_LIMIT = 664.87164553371019          # |ln|value|| above it: computed in scaled form
SIZE_LIMIT = 0.5 * 2147483647             # |z| or top order above it: status 4
ROOT_LIMIT = math.sqrt(SIZE_LIMIT)        # above it: status 3
BI_LIMIT = SIZE_LIMIT ** (2.0 / 3.0)      # Bi, Bi': |z| above it status 4
BI_ROOT_LIMIT = math.sqrt(BI_LIMIT)       # above it status 3
TINY_ARGUMENT = 1000.0 * 2.2250738585072014e-308  # H: |z| below it is status 2
STATUS_MARGIN = 30.0
# Below e^-SCALE_LIMIT ~ 1.8e-289 the library forms values times 1/tolerance and may count a member
# as underflowed (zero) when the smaller part of its scaled value looks significant. The accuracy
# sets stay a factor 100 above that level.
MIN_MAGNITUDE = 100 * mpmath.exp(-mpf(SCALE_LIMIT))

ORDERS = [0.0, 0.3, 1.0, 2.5, 10.0, 40.5, 85.0, 90.0, 200.0, 1000.0]
COUNTS = [1, 2, 5, 10]
DIRECTIONS_PER_MODULUS = 4
BESSEL_FUNCTIONS = ("I", "J", "Y", "H1", "H2")

REGENERATE = "python3 tools/generate_entries_reference.py tests/data"


def _directions():
    """(re, im) of modulus r for each direction, in angle order, as functions of r."""
    out = [lambda r: (-r, -0.0)]                      # negative real axis, Im z = -0.0
    for k in range(-11, 13):
        if k == -6:
            out.append(lambda r: (0.0, -r))
            out.append(lambda r: (-0.0, -r))
        elif k == 0:
            out.append(lambda r: (r, 0.0))
            out.append(lambda r: (r, -0.0))
        elif k == 6:
            out.append(lambda r: (0.0, r))
            out.append(lambda r: (-0.0, r))
        elif k == 12:
            out.append(lambda r: (-r, 0.0))
        else:
            t = k * math.pi / 12.0
            out.append(lambda r, t=t: (r * math.cos(t), r * math.sin(t)))
    return out


DIRECTIONS = _directions()
assert len(DIRECTIONS) == 28


def _nice(x):
    return float("%.4g" % x)


def bessel_moduli(order):
    """Log grid plus the boundaries of the I driver (on |w| = |z|, w = z or -+i z): 2 and
    2 sqrt(top + 1) (power series), large_z_radius ~ 21.78, the order threshold 85.92 (taken by
    |z| too), top^2 / 2 (large-|z| expansion), the turning point |z| = order, and 1000."""
    per_decade = 3 if order <= 85 else 2
    grid = [10.0 ** (-3 + i / per_decade) for i in range(7 * per_decade + 1)]
    grid += [1.9, 2.1, 21.5, 22.1, 85.0, 87.0, 990.0, 1010.0]
    if order >= 10:
        grid += [0.9 * order, order, 1.1 * order]
    for top in (order, order + 9):
        for f in (0.98, 1.02):
            grid.append(2.0 * math.sqrt(top + 1.0) * f)
            if top >= 10 and top * top / 2.0 <= 1e4:
                grid.append(top * top / 2.0 * f)
    return sorted(set(_nice(r) for r in grid if 1e-3 <= r <= 1e4))


def bessel_cases():
    cases = []
    for o, order in enumerate(ORDERS):
        for m, r in enumerate(bessel_moduli(order)):
            for j in range(DIRECTIONS_PER_MODULUS):
                d = (3 * m + 7 * j + o) % len(DIRECTIONS)
                scaling = 1 + (j + m // 2 + o) % 2
                count = COUNTS[(m + 3 * j + o) % len(COUNTS)]
                re, im = DIRECTIONS[d](r)
                cases.append((order, count, scaling, re, im))
    return cases


def airy_cases():
    grid = [10.0 ** (-3 + i / 6.0) for i in range(31)] + [0.99, 1.01]
    moduli = sorted(set(_nice(r) for r in grid))
    cases = []
    for m, r in enumerate(moduli):
        for d, direction in enumerate(DIRECTIONS):
            re, im = direction(r)
            cases.append((1 + (m + d) % 2, re, im))
    return cases


# ---------------------------------------------------------------------------------------------
# Oracle (at the current mp precision). z is given as the pair of doubles (re, im) so that the
# sign of a zero part is known; "on the cut" means Im z = +-0.0 and Re z < 0 (upper side taken).

def _call(f, mu, z):
    try:
        return f(mu, z)
    except (ValueError, mpmath.libmp.NoConvergence):
        return f(mu, z, **RETRY_OPTIONS)


def _on_cut(re, im):
    return im == 0.0 and re < 0.0


def _phase(re, im):
    """arg z in (-pi, pi], the cut taken from above."""
    if _on_cut(re, im):
        return mp.pi
    return mpmath.atan2(mpf(im), mpf(re))


def _k_sequence(nu, count, w):
    """K(nu + k, w), k = 0..count, Re w >= 0: K at the fractional part of nu and one above from
    mpmath, the rest by the forward recurrence K(mu + 1) = K(mu - 1) + (2 mu / w) K(mu), stable
    for Re w >= 0 (K dominates I as the order grows). mpmath's K is slow where order and |w| are
    both large (minutes at order and |w| ~ 1000); the recurrence costs nothing, and the I/K
    Wronskian and H = J +- i Y self-checks test its results against mpmath's I, J and Y."""
    n = int(mpmath.floor(nu))
    f = nu - n
    seq = [mpc(_call(mpmath.besselk, f, w)), mpc(_call(mpmath.besselk, f + 1, w))]
    for j in range(1, n + count):
        seq.append(seq[-2] + (2 * (f + j) / w) * seq[-1])
    return seq[n:n + count + 1]


def _k_continued_sequence(nu, count, w, m):
    """K((nu + k), w e^(m pi i)), k = 0..count, Re w >= 0, m in {-1, 0, 1}."""
    ks = _k_sequence(nu, count, w)
    if m == 0:
        return ks
    return [mpmath.expjpi(-m * (nu + k)) * ks[k]
            - m * mpc(0, 1) * mp.pi * _call(mpmath.besseli, nu + k, w) for k in range(count + 1)]


def _hankel_sequence(kind, nu, count, re, im):
    """H(kind)(nu + k, z), k = 0..count."""
    z = mpc(re, im)
    theta = _phase(re, im)
    if kind == 1:
        # z e^(-i pi/2): phase theta - pi/2; below -pi/2 write it as w e^(-i pi), w = i z.
        w, m = (mpc(0, -1) * z, 0) if theta >= 0 else (mpc(0, 1) * z, -1)
        ks = _k_continued_sequence(nu, count, w, m)
        return [mpc(0, -2) / mp.pi * mpmath.expjpi(-(nu + k) / 2) * ks[k] for k in range(count + 1)]
    # z e^(i pi/2): phase theta + pi/2; above pi/2 write it as w e^(i pi), w = -i z.
    w, m = (mpc(0, 1) * z, 0) if theta <= 0 else (mpc(0, -1) * z, 1)
    ks = _k_continued_sequence(nu, count, w, m)
    return [mpc(0, 2) / mp.pi * mpmath.expjpi((nu + k) / 2) * ks[k] for k in range(count + 1)]


def bessel_function(name, mu, re, im):
    """I, J or Y of order mu."""
    if _on_cut(re, im):
        x = mpf(-re)
        if name == "I":
            return mpmath.expjpi(mu) * _call(mpmath.besseli, mu, x)
        if name == "J":
            return mpmath.expjpi(mu) * _call(mpmath.besselj, mu, x)
        if name == "Y":
            return (mpmath.expjpi(-mu) * _call(mpmath.bessely, mu, x)
                    + mpc(0, 2) * mpmath.cospi(mu) * _call(mpmath.besselj, mu, x))
    z = mpc(re, im)
    f = {"I": mpmath.besseli, "J": mpmath.besselj, "Y": mpmath.bessely}[name]
    return mpc(_call(f, mu, z))


def scale_factor(name, re, im):
    z = mpc(re, im)
    if name == "I":
        return mpmath.exp(-abs(mpf(re)))
    if name in ("J", "Y"):
        return mpmath.exp(-abs(mpf(im)))
    if name == "H1":
        return mpmath.exp(mpc(0, -1) * z)
    return mpmath.exp(mpc(0, 1) * z)


def _raw_sequence(name, order, count, re, im):
    """C(order + k, z), k = 0..count (one member more, for the derivative)."""
    nu = mpf(order)
    if name in ("H1", "H2"):
        return _hankel_sequence(1 if name == "H1" else 2, nu, count, re, im)
    return [bessel_function(name, nu + k, re, im) for k in range(count + 1)]


def _envelopes(name, order, count, re, im, raw):
    z = mpc(re, im)
    nu = mpf(order)
    sign = 1 if name == "I" else -1
    out = []
    for k in range(count):
        mu = nu + k
        derivative = (mu / z) * raw[k] + sign * raw[k + 1]
        q = abs(1 + sign * mu * mu / (z * z)) + 1 / (4 * abs(z) ** 2) + (1 + mu) ** (-mpf(2) / 3)
        out.append(mpmath.sqrt(abs(raw[k]) ** 2 + abs(derivative) ** 2 / q))
    return out


def bessel_members(name, order, count, scaling, re, im):
    """(values, envelopes) at the current precision, scale factor applied."""
    raw = _raw_sequence(name, order, count, re, im)
    return _scaled(name, order, count, scaling, re, im, raw)


def _scaled(name, order, count, scaling, re, im, raw):
    env = _envelopes(name, order, count, re, im, raw)
    f = scale_factor(name, re, im) if scaling == 2 else mpf(1)
    return [raw[k] * f for k in range(count)], [e * abs(f) for e in env]


def _bundle(order, count, re, im):
    """Unscaled members order .. order + count of every Bessel function, each with the scales of
    its agreement test: the envelopes, and the modulus for the extra member."""
    out = []
    for name in BESSEL_FUNCTIONS:
        raw = _raw_sequence(name, order, count, re, im)
        out.append((raw, _envelopes(name, order, count, re, im, raw) + [abs(raw[count])]))
    return out


def agreed(compute):
    """compute() -> [(numbers, scales), ...] at two precisions, agreeing to 10^-AGREEMENT_DIGITS
    of the scales: (the result at the higher precision, that precision)."""
    digits = WORKING_DIGITS
    limit = mpf(10) ** -AGREEMENT_DIGITS
    while True:
        with mp.workdps(digits):
            low = compute()
        with mp.workdps(digits + CHECK_DIGITS):
            high = compute()
        if all(abs(a - b) <= limit * s for (lv, _), (hv, hs) in zip(low, high)
               for a, b, s in zip(lv, hv, hs)):
            return high, digits + CHECK_DIGITS
        digits *= 2
        if digits > MAX_DIGITS:
            raise RuntimeError("no agreement between precisions: %r" % (compute,))


def _check(condition, what):
    if not condition:
        raise RuntimeError("self-check failed: " + what)


def _self_checks(case, raw):
    """Cross-checks between the functions at one point (unscaled members, order .. order+count)."""
    order, count, scaling, re, im = case
    z = mpc(re, im)
    nu = mpf(order)
    what = "%r" % (case,)
    j, y, i, h1, h2 = raw["J"], raw["Y"], raw["I"], raw["H1"], raw["H2"]
    for k in range(count):
        a, b = j[k + 1] * y[k], j[k] * y[k + 1]
        _check(abs(a - b - 2 / (mp.pi * z)) <= CHECK_TOLERANCE * (abs(a) + abs(b)),
               "J/Y Wronskian " + what)
    for k in range(count + 1):
        s = abs(j[k]) + abs(y[k])
        _check(abs(h1[k] - (j[k] + mpc(0, 1) * y[k])) <= CHECK_TOLERANCE * s, "H1 = J + iY " + what)
        _check(abs(h2[k] - (j[k] - mpc(0, 1) * y[k])) <= CHECK_TOLERANCE * s, "H2 = J - iY " + what)
    # I against K at the same point, K continued from the right half plane.
    theta = _phase(re, im)
    if abs(theta) <= mp.pi / 2:
        w, m = z, 0
    else:
        w, m = -z, (1 if theta > 0 else -1)
    kk = _k_continued_sequence(nu, count, w, m)
    for k in range(count):
        a, b = i[k] * kk[k + 1], i[k + 1] * kk[k]
        _check(abs(a + b - 1 / z) <= CHECK_TOLERANCE * (abs(a) + abs(b)), "I/K Wronskian " + what)
    if _on_cut(re, im):
        # The reflections against mpmath just above the cut.
        with mp.workdps(70):
            zz = mpc(re, -re * mpf("1e-50"))
            for name in ("I", "J", "Y"):
                f = {"I": mpmath.besseli, "J": mpmath.besselj, "Y": mpmath.bessely}[name]
                for k in range(count + 1):
                    above = _call(f, nu + k, zz)
                    c = raw[name][k]
                    scale = abs(c) + abs(raw["J"][k]) + abs(raw["Y"][k])
                    _check(abs(above - c) <= CHECK_TOLERANCE * scale, "cut, %s %s" % (name, what))


def _in_range(values, envelopes):
    return [MIN_MAGNITUDE <= abs(v) <= MAX_MAGNITUDE and e <= MAX_MAGNITUDE
            for v, e in zip(values, envelopes)]


def evaluate_bessel_case(case):
    """The line of each function's file (None where dropped)."""
    order, count, scaling, re, im = case
    bundle, digits = agreed(lambda: _bundle(order, count, re, im))
    lines = {}
    with mp.workdps(digits):
        raw = {name: part[0] for name, part in zip(BESSEL_FUNCTIONS, bundle)}
        _self_checks(case, raw)
        for name in BESSEL_FUNCTIONS:
            values, envelopes = _scaled(name, order, count, scaling, re, im, raw[name])
            ok = _in_range(values, envelopes)
            n = 0
            while n < count and ok[n]:
                n += 1
            lines[name] = (format_case(order, n, scaling, re, im, values[:n], envelopes[:n])
                           if n > 0 else None)
    return lines


# ---------------------------------------------------------------------------------------------
# Airy.

def airy_members(derivative, scaling, re, im):
    z = mpc(re, im)
    bi = mpmath.airybi(z)
    bip = mpmath.airybi(z, derivative=1)
    q = abs(z) + 1
    if derivative == 0:
        value, env = bi, mpmath.sqrt(abs(bi) ** 2 + abs(bip) ** 2 / q)
    else:
        value, env = bip, mpmath.sqrt(abs(bip) ** 2 + abs(z * bi) ** 2 / q)
    if scaling == 2:
        zeta = 2 * mpmath.power(z, mpf(3) / 2) / 3
        f = mpmath.exp(-abs(zeta.real))
        value, env = value * f, env * f
    return [value], [env]


def evaluate_airy_case(case):
    scaling, re, im = case
    with mp.workdps(WORKING_DIGITS):
        z = mpc(re, im)
        ai, aip = mpmath.airyai(z), mpmath.airyai(z, derivative=1)
        bi, bip = mpmath.airybi(z), mpmath.airybi(z, derivative=1)
        a, b = ai * bip, aip * bi
        _check(abs(a - b - 1 / mp.pi) <= CHECK_TOLERANCE * (abs(a) + abs(b)),
               "Airy Wronskian %r" % (case,))
    out = []
    for derivative in (0, 1):
        (values, envelopes), = agreed(lambda d=derivative: [airy_members(d, scaling, re, im)])[0]
        if not all(_in_range(values, envelopes)):
            out.append(None)
            continue
        out.append(format_case(0.0, 1, scaling, re, im, values, envelopes))
    return out


# ---------------------------------------------------------------------------------------------
# Status cases: (name, order, count, scaling, re, im).

STATUS_CASES = [
    # Overflow (status 2): members far above e^EXP_LIMIT.
    ("I", 0.0, 2, 1, 720.0, 0.0),
    ("I", 0.3, 3, 1, -720.0, 5.0),
    ("J", 1.0, 3, 1, 0.0, 720.0),
    ("J", 2.5, 2, 1, 300.0, -760.0),
    ("Y", 1000.0, 2, 1, 1.0, 0.0),
    ("Y", 200.0, 2, 2, 1e-3, 0.0),
    ("Y", 0.0, 1, 1, 10.0, 730.0),
    ("H1", 200.0, 2, 1, 0.01, 0.0),
    ("H1", 0.0, 1, 1, 0.0, -720.0),
    ("H2", 85.0, 3, 2, 1e-3, 1e-3),
    ("H2", 0.0, 1, 1, 1e-306, 0.0),        # |z| below 1000 times the smallest normal
    ("H1", 1.0, 2, 2, -5e-306, 0.0),
    ("BI", 0.0, 1, 1, 120.0, 0.0),
    ("BIP", 0.0, 1, 1, 118.0, 10.0),
    # Underflow: top members of I (and of J through I) below e^-EXP_LIMIT are zero and counted.
    ("I", 40.0, 10, 1, 1e-5, 0.0),
    ("I", 40.0, 10, 2, -1e-5, 1e-6),
    ("J", 40.0, 10, 1, 0.0, 1e-5),
    ("J", 5.0, 10, 2, -1.35e-21, 0.0),
    ("I", 1000.0, 3, 1, 1e-3, 0.0),        # every member
    ("I", 80.0, 10, 1, 0.01791, 0.0),      # top members zero, the rest handed back below 85.92
    ("J", 80.0, 10, 2, 0.012664745111754, 0.012664745111754),
    ("H1", 0.0, 3, 1, 0.0, 730.0),         # K(order, 730) underflows: every member
    ("H2", 2.5, 2, 1, 5.0, -740.0),
    # Reduced precision (status 3): |z| or the top order above 32768.
    ("I", 0.0, 2, 2, 20000.0, 34641.01615137754),
    ("I", 10.0, 2, 2, -40000.0, 10000.0),
    ("J", 0.3, 3, 1, 50000.0, 0.0),
    ("J", 1.0, 2, 2, -30000.0, -30000.0),
    ("Y", 1.0, 2, 1, 40000.0, 0.0),
    ("Y", 2.5, 1, 2, -35000.0, 2000.0),
    ("H1", 2.5, 2, 2, -30000.0, 30000.0),
    ("H2", 0.0, 1, 2, 50000.0, -1000.0),
    ("H1", 32768.5, 2, 2, 40000.0, 100.0),
    ("BI", 0.0, 1, 2, 2000.0, 0.0),
    ("BIP", 0.0, 1, 2, -1500.0, 0.0),
    ("BI", 0.0, 1, 2, -1000.0, 1000.0),
    # Too large (status 4): nothing computed.
    ("I", 0.0, 1, 1, 2e9, 0.0),
    ("J", 1.0, 1, 2, 0.0, -2e9),
    ("Y", 0.0, 1, 2, 1.5e9, 1e9),
    ("H1", 0.0, 1, 2, 1e10, 0.0),
    ("H2", 1.2e9, 1, 1, 1.0, 0.0),
    ("I", 1073741820.0, 5, 2, 1.0, 0.0),
    ("BI", 0.0, 1, 2, 2e6, 0.0),
    ("BIP", 0.0, 1, 2, 0.0, -1.1e6),
]


def _status_members(name, order, count, scaling, re, im):
    if name in ("BI", "BIP"):
        return airy_members(1 if name == "BIP" else 0, scaling, re, im)
    return bessel_members(name, order, count, scaling, re, im)


def evaluate_status_case(case):
    name, order, count, scaling, re, im = case
    az = math.hypot(re, im)
    top = order + count - 1
    airy = name in ("BI", "BIP")
    if (airy and az > BI_LIMIT) or (not airy and max(az, top) > SIZE_LIMIT):
        return format_status(case, 4, 0, [0] * count, [0] * count)
    status = 3 if (airy and az > BI_ROOT_LIMIT) or (not airy and max(az, top) > ROOT_LIMIT) else 0
    if name in ("H1", "H2") and az < TINY_ARGUMENT:
        return format_status(case, 2, 0, [0] * count, [0] * count)
    with mp.workdps(WORKING_DIGITS):
        values, envelopes = _status_members(name, order, count, scaling, re, im)
    high = mpmath.exp(EXP_LIMIT)
    low = mpmath.exp(-EXP_LIMIT)
    zero = []
    for v in values:
        a = abs(v)
        if high / STATUS_MARGIN <= a <= high * STATUS_MARGIN or low / STATUS_MARGIN <= a <= low * STATUS_MARGIN:
            raise RuntimeError("status case too close to a limit: %r (|v| = %s)" % (case, mpmath.nstr(a, 5)))
        if a > high:
            return format_status(case, 2, 0, [0] * count, [0] * count)
        zero.append(a < low)
    if status == 0 and not any(zero):
        raise RuntimeError("status case without overflow, underflow or size status: %r" % (case,))
    (values, envelopes), = agreed(lambda: [_status_members(name, order, count, scaling, re, im)])[0]
    values = [0 if z else v for v, z in zip(values, zero)]
    envelopes = [0 if z else e for e, z in zip(envelopes, zero)]
    return format_status(case, status, sum(zero), values, envelopes)


# ---------------------------------------------------------------------------------------------
# Output.

def _number(x, digits):
    x = mpf(x)
    if x == 0 or abs(x) < FLUSH_MAGNITUDE:
        return "0"
    return mpmath.nstr(x, digits, min_fixed=0, max_fixed=0)


def _members_text(values, envelopes):
    parts = []
    for v, e in zip(values, envelopes):
        v = mpc(v)
        parts += [_number(v.real, VALUE_DIGITS), _number(v.imag, VALUE_DIGITS),
                  _number(e, ENVELOPE_DIGITS)]
    return " ".join(parts)


def format_case(order, count, scaling, re, im, values, envelopes):
    return "%r %d %d %r %r %s" % (order, count, scaling, re, im, _members_text(values, envelopes))


def format_status(case, status, underflow_count, values, envelopes):
    name, order, count, scaling, re, im = case
    return "%s %r %d %d %r %r %d %d %s" % (name, order, count, scaling, re, im, status,
                                          underflow_count, _members_text(values, envelopes))


COLUMNS = {
    "I": "I(order+k, z) (times exp(-|re z|) for scaling 2)",
    "J": "J(order+k, z) (times exp(-|im z|) for scaling 2)",
    "Y": "Y(order+k, z) (times exp(-|im z|) for scaling 2)",
    "H1": "H1(order+k, z) (times exp(-i z) for scaling 2)",
    "H2": "H2(order+k, z) (times exp(i z) for scaling 2)",
}


def header(what):
    return ("# regenerate: %s (mpmath, %d and %d digits); columns: %s\n"
            % (REGENERATE, WORKING_DIGITS, WORKING_DIGITS + CHECK_DIGITS, what))


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "tests/data"
    workers = max(1, min(12, (os.cpu_count() or 2) - 2))
    with multiprocessing.Pool(workers) as pool:
        status_lines = pool.map(evaluate_status_case, STATUS_CASES, chunksize=1)
        airy_lines = pool.map(evaluate_airy_case, airy_cases(), chunksize=4)
        cases = bessel_cases()
        results = []
        for n, r in enumerate(pool.imap(evaluate_bessel_case, cases, chunksize=1)):
            results.append(r)
            if n % 100 == 0:
                print("%d / %d" % (n, len(cases)), file=sys.stderr, flush=True)

    for name in BESSEL_FUNCTIONS:
        lines = [r[name] for r in results if r[name] is not None]
        with open(os.path.join(out_dir, "entries_%s.txt" % name.lower()), "w") as f:
            f.write(header("order count scaling re(z) im(z), then for k = 0..count-1: re, im of "
                           + COLUMNS[name] + " and its envelope"))
            f.write("\n".join(lines) + "\n")
        print("%s: %d cases (%d dropped: first member out of range)"
              % (name, len(lines), len(results) - len(lines)), file=sys.stderr)
    for d, file_name, what in ((0, "entries_bi.txt", "Bi(z)"), (1, "entries_bi_prime.txt", "Bi'(z)")):
        lines = [r[d] for r in airy_lines if r[d] is not None]
        with open(os.path.join(out_dir, file_name), "w") as f:
            f.write(header("0 1 scaling re(z) im(z) re, im of %s (times exp(-|re zeta|) for "
                           "scaling 2, zeta = (2/3) z^(3/2)) and its envelope" % what))
            f.write("\n".join(lines) + "\n")
        print("%s: %d cases (%d dropped)" % (what, len(lines), len(airy_lines) - len(lines)),
              file=sys.stderr)
    with open(os.path.join(out_dir, "entries_status.txt"), "w") as f:
        f.write(header("name order count scaling re(z) im(z) status underflow_count, then for "
                       "k = 0..count-1: re, im of the member and its envelope (0 0 0 where zero "
                       "or not computed); values scaled as in the entries_<name> files"))
        f.write("\n".join(status_lines) + "\n")


if __name__ == "__main__":
    main()
