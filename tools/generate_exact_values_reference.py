#!/usr/bin/env python3
"""Generate the reference data of the exact-value tests (tests/data/real_axis_reference.txt and
tests/data/value_cases_reference.txt).

real_axis_reference.txt: real functions of a real argument, whose imaginary part must be +0.0.
One case per line:
    FUNC order count scaling x, then v_k a_k for each member k = 0..count-1
FUNC is I, J, K, Y (member k of order order + k) or AI, AIP, BI, BIP (order 0, count 1: Ai, Ai',
Bi, Bi'); v_k is the real value of the function at x, times the entry's scale factor for scaling 2
(I: exp(-|x|), J, Y: 1, K: exp(x), Ai, Ai': exp(zeta), Bi, Bi': exp(-|Re zeta|), zeta =
(2/3) x^(3/2)). a_k is the size its error is measured against: where the function oscillates
(J, Y for x > 0; Ai, Bi for x < 0) the modulus of the pair that oscillates together,
sqrt(J^2 + Y^2), sqrt(Ai^2 + Bi^2), sqrt(Ai'^2 + Bi'^2) (DLMF 10.18, 9.8), which stays the size of
the rounding errors near a zero; elsewhere |v_k|. The set: J and I of integer order on both sides of
0, J, Y, K, I of fractional order for x > 0, both scalings, orders from 0 through the large-order
range; the Airy functions on both sides of 0 (scaled Ai only for x >= 0, where exp(zeta) is real).
Members whose values lie outside 1e-280..1e280 are left out (the test wants computed values).

value_cases_reference.txt: single cases of former faults, with the expected status and count:
    FUNC order count scaling re(z) im(z) status underflow_count, then re(v_k) im(v_k) per member
  - integer orders on the imaginary axis (I) and the real axis (J) with values near 1e-296, where
    the power series works times 1/tolerance: representable, not underflowed;
  - scaled Y of large order with large |Im z|, e^(-|Im z|) Y(nu, z), where the K term dominates;
  - Ai, Ai', Bi, Bi' just below (and above) the negative real axis, where Im z / Re z underflows:
    the value of the axis.

Oracle: mpmath (besseli, besselj, bessely, besselk, airyai, airybi) as a black box at the exact
binary values of order and z, at 40 digits and again at 60; the two must agree to 25 digits of the
member's size (else the generator stops). Values are written with 20 significant digits.

Run: python3 tools/generate_exact_values_reference.py tests/data
"""
import os
import sys

import mpmath
from mpmath import mpf, mpc

WORKING_DIGITS = 40
CHECK_DIGITS = 60
AGREEMENT = mpf(10) ** -25
MIN_MAGNITUDE = mpf("1e-280")
MAX_MAGNITUDE = mpf("1e280")
REGENERATE = "python3 tools/generate_exact_values_reference.py tests/data"

POSITIVE_X = [1e-3, 0.1, 0.5, 1.0, 2.5, 3.2194952, 5.0, 10.0, 30.0, 100.0, 700.0]
INTEGER_ORDERS = [0.0, 1.0, 2.0, 5.0, 17.0, 63.0, 90.0, 200.0]
FRACTIONAL_ORDERS = [0.25, 0.5, 2.5, 17.5, 90.25, 200.5]
AIRY_X = [1e-300, 1e-10, 0.001, 0.5, 1.0, 1.5, 2.0, 3.0, 3.2194952, 5.0, 10.0, 50.0, 100.5,
          500.0, 1e4]


def _two_thirds_power(x):
    """zeta = (2/3) x^(3/2), principal (imaginary for x < 0)."""
    return mpf(2) / 3 * mpc(x) ** mpf(1.5)


def _bessel(func, nu, x, scaling):
    """(value, size) of member func(nu, x), x real, at the current precision."""
    x = mpf(x)
    if func == "I":
        v = mpmath.besseli(nu, x)
        if scaling == 2:
            v *= mpmath.exp(-abs(x))
        return v, abs(v)
    if func == "K":
        v = mpmath.besselk(nu, x)
        if scaling == 2:
            v *= mpmath.exp(x)
        return v, abs(v)
    j = mpmath.besselj(nu, x)
    # The size is the modulus at |x| (for x < 0 the order is an integer, J(n, x) = (-1)^n J(n, |x|)).
    size = mpmath.sqrt(mpmath.besselj(nu, abs(x)) ** 2 + mpmath.bessely(nu, abs(x)) ** 2)
    return (j if func == "J" else mpmath.bessely(nu, x)), size


def _airy(func, x, scaling):
    x = mpf(x)
    derivative = 1 if func in ("AIP", "BIP") else 0
    ai = mpmath.airyai(x, derivative=derivative)
    bi = mpmath.airybi(x, derivative=derivative)
    v = ai if func in ("AI", "AIP") else bi
    size = mpmath.sqrt(abs(ai) ** 2 + abs(bi) ** 2) if x < 0 else abs(v)
    if scaling == 2:
        zeta = _two_thirds_power(x)
        factor = mpmath.exp(zeta) if func in ("AI", "AIP") else mpmath.exp(-abs(zeta.real))
        v *= factor
        size *= abs(factor)
    return v, size


def _agreed(compute):
    with mpmath.workdps(WORKING_DIGITS):
        v1, a1 = compute()
    with mpmath.workdps(CHECK_DIGITS):
        v2, a2 = compute()
        if abs(v1 - v2) > AGREEMENT * a2:
            raise SystemExit("precisions disagree: %s %s" % (v1, v2))
    return v2, a2


