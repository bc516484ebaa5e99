#!/usr/bin/env python3
"""Generate bessel/uniform/uniform_expansion_tables.cpp: the coefficient tables of the uniform
asymptotic expansions of Bessel functions of large order (Debye and Airy type).

All arithmetic is exact (fractions.Fraction). A rational entry is rounded once to the nearest
double by float(Fraction), which rounds correctly. An entry r * 2^(1/3) or r * 2^(-2/3) (r exact
rational) is formed as r times a 60-digit decimal of 2^(1/3) (integer cube root, exact to the
last digit), turned into an exact Fraction and rounded once by float(); the result is then proved
to be the nearest double of the exact irrational value by comparing cubes of the neighbouring
midpoints exactly.

Tables (x = w^2 = 1 - zb^2, t = 1/w):
  debye_coefficients        u_0..u_14 (DLMF 10.41.10), highest power first within each u_k
  lambda_coefficients       (3/2)^k lambda_k, k = 0..13
  mu_coefficients           (3/2)^k mu_k, k = 0..13
  zeta_series_coefficients  2^(-2/3) * [x^n] S(x)^(2/3), n = 0..29, zeta = x * (that series)
  a_series_coefficients     [x^n] A_s(zeta(x)), s = 1..6, n = 0..29
  b_series_coefficients     [x^n] B_s(zeta(x)), s = 0..6, n = 0..29

Usage: python3 tools/generate_uniform_expansion_tables.py > bessel/uniform/uniform_expansion_tables.cpp
"""
from fractions import Fraction
import math

DEBYE_COUNT = 15          # u_0..u_14
AIRY_COUNT = 14           # lambda_0..lambda_13, mu_0..mu_13
SERIES_TERMS = 30         # x^0..x^29
A_BLOCKS = range(1, 7)    # s = 1..6
B_BLOCKS = range(0, 7)    # s = 0..6
DIGITS = 60


# ---------------------------------------------------------------------------------------------
# Rounding to double.

