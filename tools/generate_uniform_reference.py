#!/usr/bin/env python3
"""Generate the reference data of the accuracy tests of the two uniform large-order expansions
(tests/data/uniform_debye_reference.txt, tests/data/uniform_airy_reference.txt).
Each file opens with a description line and the #fields line naming the columns for the test
reader (tools/reference_data.py).

Debye expansion (debye_parameters), one case per line:

    nu kind re(z) im(z) shift re(v) im(v)

kind 1: v = I(nu, z) exp(-shift), kind 2: v = K(nu, z) exp(-shift); shift is the integer nearest
to ln|value|, so that every value is representable whatever its size (the test subtracts shift
from the real part of the routine's exponent before exponentiating).

Airy-type expansion (airy_uniform_parameters), zn in the closed fourth quadrant, zb = zn / nu:

    nu re(zn) im(zn), then re, im of x, e, s Ai(x), s Ai'(x), s J(nu, zn), a, b

x = nu^(2/3) zeta (the Airy argument), e = (2/3) nu zeta^(3/2) = nu (ln((1 + w)/zb) - w),
w = sqrt(1 - zb^2); one common factor s = exp(-floor(ln|J(nu, zn)|)) per line (the expansion is
linear in Ai, Ai', so it leaves the relative error of phi (a_sum Ai + b_sum Ai') against J
unchanged); a = sum_k A_k(zeta)/nu^(2k) and b = nu^(-4/3) sum_k B_k(zeta)/nu^(2k), k <= TERMS, the
routine's a_sum and b_sum (DLMF 10.20.4: J(nu, nu zb) ~ phi (a Ai(x) + b Ai'(x)) with
phi = (4 zeta / (1 - zb^2))^(1/4) / nu^(1/3), principal fourth root).
A_k, B_k are formed at high precision from the Debye polynomials u_k(t), t = 1/w, and the
coefficients lambda_j, mu_j (DLMF 10.20.10, 10.20.11, 10.41.10, 9.7.2), in exact rationals; their
terms cancel near the turning point, so the precision grows as |1 - zb^2| shrinks, and at zb = 1,
where the terms are singular but the sums analytic, they are taken at zb = 1 + 1e-30.
Branch of zeta: zth = (3/2)(ln((1 + w)/zb) - w) with the principal logarithm and square root,
its angle taken in [0, 2 pi) (an angle in (3 pi/2, 2 pi) would mean 3 pi/2; beyond rounding on
the axis zb > 1 it does not occur in the closed fourth quadrant, which is asserted), then
zeta = |zth|^(2/3) exp(i (2/3) angle): zeta lies in the closed upper half plane, and zeta^(1/2)
is taken as zth / zeta (the principal root flips sign on the negative real axis with the sign
of a rounding).

Oracle: mpmath (besseli, besselk, besselj, airyai) as a black box, at the exact binary values of
nu and z; K of integer order by the forward recurrence from K(0), K(1) (mpmath's besselk does
not converge for integer orders near 1000 at |z| >= 1000), checked against besselk directly for
orders <= 200. Every value is computed at WORKING_DIGITS and at WORKING_DIGITS + CHECK_DIGITS
(A_k, B_k at two higher precisions); the two must agree to AGREEMENT_DIGITS relative (else the
generator stops).
Self-check of the branch (the generator stops if it fails): phi (a Ai(x) + b Ai'(x)) must
reproduce J(nu, zn) to BRANCH_CHECK relative at every point. Points where its two terms cancel
(|phi| (|a Ai| + |b Ai'|) > MAX_CANCELLATION |J|, near zeros of J) are dropped: there the
relative error against J would measure the cancellation, not the routine (none is, with the
present points).

Point sets (deterministic, no randomness): Debye: orders 90, 200, 1000, 9999.7, |z|/nu in
RATIOS (|z| <= 1e5: beyond, mpmath's I takes minutes), arguments 0, +-0.5, +-1.04 (the sector
edge is +-pi/3), both functions. Airy: orders 100, 200, 1000, 9999.7, zb in AIRY_POINTS (near the
turning point inside and just outside |1 - zb^2| <= 1/4, the real axis on both sides of 1, the
negative imaginary axis, interior points; |zb| <= 2.5 for the order 9999.7, where mpmath's J
beyond the turning point takes many minutes).
Run time: about 10 minutes on a few cores (multiprocessing).

Usage: python3 tools/generate_uniform_reference.py [output directory, default tests/data]
"""
import math
import os
import sys
from fractions import Fraction

