#!/usr/bin/env python3
"""Generate tests/data/status_paths_reference.txt: cases whose status or values depend on a failure
or an underflow of an inner method being passed on correctly.

One case per line after the description line and the #fields line naming the columns (see
tools/reference_data.py):

  name order count scaling re(z) im(z) status underflow_count, then re(v_k) im(v_k) for each
  member k = 0..count-1 (0 0 where the status says nothing is computed)

name is K, I, J, Y, H1 or H2 (the entries' sequences of orders order + k, unscaled), or AI, AIP
for Ai, Ai' (order 0, count 1). Two groups:

  * next to the negative real axis, where K(nu, -z) underflows and I(nu, -z) is representable:
    the values of K(nu, z) = e^(-i pi m nu) K(nu, -z) - i pi m I(nu, -z) (DLMF 10.34.2) and the
    Hankel functions built on it, status 0 (3 where |z| > 32768); the same for Ai, Ai' where
    their K(1/3 or 2/3, zeta) is continued from -zeta with Re zeta near -699;
  * large orders in the sector of the Airy-type expansion with |z| from about 7.16e8 up to the
    size limit 1073741823.5, where the argument of the Airy function the expansion needs lies
    beyond the Airy functions' own size limit (the expansion takes it up to where its zeta reaches
    the Bessel functions' limit): status 3 with values; beyond the size limit status 4, nothing
    computed.

On the negative real axis (im(z) = +0.0 or -0.0) the entries return the value from above the cut;
for K mpmath is asked for the limit from above, K(nu, x e^(i pi)), formed by the continuation
formula from x > 0 (the H cases lie off the real axis). Values are computed with mpmath at 40 and at 60 significant digits and must agree to
30 digits; they are written with 18 significant digits, z as shortest round-trip decimals.

Usage: python3 tools/generate_status_reference.py tests/data
"""
import os
import sys

import mpmath

import reference_data

HEADER = ("# regenerate: python3 tools/generate_status_reference.py tests/data (mpmath, 40 and 60 "
          "digits); columns: name order count scaling re(z) im(z) status underflow_count, then for "
          "k = 0..count-1: re, im of the member (0 0 where not computed)")
CASE_FIELDS = ("function", "order", "count", "scaling", "re_z", "im_z", "status",
               "underflow_count")
MEMBER_FIELDS = ("re", "im")
WORKING_DIGITS = 40
CHECK_DIGITS = 60
AGREEMENT_DIGITS = 30

# (name, order, count, re, im, status): the band next to the negative real axis ...
BAND = [
    ("K", 0.0, 2, -697.9, 0.0, 0),
    ("K", 0.0, 2, -698.0, 0.0, 0),
    ("K", 0.0, 2, -698.0, -0.0, 0),
    ("K", 0.0, 2, -700.0, 0.0, 0),
    ("K", 0.0, 2, -700.0, 1.0, 0),
    ("K", 0.0, 2, -700.0, -1.0, 0),
    ("K", 0.0, 4, -698.0, 0.0, 0),
    ("K", 0.3, 3, -698.0, 1.0, 0),
    ("K", 2.5, 3, -699.9999893383904, 0.12217304701941388, 0),
    ("K", 40.0, 2, -700.0, 0.0, 0),
    ("K", 85.9, 3, -704.999989262236, -0.12304571164098112, 0),
    ("K", 86.0, 3, -704.999989262236, 0.12304571164098112, 0),
    ("K", 90.0, 2, -704.0, 0.0, 0),
    ("K", 100.0, 3, -704.8926250852559, 12.303946538284825, 0),
    ("K", 300.0, 2, -705.0, 8.63375993398884e-14, 0),
    ("K", 1000.0, 2, -705.0, -8.63375993398884e-14, 0),
    ("K", 0.0, 2, -698.0962574913391, 39993.90780625565, 3),
    ("H1", 0.0, 2, 4.274017329024263e-14, -698.0, 0),
    ("H1", 100.0, 2, 4.31687996699442e-14, -705.0, 0),
    ("H2", 0.0, 2, 12.180034452580223, 697.7937064496455, 0),
    ("H2", 86.0, 3, -12.303946538284851, 704.8926250852559, 0),
    ("AI", 0.0, 1, -43.20881919507171, 94.49700116206606, 0),
    ("AIP", 0.0, 1, -43.20881919507171, 94.49700116206606, 0),
    ("AI", 0.0, 1, -27.33671089028193, -105.66834513056565, 0),
    ("AIP", 0.0, 1, -50.77740552561839, 89.91722147852758, 0),
    # Below the Airy function's size limit the same expansion still computes (status 3).
    ("K", 86.0, 2, 10.0, 7.1e8, 3),
]