def _icbrt(n):
    """floor(n^(1/3)) for an integer n >= 0, by integer Newton iteration."""
    if n < 2:
        return n
    x = 1 << ((n.bit_length() + 2) // 3)  # >= the cube root
    while True:
        y = (2 * x + n // (x * x)) // 3
        if y >= x:
            break
        x = y
    while x * x * x > n:
        x -= 1
    while (x + 1) ** 3 <= n:
        x += 1
    return x


CBRT2 = Fraction(_icbrt(2 * 10 ** (3 * DIGITS)), 10 ** DIGITS)  # 2^(1/3) truncated to 60 digits


def _neighbours(d):
    return math.nextafter(d, -math.inf), math.nextafter(d, math.inf)


def round_times_cbrt2(r, scale=Fraction(1)):
    """Nearest double of r * scale * 2^(1/3) (r, scale rational), rounded once."""
    d = float(r * scale * CBRT2)
    # v^3 = 2 (r scale)^3 exactly. d is the nearest double iff v lies between the midpoints of d
    # and its neighbours; cubing is monotonic, so compare cubes exactly.
    v3 = 2 * (r * scale) ** 3
    lo, hi = _neighbours(d)
    mid_lo = (Fraction(lo) + Fraction(d)) / 2
    mid_hi = (Fraction(hi) + Fraction(d)) / 2
    assert mid_lo ** 3 < v3 < mid_hi ** 3, "rounding of r * 2^(1/3) not proved"
    return d


# ---------------------------------------------------------------------------------------------
# Debye polynomials, DLMF 10.41.10:
#   u_(k+1)(t) = t^2 (1 - t^2) u_k'(t) / 2 + (1/8) int_0^t (1 - 5 s^2) u_k(s) ds.
# A polynomial is a dict {power: Fraction}.

def debye_polynomials(count):
    polys = [{0: Fraction(1)}]
    for _ in range(count - 1):
        u = polys[-1]
        nxt = {}
        for p, c in u.items():
            if p > 0:  # t^2 (1 - t^2) p c t^(p-1) / 2
                nxt[p + 1] = nxt.get(p + 1, 0) + c * p / 2
                nxt[p + 3] = nxt.get(p + 3, 0) - c * p / 2
            # (1/8) int_0^t (1 - 5 s^2) c s^p ds
            nxt[p + 1] = nxt.get(p + 1, 0) + c / (8 * (p + 1))
            nxt[p + 3] = nxt.get(p + 3, 0) - 5 * c / (8 * (p + 3))
        polys.append({p: c for p, c in nxt.items() if c != 0})
    for k, u in enumerate(polys):  # powers t^k, t^(k+2), ..., t^(3k) only
        assert set(u) <= set(range(k, 3 * k + 1, 2)), k
    return polys


def debye_c(polys, k, m):
    """Coefficient of t^(k+2m) in u_k."""
    return polys[k].get(k + 2 * m, Fraction(0))


# ---------------------------------------------------------------------------------------------
# Airy-type coefficients:
#   lambda_0 = mu_0 = 1,
#   lambda_k = lambda_(k-1) (6k-5)(6k-3)(6k-1) / ((2k-1) 216 k),  mu_k = -lambda_k (6k+1)/(6k-1).

def airy_coefficients(count):
    lam, mu = [Fraction(1)], [Fraction(1)]
    for k in range(1, count):
        lam.append(lam[-1] * (6 * k - 5) * (6 * k - 3) * (6 * k - 1) / ((2 * k - 1) * 216 * k))
        mu.append(-lam[-1] * (6 * k + 1) / (6 * k - 1))
    return lam, mu


# ---------------------------------------------------------------------------------------------
# Power series in x, lists of Fraction (index = power), truncated to a fixed length.

def s_series(n):
    """S(x) = sum 3 x^k / (2k + 3): zeta^(3/2) = x^(3/2) S(x) / 2."""
    return [Fraction(3, 2 * k + 3) for k in range(n)]


def series_power(s, p, n):
    """S^p for S with S[0] = 1, p rational: k b_k = sum_(i=1..k) (p i - (k - i)) s_i b_(k-i)."""
    assert s[0] == 1
    b = [Fraction(1)]
    for k in range(1, n):
        b.append(sum((p * i - (k - i)) * s[i] * b[k - i] for i in range(1, k + 1)) / k)
    return b


def series_mul(a, b, n):
    return [sum(a[i] * b[k - i] for i in range(k + 1)) for k in range(n)]


class Laurent:
    """Truncated Laurent series: coefficients of x^(-low) .. x^(top) (exact up to x^top)."""

    def __init__(self, low, top):
        self.low, self.top = low, top
        self.c = [Fraction(0)] * (low + top + 1)

    def add_shifted(self, factor, series, shift):
        """self += factor * x^(-shift) * series; series must reach x^(top + shift)."""
        assert 0 <= shift <= self.low and len(series) >= self.top + shift + 1
        for n in range(self.top + shift + 1):
            self.c[self.low - shift + n] += factor * series[n]

    def regular_part(self):
        """Coefficients of x^0..x^top after checking that every negative power cancels."""
        assert all(v == 0 for v in self.c[:self.low]), "negative powers do not cancel"
        return self.c[self.low:]


def a_series(s, polys, mu, s_neg_powers):
    """[x^n] A_s, n = 0..SERIES_TERMS-1, exact rationals.

    A_s = sum_(j=0..2s) (3/2)^j mu_j zeta^(-3j/2) u_(2s-j)(t); with t = x^(-1/2) and
    zeta^(-3j/2) = 2^j x^(-3j/2) S^(-j):  A_s = sum_j 3^j mu_j S^(-j) sum_m c_(2s-j,m) x^(-(j+s+m)).
    """
    acc = Laurent(3 * s, SERIES_TERMS - 1)
    for j in range(2 * s + 1):
        for m in range(2 * s - j + 1):
            c = debye_c(polys, 2 * s - j, m)
            if c:
                acc.add_shifted(3 ** j * mu[j] * c, s_neg_powers[j], j + s + m)
    return acc.regular_part()


def b_series_rational(s, polys, lam, s_neg_powers, s_neg_third):
    """r_n with [x^n] B_s = 2^(1/3) r_n, n = 0..SERIES_TERMS-1.

    B_s = -zeta^(-1/2) sum_(j=0..2s+1) (3/2)^j lambda_j zeta^(-3j/2) u_(2s+1-j)(t), and
    zeta^(-1/2) = 2^(1/3) x^(-1/2) S^(-1/3):
    B_s = -2^(1/3) S^(-1/3) sum_j 3^j lambda_j S^(-j) sum_m c_(2s+1-j,m) x^(-(j+s+m+1)).
    """
    acc = Laurent(3 * s + 2, SERIES_TERMS - 1)
    for j in range(2 * s + 2):
        for m in range(2 * s + 1 - j + 1):
            c = debye_c(polys, 2 * s + 1 - j, m)
            if c:
                acc.add_shifted(3 ** j * lam[j] * c, s_neg_powers[j], j + s + m + 1)
    inner = acc.regular_part()
    return [-v for v in series_mul(s_neg_third, inner, SERIES_TERMS)]


# ---------------------------------------------------------------------------------------------

EXACT_COMMENT_WIDTH = 48  # exact rationals longer than this are left out of the comments


def exact_comment(label, c, prefix=""):
    """'label: prefix p/q' when the exact rational is short enough to be read, else 'label'."""
    r = f"{c.numerator}/{c.denominator}" if c.denominator != 1 else f"{c.numerator}"
    return f"{label}: {prefix}{r}" if len(r) <= EXACT_COMMENT_WIDTH else label


def main():
    polys = debye_polynomials(DEBYE_COUNT)
    assert polys[1] == {1: Fraction(1, 8), 3: Fraction(-5, 24)}
    debye = []  # (k, power, exact coefficient), highest power first within u_k
    for k, u in enumerate(polys):
        for m in range(k, -1, -1):
            debye.append((k, k + 2 * m, debye_c(polys, k, m)))
    assert len(debye) == 120

    lam, mu = airy_coefficients(AIRY_COUNT)  # B_6 needs lambda_0..lambda_13, A_6 mu_0..mu_12
    assert len(lam) >= 2 * max(B_BLOCKS) + 2 and len(mu) >= 2 * max(A_BLOCKS) + 1
    lam_table = [Fraction(3, 2) ** k * lam[k] for k in range(AIRY_COUNT)]
    mu_table = [Fraction(3, 2) ** k * mu[k] for k in range(AIRY_COUNT)]

    # Enough terms of S^(-j) for the Laurent sums to be exact through x^29: the deepest shift
    # is x^(-(3s+2)) for B_6.
    n = SERIES_TERMS + 3 * max(max(A_BLOCKS), max(B_BLOCKS)) + 2
    s = s_series(n)
    s_neg_powers = [series_power(s, Fraction(-j), n) for j in range(2 * max(B_BLOCKS) + 2)]
    s_neg_third = series_power(s, Fraction(-1, 3), SERIES_TERMS)
    zeta_rational = series_power(s, Fraction(2, 3), SERIES_TERMS)
    assert zeta_rational[1] == Fraction(2, 5)

    a_blocks = [a_series(sb, polys, mu, s_neg_powers) for sb in A_BLOCKS]
    b_blocks = [b_series_rational(sb, polys, lam, s_neg_powers, s_neg_third) for sb in B_BLOCKS]
    assert a_blocks[0][:2] == [Fraction(-1, 225), Fraction(-71, 77000)]
    assert b_blocks[0][:2] == [Fraction(1, 70), Fraction(1, 225)]

    out = []
    w = out.append
    w("// Generated by tools/generate_uniform_expansion_tables.py; regenerate with "
      "`python3 tools/generate_uniform_expansion_tables.py > bessel/uniform/uniform_expansion_tables.cpp`.")
    w("// Coefficients of the uniform asymptotic expansions for large order, from exact rational")
    w("// arithmetic; every entry is the exact value rounded once to the nearest double.")
    w('#include "bessel/uniform/uniform_expansion_tables.hpp"')
    w("")
    w("namespace bessel {")
    w("")
    w("// Debye polynomials u_k(t), DLMF 10.41.10: u_0 = 1,")
    w("// u_(k+1)(t) = t^2 (1 - t^2) u_k'(t) / 2 + (1/8) int_0^t (1 - 5 s^2) u_k(s) ds.")
    w("// u_k at index k(k+1)/2: coefficients of t^(3k), t^(3k-2), ..., t^k. Exact rationals")
    w("// rounded to the nearest double.")
    w("const double debye_coefficients[120] = {")
    for k, p, c in debye:
        if p == 3 * k:
            w(f"    // u_{k}")
        w(f"    {float(c)!r},  // {exact_comment(f't^{p}', c)}")
    w("};")
    w("")
    w("// (3/2)^k lambda_k, k = 0..13 (entry k at index k): lambda_0 = 1,")
    w("// lambda_k = lambda_(k-1) (6k-5)(6k-3)(6k-1) / ((2k-1) 216 k). Exact rationals rounded to the")
    w("// nearest double.")
    w("const double lambda_coefficients[14] = {")
    for k, c in enumerate(lam_table):
        w(f"    {float(c)!r},  // {exact_comment(f'k = {k}', c)}")
    w("};")
    w("")
    w("// (3/2)^k mu_k, k = 0..13 (entry k at index k): mu_0 = 1, mu_k = -lambda_k (6k+1)/(6k-1).")
    w("// Exact rationals rounded to the nearest double.")
    w("const double mu_coefficients[14] = {")
    for k, c in enumerate(mu_table):
        w(f"    {float(c)!r},  // {exact_comment(f'k = {k}', c)}")
    w("};")
    w("")
    w("// zeta = x * sum_n z_n x^n near the turning point, x = 1 - zb^2, with")
    w("// z_n = 2^(-2/3) [x^n] S(x)^(2/3), S(x) = sum_n 3 x^n / (2n + 3), since")
    w("// zeta^(3/2) = x^(3/2) S(x) / 2. Entry n at index n (n = 0..29): the exact rational times")
    w("// 2^(-2/3), rounded once to the nearest double.")
    w("const double zeta_series_coefficients[30] = {")
    for k, c in enumerate(zeta_rational):
        w(f"    {round_times_cbrt2(c, Fraction(1, 2))!r},  "
          f"// {exact_comment(f'x^{k}', c, '2^(-2/3) * ')}")
    w("};")
    w("")
    w("// A_s(zeta) = sum_(j=0..2s) (3/2)^j mu_j zeta^(-3j/2) u_(2s-j)(t), t = 1/w, as a power series")
    w("// in x = w^2 = 1 - zb^2 (the negative powers cancel exactly). Block s = 1..6 at index")
    w("// (s-1)*30 holds the coefficients of x^0..x^29: exact rationals rounded to the nearest double.")
    w("const double a_series_coefficients[180] = {")
    for sb, block in zip(A_BLOCKS, a_blocks):
        w(f"    // A_{sb}")
        for k, c in enumerate(block):
            w(f"    {float(c)!r},  // {exact_comment(f'x^{k}', c)}")
    w("};")
    w("")
    w("// B_s(zeta) = -zeta^(-1/2) sum_(j=0..2s+1) (3/2)^j lambda_j zeta^(-3j/2) u_(2s+1-j)(t), t = 1/w,")
    w("// as a power series in x = w^2 = 1 - zb^2 (the negative powers cancel exactly). Block")
    w("// s = 0..6 at index s*30 holds the coefficients of x^0..x^29: 2^(1/3) times an exact")
    w("// rational, rounded once to the nearest double.")
    w("const double b_series_coefficients[210] = {")
    for sb, block in zip(B_BLOCKS, b_blocks):
        w(f"    // B_{sb}")
        for k, c in enumerate(block):
            w(f"    {round_times_cbrt2(c)!r},  // {exact_comment(f'x^{k}', c, '2^(1/3) * ')}")
    w("};")
    w("")
    w("}  // namespace bessel")
    print("\n".join(out))


if __name__ == "__main__":
    main()