import mpmath
from mpmath import mp, mpc, mpf

import reference_data

WORKING_DIGITS = 40
CHECK_DIGITS = 15
AGREEMENT_DIGITS = 30
OUTPUT_DIGITS = 22
MAX_TERMS = 10 ** 6       # series terms allowed to mpmath's hypergeometric sums when the default
                          # is not enough (large |z|); not the default: it slows other cases badly
MAX_PRECISION_BITS = 400000  # working precision allowed then (J(nu, nu zb) with zb > 1 cancels
                             # terms of size about exp(nu (sqrt(1 + zb^2) - asinh(1/zb))))
TERMS = 6                 # A_k, B_k, k = 0..TERMS (the next term is below 1e-22 relative)
BRANCH_CHECK = mpf("1e-14")
MAX_CANCELLATION = 10

REGENERATE = "python3 tools/generate_uniform_reference.py tests/data"

DEBYE_ORDERS = [90.0, 200.0, 1000.0, 9999.7]
RATIOS = [0.01, 0.1, 0.5, 1.0, 2.0, 10.0, 100.0]
ANGLES = [0.0, 0.5, -0.5, 1.04, -1.04]

AIRY_ORDERS = [100.0, 200.0, 1000.0, 9999.7]
# zb = zn/nu as (re, im) decimal strings.
AIRY_POINTS = [
    # |1 - zb^2| <= 1/4: the routine's power series
    ("1", "0"), ("1.000001", "0"), ("1", "-0.000001"), ("0.95", "0"), ("1.05", "0"),
    ("0.9", "0"), ("1.1", "0"), ("1", "-0.05"), ("1", "-0.1"), ("0.93", "-0.06"),
    ("1.08", "-0.05"), ("0.95", "-0.12"), ("0.88", "0"), ("1.11", "0"),
    # just outside: the direct method near the switch
    ("0.86", "0"), ("1.125", "0"), ("1", "-0.13"), ("0.88", "-0.1"), ("1.1", "-0.1"),
    ("0.8", "0"), ("1.2", "0"), ("0.97", "-0.14"),
    # real axis, both sides of the turning point
    ("0.1", "0"), ("0.3", "0"), ("0.5", "0"), ("0.7", "0"), ("1.3", "0"), ("1.6", "0"),
    ("2", "0"), ("3", "0"), ("5", "0"),
    # negative imaginary axis
    ("0", "-0.1"), ("0", "-0.5"), ("0", "-1"), ("0", "-2"),
    # interior of the fourth quadrant
    ("0.5", "-0.5"), ("1.5", "-0.5"), ("2", "-1"), ("0.7", "-0.2"), ("3", "-3"),
    ("0.3", "-1.5"), ("1.2", "-0.3"), ("0.2", "-0.05"), ("5", "-0.5"),
]
SWITCH_MARGIN = mpf("0.003")  # no point this close to the switch |1 - zb^2| = 1/4


def _to_double_pair(z):
    """The nearest doubles to re z, im z (mpmath rounds correctly)."""
    return float(mpc(z).real), float(mpc(z).imag)


def _bessel(function, nu, z):
    try:
        return mpc(function(nu, z))
    except (mpmath.libmp.NoConvergence, ValueError):
        # Large |z|: many terms, and (J beyond the turning point) heavy cancellation.
        return mpc(function(nu, z, maxterms=MAX_TERMS, maxprec=MAX_PRECISION_BITS))