def _real(v):
    v = mpc(v)
    if v.imag != 0:
        raise SystemExit("not real: %s" % v)
    return v.real


def _number(v, digits=20):
    return mpmath.nstr(v, digits, min_fixed=0, max_fixed=0) if v != 0 else "0.0"


def real_axis_lines():
    lines = []
    count = 2
    cases = []
    for func in ("I", "J"):
        for nu in INTEGER_ORDERS:
            for x in POSITIVE_X:
                cases += [(func, nu, x), (func, nu, -x)]
    for func in ("I", "J", "K", "Y"):
        for nu in FRACTIONAL_ORDERS + ([] if func in ("I", "J") else INTEGER_ORDERS):
            cases += [(func, nu, x) for x in POSITIVE_X]
    for func, nu, x in cases:
        for scaling in (1, 2):
            members = []
            for k in range(count):
                members.append(_agreed(lambda: _bessel(func, mpf(nu) + k, x, scaling)))
            if any(not (MIN_MAGNITUDE < abs(v) < MAX_MAGNITUDE) for v, _ in members):
                continue
            cells = [func, repr(nu), str(count), str(scaling), repr(x)]
            for v, a in members:
                cells += [_number(_real(v)), _number(a, 4)]
            lines.append(" ".join(cells))
    for func in ("AI", "AIP", "BI", "BIP"):
        for x in AIRY_X + [-x for x in AIRY_X]:
            for scaling in (1, 2):
                if scaling == 2 and func in ("AI", "AIP") and x < 0:
                    continue   # exp(zeta) Ai is complex there
                v, a = _agreed(lambda: _airy(func, x, scaling))
                if not (MIN_MAGNITUDE < abs(v) < MAX_MAGNITUDE):
                    continue
                lines.append(" ".join([func, "0.0", "1", str(scaling), repr(x),
                                       _number(_real(v)), _number(a, 4)]))
    return lines


def _complex_value(func, nu, z, scaling):
    """(value, size) of func at complex z for the single cases."""
    if func == "I":
        v = mpmath.besseli(nu, z)
    elif func == "J":
        v = mpmath.besselj(nu, z)
    elif func == "Y":
        v = mpmath.bessely(nu, z)
        if scaling == 2:
            v *= mpmath.exp(-abs(z.imag))
    else:
        derivative = 1 if func in ("AIP", "BIP") else 0
        ai_like = func in ("AI", "AIP")
        v = (mpmath.airyai if ai_like else mpmath.airybi)(z, derivative=derivative)
        if scaling == 2:
            zeta = mpf(2) / 3 * z ** mpf(1.5)
            v *= mpmath.exp(zeta) if ai_like else mpmath.exp(-abs(zeta.real))
    return v, abs(v)


SINGLE_CASES = [
    # Integer orders on the axes with values near 1e-296: computed, nothing underflowed.
    ("I", 63.0, 1, 1, 0.0, 0.001), ("I", 63.0, 1, 1, 0.0, -0.001), ("I", 62.0, 2, 1, 0.0, 0.001),
    ("I", 63.0, 1, 2, 0.0, 0.001), ("J", 63.0, 1, 1, 0.001, 0.0), ("J", 63.0, 1, 1, -0.001, 0.0),
    ("J", 62.0, 2, 2, 0.001, 0.0), ("J", 40.0, 1, 1, 1.3e-6, 0.0),
    # Scaled Y of large order at large |Im z|: the K term is the value.
    ("Y", 700.0, 1, 2, 0.0, 400.0), ("Y", 700.0, 1, 2, 0.0, -400.0), ("Y", 1000.0, 1, 2, 0.0, 400.0),
    ("Y", 700.0, 3, 2, 3.0, 400.0), ("Y", 900.0, 2, 2, -10.0, 380.0),
    # Just below and above the negative real axis, Im z / Re z below the range.
]
for _func in ("AI", "AIP", "BI", "BIP"):
    for _scaling in (1, 2):
        SINGLE_CASES += [(_func, 0.0, 1, _scaling, -2.0, -5e-324),
                         (_func, 0.0, 1, _scaling, -2.0, 5e-324),
                         (_func, 0.0, 1, _scaling, -7.5, -1e-320),
                         (_func, 0.0, 1, _scaling, -1.5, -5e-324)]


def value_case_lines():
    lines = []
    for func, nu, count, scaling, re, im in SINGLE_CASES:
        z = mpc(mpf(re), mpf(im))
        cells = [func, repr(nu), str(count), str(scaling), repr(re), repr(im), "0", "0"]
        for k in range(count):
            v, _ = _agreed(lambda: _complex_value(func, mpf(nu) + k, z, scaling))
            v = mpc(v)
            cells += [_number(v.real), _number(v.imag)]
        lines.append(" ".join(cells))
    return lines


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else "tests/data"
    header = "# regenerate: %s (mpmath, %d and %d digits)" % (REGENERATE, WORKING_DIGITS,
                                                              CHECK_DIGITS)
    with open(os.path.join(directory, "real_axis_reference.txt"), "w") as f:
        f.write(header + "; columns: FUNC order count scaling x, then value size per member\n")
        f.write("\n".join(real_axis_lines()) + "\n")
    with open(os.path.join(directory, "value_cases_reference.txt"), "w") as f:
        f.write(header + "; columns: FUNC order count scaling re(z) im(z) status underflow_count,"
                " then re im per member\n")
        f.write("\n".join(value_case_lines()) + "\n")


if __name__ == "__main__":
    main()
