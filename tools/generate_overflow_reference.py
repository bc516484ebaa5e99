#!/usr/bin/env python3
"""Generate tests/data/overflow_paths_reference.txt: large-order sequences on the left half plane
(K, and the Hankel functions built on it) whose lower members overflow while the upper ones are
representable, with the layout of tests/data/status_paths_reference.txt:

  name order count scaling re(z) im(z) status underflow_count, then re(v_k) im(v_k) for each
  member k = 0..count-1 (0 0 where the status says nothing is computed)

Where |z| < nu the I term of K(nu, z) = e^(-i pi m nu) K(nu, -z) - i pi m I(nu, -z) (DLMF 10.34.2)
grows as the order descends, so a sequence whose highest member is representable can hold members
beyond the largest double. Two kinds of case:

  * OVERFLOW: the whole sequence is reported as overflow (status 2); the generator checks that
    member 0 (the lowest order, the largest member) has a part beyond the largest double;
  * VALUES: a sequence starting above the overflowing band, status 0, every member given.

Values are computed with mpmath at 40 and at 60 significant digits and must agree to 30 digits;
they are written with 18 significant digits, z and orders as shortest round-trip decimals.

Usage: python3 tools/generate_overflow_reference.py tests/data
"""
import os
import sys

import mpmath

HEADER = ("# regenerate: python3 tools/generate_overflow_reference.py tests/data (mpmath, 40 and 60 "
          "digits); columns: name order count scaling re(z) im(z) status underflow_count, then for "
          "k = 0..count-1: re, im of the member (0 0 where not computed)\n")

LARGEST_DOUBLE = mpmath.mpf(1.7976931348623157e308)
NU = 2429.6817761136936
X, Y = 2261.634000000025, 163.8399996361826

# (name, order, count, re, im)
OVERFLOW = [
    ("K", NU, 2, -X, -Y),
    ("K", NU, 400, -X, -Y),
    ("K", NU, 400, -X, Y),
    ("H2", NU, 400, Y, X),
    ("H1", NU, 400, Y, -X),
]
VALUES = [
    ("K", NU + 365, 8, -X, -Y),
    ("H2", NU + 365, 8, Y, X),
]


def value(name, nu, z):
    if name == "K":
        return mpmath.besselk(nu, z)
    if name == "H1":
        return mpmath.hankel1(nu, z)
    return mpmath.hankel2(nu, z)


def members(name, order, count, re, im, dps):
    with mpmath.workdps(dps):
        z = mpmath.mpc(re, im)
        return [value(name, mpmath.mpf(order) + k, z) for k in range(count)]


def agreeing(name, order, count, re, im):
    low = members(name, order, count, re, im, 40)
    high = members(name, order, count, re, im, 60)
    for a, b in zip(low, high):
        if abs(a - b) > mpmath.mpf(10) ** -30 * abs(b):
            raise RuntimeError("precisions disagree for %r" % ((name, order, re, im),))
    return high


def overflow_line(case):
    name, order, count, re, im = case
    first = agreeing(name, order, 1, re, im)[0]
    if not max(abs(first.real), abs(first.imag)) > LARGEST_DOUBLE:
        raise RuntimeError("member 0 does not overflow for %r" % (case,))
    return "%s %r %d 1 %r %r 2 0 %s" % (name, order, count, re, im, " ".join(["0 0"] * count))


def values_line(case):
    name, order, count, re, im = case
    parts = []
    for v in agreeing(name, order, count, re, im):
        if not abs(v) < 1.7e308:
            raise RuntimeError("value outside the double range for %r" % (case,))
        parts.append("%s %s" % (mpmath.nstr(v.real, 18, min_fixed=1, max_fixed=0),
                                mpmath.nstr(v.imag, 18, min_fixed=1, max_fixed=0)))
    return "%s %r %d 1 %r %r 0 0 %s" % (name, order, count, re, im, " ".join(parts))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: generate_overflow_reference.py OUTPUT_DIR")
    lines = [overflow_line(c) for c in OVERFLOW] + [values_line(c) for c in VALUES]
    with open(os.path.join(sys.argv[1], "overflow_paths_reference.txt"), "w") as f:
        f.write(HEADER)
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