def _besselk_integer_order(n, z):
    """K(n, z) for integer n >= 1 by the forward recurrence K(m + 1) = K(m - 1) + (2m/z) K(m)
    from K(0, z), K(1, z) (DLMF 10.29.1): mpmath's besselk does not converge for integer orders
    near 1000 at |z| >= 1000. K is the dominant solution for Re z > 0, so the recurrence is stable;
    20 guard digits cover the rounding of n steps."""
    with mp.workdps(mp.dps + 20):
        previous, current = _bessel(mpmath.besselk, 0, z), _bessel(mpmath.besselk, 1, z)
        for m in range(1, int(n)):
            previous, current = current, previous + 2 * m / z * current
    return +current


def _besselk(nu, z):
    return _besselk_integer_order(nu, z) if nu == int(nu) else _bessel(mpmath.besselk, nu, z)


def _text(x):
    return reference_data.number_text(x, OUTPUT_DIGITS)


def _agreed(compute, what, digits=WORKING_DIGITS):
    """compute() at digits and at digits + CHECK_DIGITS; the higher one, after checking their
    agreement (an exact zero, x and e at zb = 1, must stay zero)."""
    try:
        high, _, _ = reference_data.agreed(compute,
                                           reference_data.relative_agreement(AGREEMENT_DIGITS),
                                           digits, CHECK_DIGITS, digits)
    except RuntimeError:
        raise RuntimeError(f"no agreement between precisions: {what}")
    return high


# ---------------------------------------------------------------------------------------------
# Debye expansion cases.

def debye_points():
    cases = []
    for nu in DEBYE_ORDERS:
        for ratio in RATIOS:
            if nu * ratio > 1e5 + 1:
                continue
            for angle in ANGLES:
                with mp.workdps(WORKING_DIGITS):
                    re, im = _to_double_pair(mpf(nu) * mpf(ratio) * mpmath.expj(mpf(angle)))
                for kind in (1, 2):
                    cases.append((nu, kind, re, im))
    return cases


def debye_line(case):
    nu, kind, re, im = case
    if kind == 1:
        compute = lambda: [_bessel(mpmath.besseli, mpf(nu), mpc(re, im))]
    else:
        compute = lambda: [_besselk(mpf(nu), mpc(re, im))]
    what = f"kind {kind} nu {nu} z {re} {im}"
    (value,) = _agreed(compute, what)
    if kind == 2 and nu == int(nu) and nu <= 200:
        # Self-check of the recurrence where mpmath's besselk converges quickly.
        with mp.workdps(WORKING_DIGITS + CHECK_DIGITS):
            direct = _bessel(mpmath.besselk, mpf(nu), mpc(re, im))
            if abs(direct - value) > mpf(10) ** -AGREEMENT_DIGITS * abs(value):
                raise RuntimeError(f"recurrence disagrees with besselk: {what}")
    with mp.workdps(WORKING_DIGITS + CHECK_DIGITS):
        shift = int(mpmath.nint(mpmath.log(abs(value))))
        v = value * mpmath.exp(-shift)
        return " ".join([repr(nu), str(kind), repr(re), repr(im), str(shift), _text(v.real),
                         _text(v.imag)])


# ---------------------------------------------------------------------------------------------
# Airy-type expansion: the truncated sums a, b from exact rational coefficients.

def _debye_polynomials(count):
    """u_0..u_{count-1} as coefficient lists in t: u_{k+1} = t^2 (1 - t^2) u_k' / 2
    + (1/8) int_0^t (1 - 5 s^2) u_k(s) ds (DLMF 10.41.9)."""
    u = [[Fraction(1)]]
    for _ in range(count - 1):
        p = u[-1]
        n = len(p) + 3
        q = [Fraction(0)] * n
        for i, c in enumerate(p):
            if i > 0:  # t^2 (1 - t^2) i c t^(i-1) / 2
                q[i + 1] += Fraction(i) * c / 2
                q[i + 3] -= Fraction(i) * c / 2
            q[i + 1] += c / (8 * (i + 1))  # (1/8) int c s^i
            q[i + 3] -= 5 * c / (8 * (i + 3))
        u.append(q)
    return u