# ... the large orders whose Airy argument is beyond the size limit of Ai (computed, status 3) ...
REDUCED = [
    ("K", 100.0, 1, 0.0, 7.2e8, 3),
    ("K", 86.0, 2, 10.0, 7.5e8, 3),
    ("K", 100.0, 1, -10.0, -1.0e9, 3),
    ("H1", 100.0, 1, 7.2e8, 0.0, 3),
    ("H2", 86.0, 1, -1.07e9, 0.0, 3),
    ("J", 40000.0, 1, 7.3e8, 0.0, 3),
    ("I", 40000.0, 1, 0.0, 7.2e8, 3),
    ("Y", 86.0, 1, 7.2e8, 0.0, 3),
]

# ... and beyond the size limit (status 4).
TOO_LARGE = [
    ("K", 100.0, 1, 0.0, 1.0737419e9),
    ("H1", 86.0, 1, 1.08e9, 0.0),
]


def value(name, nu, z):
    if name == "K":
        return reference_data.k_above_cut(nu, z)
    if name == "I":
        return mpmath.besseli(nu, z)
    if name == "J":
        return mpmath.besselj(nu, z)
    if name == "Y":
        return mpmath.bessely(nu, z)
    if name == "AI":
        return mpmath.airyai(z)
    if name == "AIP":
        return mpmath.airyai(z, 1)
    if name == "H1":
        return mpmath.hankel1(nu, z)
    return mpmath.hankel2(nu, z)


def members(name, order, count, re, im):
    """The members at CHECK_DIGITS, agreeing with those at WORKING_DIGITS to AGREEMENT_DIGITS."""
    def compute():
        z = mpmath.mpc(re, 0.0 if im == 0.0 else im)
        return [value(name, mpmath.mpf(order) + k, z) for k in range(count)]
    values, _, _ = reference_data.agreed(
        compute, reference_data.relative_agreement(AGREEMENT_DIGITS), WORKING_DIGITS,
        CHECK_DIGITS - WORKING_DIGITS, WORKING_DIGITS)
    return values


def band_line(case):
    name, order, count, re, im, status = case
    parts = []
    for b in members(name, order, count, re, im):
        if not abs(b) < 1.7e308:
            raise RuntimeError("value outside the double range for %r" % (case,))
        parts.append("%s %s" % (mpmath.nstr(b.real, 18, min_fixed=1, max_fixed=0),
                                mpmath.nstr(b.imag, 18, min_fixed=1, max_fixed=0)))
    return "%s %r %d 1 %r %r %d 0 %s" % (name, order, count, re, im, status, " ".join(parts))


def too_large_line(case):
    name, order, count, re, im = case
    return "%s %r %d 1 %r %r 4 0 %s" % (name, order, count, re, im, " ".join(["0 0"] * count))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: generate_status_reference.py OUTPUT_DIR")
    lines = ([band_line(c) for c in BAND] + [band_line(c) for c in REDUCED] +
             [too_large_line(c) for c in TOO_LARGE])
    reference_data.write_reference_file(os.path.join(sys.argv[1], "status_paths_reference.txt"),
                                        HEADER, CASE_FIELDS, MEMBER_FIELDS, lines)


if __name__ == "__main__":
    main()