def _lambda_mu(count):
    """lambda_j = (2j+1)(2j+3)...(6j-1) / (216^j j!), mu_j = -(6j+1)/(6j-1) lambda_j (DLMF 9.7.2)."""
    lam, mu = [Fraction(1)], [Fraction(1)]
    for j in range(1, count):
        num = 1
        for m in range(2 * j + 1, 6 * j, 2):
            num *= m
        lj = Fraction(num, 216 ** j * math.factorial(j))
        lam.append(lj)
        mu.append(-Fraction(6 * j + 1, 6 * j - 1) * lj)
    return lam, mu


U_POLYNOMIALS = _debye_polynomials(2 * TERMS + 2)
LAMBDA, MU = _lambda_mu(2 * TERMS + 2)


def _poly(coefficients, t):
    s = mpc(0)
    for c in reversed(coefficients):
        s = s * t + mpf(c.numerator) / c.denominator
    return s


def _rational(c):
    return mpf(c.numerator) / c.denominator


def airy_branch(zb):
    """(w, theta = ln((1+w)/zb) - w, zeta) with the branch of the module docstring."""
    w = mpmath.sqrt(1 - zb * zb)
    theta = mpmath.log((1 + w) / zb) - w
    zth = mpf(1.5) * theta
    angle = mpmath.arg(zth)
    if angle < 0:
        angle += 2 * mp.pi
    if angle > 3 * mp.pi / 2:
        if angle - 3 * mp.pi / 2 > mpf("1e-20"):  # more than rounding on the axis zb > 1
            raise RuntimeError(f"zeta^(3/2) off its branch at zb {zb}")
        angle = 3 * mp.pi / 2
    zeta = abs(zth) ** (mpf(2) / 3) * mpmath.expj(2 * angle / 3)
    return w, theta, zeta


def expansion_sums(nu, zn):
    """(phi, a, b) of the truncated expansion, a = sum_k A_k(zeta)/nu^(2k),
    b = nu^(-4/3) sum_k B_k(zeta)/nu^(2k), k <= TERMS, agreed between two high precisions.

    A_k and B_k lose about 3k + 2 digits per decade of |1 - zb^2| below 1 to cancellation. They are
    analytic at the turning point, where their terms are singular: at zb = 1 they are taken at
    zb = 1 + 1e-30 (a change of order 1e-30)."""
    def point():
        zb = mpc(zn) / nu
        return zb if zb != 1 else 1 + mpf("1e-30")

    with mp.workdps(WORKING_DIGITS):
        aw2 = abs(1 - point() ** 2)
    extra = (3 * TERMS + 2) * max(0, int(-mpmath.log10(aw2)) + 1) + 20

    def compute():
        w, theta, zeta = airy_branch(point())
        t = 1 / w
        # zeta^(1/2) on the branch of zeta^(3/2) = (3/2) theta: not the principal root, which
        # flips sign where zeta is negative real up to a rounding of either sign.
        root = mpf(1.5) * theta / zeta
        u = [_poly(p, t) for p in U_POLYNOMIALS]
        a, b = mpc(0), mpc(0)
        for k in range(TERMS + 1):
            ak = sum(_rational(MU[j]) * theta ** -j * u[2 * k - j] for j in range(2 * k + 1))
            bk = -sum(_rational(LAMBDA[j]) * theta ** -j * u[2 * k - j + 1]
                      for j in range(2 * k + 2)) / root
            a += ak / nu ** (2 * k)
            b += bk / nu ** (2 * k)
        phi = (4 * zeta / (w * w)) ** (mpf(1) / 4) / nu ** (mpf(1) / 3)
        return [phi, a, b / nu ** (mpf(4) / 3)]

    return _agreed(compute, f"expansion sums, nu {nu} zn {zn}", WORKING_DIGITS + extra)


def airy_points():
    cases = []
    for nu in AIRY_ORDERS:
        for re_text, im_text in AIRY_POINTS:
            with mp.workdps(WORKING_DIGITS):
                zb = mpc(mpf(re_text), mpf(im_text))
                if nu > 5000 and abs(zb) > 2.5:
                    continue  # J takes mpmath many minutes there (see MAX_PRECISION_BITS)
                if abs(abs(1 - zb * zb) - mpf(0.25)) < SWITCH_MARGIN:
                    raise RuntimeError(f"point too close to the switch: {zb}")
                re, im = _to_double_pair(mpf(nu) * zb)
            cases.append((nu, re, im))
    return cases


def airy_line(case):
    """The output line of one point, or (None, reason)."""
    nu, re, im = case
    what = f"nu {nu} zn {re} {im}"

    def compute():
        zb = mpc(re, im) / mpf(nu)
        if zb == 1:
            zeta, theta = mpc(0), mpc(0)
        else:
            _, theta, zeta = airy_branch(zb)
        x = mpf(nu) ** (mpf(2) / 3) * zeta
        e = mpf(nu) * theta
        j = _bessel(mpmath.besselj, mpf(nu), mpc(re, im))
        return [x, e, mpc(mpmath.airyai(x)), mpc(mpmath.airyai(x, derivative=1)), j]

    x, e, ai, aip, j = _agreed(compute, what)
    phi, a, b = expansion_sums(mpf(nu), mpc(re, im))
    with mp.workdps(WORKING_DIGITS + CHECK_DIGITS):
        first, second = phi * a * ai, phi * b * aip
        cancellation = (abs(first) + abs(second)) / abs(j)
        if cancellation > MAX_CANCELLATION:
            return None, f"cancellation {mpmath.nstr(cancellation, 3)}: {what}"
        error = abs(first + second - j) / abs(j)
        if error > BRANCH_CHECK:
            raise RuntimeError(f"expansion disagrees with J ({mpmath.nstr(error, 3)}): {what}")
        scale = mpmath.exp(-mpmath.floor(mpmath.log(abs(j))))
        fields = [repr(nu), repr(re), repr(im)]
        for v in (x, e, ai * scale, aip * scale, j * scale, a, b):
            fields += [_text(v.real), _text(v.imag)]
    return " ".join(fields), None


# ---------------------------------------------------------------------------------------------

def _debye_task(case):
    return debye_line(case), None


SETS = [
    ("uniform_debye_reference.txt", debye_points, _debye_task,
     "columns: nu kind(1 I, 2 K) re(z) im(z) shift re(v) im(v), v = value exp(-shift)",
     ("nu", "kind", "re_z", "im_z", "shift", "re", "im")),
    ("uniform_airy_reference.txt", airy_points, airy_line,
     "columns: nu re(zn) im(zn), then re, im of nu^(2/3) zeta, (2/3) nu zeta^(3/2), s Ai, s Ai',"
     " s J(nu, zn), s = exp(-floor(ln|J|)), a_sum, b_sum",
     ("nu", "re_z", "im_z", "re_x", "im_x", "re_exponent", "im_exponent", "re_ai", "im_ai",
      "re_ai_prime", "im_ai_prime", "re_j", "im_j", "re_a_sum", "im_a_sum", "re_b_sum",
      "im_b_sum")),
]


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join("tests", "data")
    os.makedirs(out_dir, exist_ok=True)
    with reference_data.pool() as pool:
        for name, make_cases, task, columns, fields in SETS:
            cases = make_cases()
            lines = []
            for line, reason in pool.imap(task, cases):
                if line is None:
                    print(f"{name}: dropped, {reason}", file=sys.stderr)
                else:
                    lines.append(line)
            reference_data.write_reference_file(
                os.path.join(out_dir, name),
                f"# regenerate: {REGENERATE} (mpmath, {WORKING_DIGITS + CHECK_DIGITS}"
                f" digits); {columns}", fields, (), lines)
            print(f"{name}: {len(lines)} cases", file=sys.stderr)


if __name__ == "__main__":
    main()
