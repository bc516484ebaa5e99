#!/usr/bin/env python3
"""Generate tests/data/entries_range.txt: requests at the edges of the exponent range and of the
size limit whose values are ordinary, with the status, underflow count and members the entries
must give. Layout as entries_status.txt (tools/generate_entries_reference.py):

    name order count scaling re(z) im(z) status underflow_count, then re(v_k) im(v_k) a_k

name one of K I J Y H1 H2; v_k the member (K: times exp(z) for scaling 2, the others scaled as in
the entries_<name> files); a_k its envelope (K: |v_k|); 0 0 0 where the member is zero.

The sets:
  - scaled K, H1, H2 and Y of orders above the large-order threshold on the half plane where the
    scaling removes the growth (K: Re z < 0, H1: Im z < 0, H2: Im z > 0, Y: |Im z| large): the
    members are representable while e^(zt) K(nu, zt) of the reflected argument zt (and for Y,
    K(nu, w) itself) is far beyond the range; one case whose members all lie below it;
  - members above e^(-exp_limit) with one part near the bottom of the range (z within a tiny
    angle of an axis): their value, not zero;
  - scaled K, H1, H2 of large orders on the left half plane whose two continuation terms both lie
    below e^(-665), one of them perhaps below e^(-exp_limit): their value, not zero;
  - top orders above the threshold with |z| between (2/3) and 1 times the size limit, where the
    Airy factor of the uniform expansion has an argument beyond the Airy functions' own limit:
    status 3 with values.
  - I and J at tiny |z| (1e-296 to 1e-16) with a few members above the underflow limit
    (TINY_Z_CASES, a separate block): the power series forms the top member's leading factor from
    a logarithm of several hundred.

Expected outcome, from the exact magnitudes: status 4 above the size limit, 3 above its square
root, else 0; 2 where a member exceeds e^EXP_LIMIT; members below e^(-EXP_LIMIT) zero and
counted. A member within a factor STATUS_MARGIN of either limit is refused (the generator stops).

Oracle: mpmath as a black box at the exact binary values of the inputs, through the oracles of
tools/generate_entries_reference.py (H from K by DLMF 10.27.8 with K continued by DLMF 10.34.2,
K at large orders by its forward recurrence), every member agreeing between WORKING_DIGITS and
WORKING_DIGITS + CHECK_DIGITS to 10^-AGREEMENT_DIGITS of its envelope (precision doubled until
it does).

Usage: python3 tools/generate_range_reference.py [output directory, default tests/data]
"""
import math
import os
import sys

import mpmath
from mpmath import mp, mpc, mpf

import generate_entries_reference as entries
import reference_data
from reference_data import EXP_LIMIT, ROOT_LIMIT, SIZE_LIMIT

STATUS_MARGIN = 30.0
# The members here lie near the bottom of the range, their small parts far below it: every part is
# written (the entries files flush parts below 1e-305, negligible beside their members there).
entries.FLUSH_MAGNITUDE = mpf(0)
REGENERATE = "python3 tools/generate_range_reference.py tests/data"


def h(text):
    return float.fromhex(text)


# (name, order, count, scaling, re, im)
CASES = [
    # Scaled large orders where e^(zt) K(nu, zt) overflows and the member does not.
    ("H1", h("0x1.7b72f5b2689cdp+10"), 1, 2, h("0x1.71d45a52a4e6p+9"), h("-0x1.e17d03b9902ep+7")),
    ("K", h("0x1.b98e5f9fd7cdep+10"), 4, 2, h("-0x1.be102c6fc4f5fp+9"), h("-0x1.429ae9a44b17bp+8")),
    ("Y", h("0x1.b4fa0b297ea93p+11"), 5, 2, h("-0x1.88fa239e356dap+9"), h("0x1.7bfb9e9ce5bd5p+10")),
    ("K", 500.0, 1, 2, -69.67067093471654, -71.735609089952277),
    ("K", 1000.0, 1, 2, -316.22776601683796, -0.0),
    ("K", 1000.0, 3, 2, -500.0, 0.0),
    ("K", 9999.5, 1, 2, -499.97500000000002, 8999.5500000000011),
    ("K", 10000.25, 2, 2, -2762.8064324089319, -4897.9258078010562),
    ("H1", 2000.0, 3, 2, 1200.0, -700.0),
    ("H2", 2000.0, 3, 2, 1200.0, 700.0),
    ("H2", 1500.5, 2, 2, -300.0, 900.0),
    ("Y", 3000.0, 2, 2, 500.0, 1500.0),
    ("Y", 2500.0, 3, 2, -1000.0, -1400.0),
    # ... and one whose members all lie below the range (zero, counted).
    ("K", 10000.0, 2, 2, -30000.0, 0.0),
    # Members above e^(-exp_limit) with a part near the bottom of the range.
    ("K", h("0x1.cd62b4d68cabap+0"), 1, 1, h("0x1.58a9b730ce688p+9"), h("-0x1.0fd296f96d422p-33")),
    ("K", 0.5, 2, 1, 689.0, 1e-9),
    ("J", h("0x1p-51"), 2, 2, h("-0x1.d3fb32346d95ap-968"), -0.0),
    ("J", h("0x1.02p+1"), 70, 2, h("0x1.dac13ffa6d20ap-63"), h("-0x1.ae6586ab5e2dfp-9")),
    ("I", 0.25, 46, 1, 1e-5, 1e-17),
    # Scaled large orders on the left half plane whose K and I terms of the continuation both lie
    # far down the range (below e^(-665)) while the member is ordinary, with a term that counts
    # below e^(-exp_limit): on the axis, in the Debye and Airy sectors, and through H1 and H2.
    ("H2", h("0x1.383aa1c17b6f5p+10"), 1, 2, -0.0, h("0x1.002ac4243de89p+10")),
    ("K", 2000.0, 2, 2, -1100.0, 0.0),
    ("K", 1040.0, 1, 2, -690.0, 0.0),
    ("K", 1050.0, 1, 2, -690.0, 0.0),
    ("K", 1474.9135869515817, 3, 2, -698.9569238982647, 848.0504013874184),
    ("H1", h("0x1.6635feb5bb307p+10"), 3, 2, h("-0x1.9d15c11f1a6a7p+9"), h("-0x1.8f82d5c0e0d20p+9")),
    # Top orders above the threshold, |z| from 2/3 of the size limit to the limit: status 3.
    ("H1", 86.0, 1, 1, 7.2e8, 0.0),
    ("H1", 86.0, 3, 2, 0.0, -1e9),
    ("H2", 100.5, 2, 1, 1073741823.0, 0.0),
    ("K", 1000.0, 2, 2, 0.0, 1e9),
    ("K", 200.0, 1, 2, -1e3, -9e8),
]

# Tiny |z| (1e-296 to 1e-16), I and J: the power series' leading factor (z/2)^nu / Gamma(nu + 1)
# comes from a logarithm of several hundred, whose roundings (and that of the top order) must not
# reach the members (findings of the differential fuzzer against Arb; two with a member within the
# refusal margin of the underflow limit are left out or cut to the members before it).
TINY_Z_CASES = [
    ("I", h("0x1.189fea4ddddeap-5"), 6, 2, h("-0x1.ec6f026b8edabp-924"), h("0x0p+0")),
    ("J", h("0x1.e837fe0ec5974p-2"), 10, 2, h("-0x1.1f5cafb6e96dap-93"), h("-0x1.7f306b4f1c1aap-119")),
    ("I", h("0x1.91a4d10c02cc9p-9"), 6, 2, h("-0x1.df07966310e2ep-882"), h("0x1.3b72f3472f711p-918")),
    ("J", h("0x1.5f36e0580a8d5p-51"), 10, 2, h("-0x1.0d2f80119f105p-464"), h("-0x1.d2629ef7aa6b3p-464")),
    ("J", h("0x1.ece53f3835d8ap-21"), 7, 1, h("0x0p+0"), h("0x1.c5a39367b2046p-942")),
    ("J", h("0x1.c8f35493620bbp-9"), 5, 2, h("0x1.4eb83dae8662cp-767"), h("-0x0p+0")),
    ("I", h("0x1.c5080610a1865p-5"), 5, 1, h("0x1.33f20bd810982p-841"), h("0x1.0aa46c2e3ede4p-840")),
    ("I", h("0x1.15d88651e7b49p-10"), 12, 2, h("0x1.1b84abf8ed87bp-116"), h("0x1.02dbe9ae853dp-114")),
    ("I", h("0x1.1f6cd4ddb38a2p-9"), 2, 1, h("-0x1.21ccea13b3bb4p-953"), h("-0x1.355c9517bd61p-948")),
    ("I", h("0x1.0152273d2ce78p-45"), 21, 2, h("0x1.c8f681e0e215p-288"), h("-0x1.86939ed9d31bp-325")),
    ("I", h("0x0p+0"), 11, 2, h("0x0p+0"), h("-0x1.47b04913ba80ap-190")),
    ("I", h("0x1.0b3bd36fe9ceep-5"), 13, 1, h("-0x0p+0"), h("-0x1.14f2d0b5ac4f2p-966")),
    ("J", h("0x1.2d36f72edfb8cp-18"), 5, 1, h("0x1.4002e63fd6b7fp-450"), h("-0x0p+0")),
    ("I", h("0x1.3bd59da46e87bp-11"), 19, 1, h("-0x1.c691616c6b6f4p-494"), h("0x1.60acd6faedd91p-496")),
    ("I", h("0x1.d0a4f7e5ccc87p-54"), 5, 1, h("0x1.4625da5093355p-844"), h("0x1.db0e59ed28566p-846")),
    ("I", h("0x1.c876c0d78719bp-6"), 3, 2, h("-0x1.3e003422c17b1p-477"), h("0x1.820e05615335dp-476")),
    ("J", h("0x1.6067f1b4df6f4p-9"), 5, 2, h("-0x1.2c987f0ae4e37p-739"), h("0x1.04131e1dcf4d3p-738")),
    ("J", h("0x1.5974701bd0c11p-6"), 4, 1, h("-0x1.84dfbad37783cp-912"), h("-0x1.045aa1ad37edap-909")),
    ("I", h("0x1.7308b15cfa859p-53"), 5, 1, h("-0x1.5681e540bdb21p-498"), h("-0x0p+0")),
    ("J", h("0x1.f0ca9e26b87c2p-4"), 32, 2, h("-0x1.afe8bd4a31e58p-53"), h("0x0p+0")),
    ("J", h("0x1.92a2d626235abp-7"), 4, 1, h("-0x1.1800a6401b7cp-983"), h("0x0.0027d38617851p-1022")),
    ("J", h("0x1.920fce1444fc5p-5"), 19, 2, h("0x0p+0"), h("-0x1.01a7ed7a56f0fp-817")),
    ("I", h("0x1.9aede9a30f843p-6"), 4, 2, h("-0x1.198ef5d04bacbp-867"), h("-0x1.d717373cbb2a6p-866")),
    ("J", h("0x1.ecaaa7174fa8cp-7"), 5, 1, h("0x1.68e49de8621bbp-783"), h("-0x1.4b60eff0575c7p-783")),
    ("J", h("0x1.9623bb4ec8925p-10"), 5, 1, h("-0x0p+0"), h("0x1.26a8819569923p-833")),
    ("I", h("0x1.20b288457f6edp-18"), 11, 1, h("-0x1.133c5e4e5f70cp-149"), h("-0x1.4632160698884p-112")),
    ("I", h("0x1.caa6f7d989965p-15"), 44, 1, h("-0x1.9747c47100a73p-894"), h("-0x1.83b71dda2ddbbp-861")),
    ("I", h("0x1.3672eb7fde99fp-6"), 15, 2, h("-0x1.86dae070aecfbp-919"), h("0x1.52a04e40179dbp-918")),
    ("I", h("0x1.c61cd4062c4b8p-5"), 5, 2, h("-0x1.a8f75336082f2p-816"), h("0x1.68e1845259f5ap-815")),
    ("J", h("0x1.44114d9caebfcp-9"), 17, 2, h("-0x1.a9c66a862345p-794"), h("0x1.70ba885d55fcfp-793")),
    ("I", h("0x1.13842a68d42e6p-10"), 5, 1, h("-0x1.55413deb06902p-456"), h("-0x1.bf161fbfdb996p-456")),
]
CASES += TINY_Z_CASES

def members(name, order, count, scaling, re, im):
    """(values, envelopes) at the current precision."""
    if name != "K":
        return entries.bessel_members(name, order, count, scaling, re, im)
    z = mpc(re, im)
    if re >= 0:  # also -0.0: the right half plane
        w, m = z, 0
    else:
        w, m = -z, (-1 if im < 0 else 1)  # Im z = -0.0 continues through the upper half plane
    ks = entries._k_continued_sequence(mpf(order), count, w, m)
    f = mpmath.exp(z) if scaling == 2 else mpf(1)
    values = [ks[k] * f for k in range(count)]
    return values, [abs(v) for v in values]


def evaluate(case):
    name, order, count, scaling, re, im = case
    az = math.hypot(re, im)
    top = order + count - 1
    if max(az, top) > SIZE_LIMIT:
        return entries.format_status(case, 4, 0, [0] * count, [0] * count)
    status = 3 if max(az, top) > ROOT_LIMIT else 0
    (values, envelopes), = entries.agreed(
        lambda: [members(name, order, count, scaling, re, im)])[0]
    high, low = mpmath.exp(EXP_LIMIT), mpmath.exp(-EXP_LIMIT)
    zero = []
    for v in values:
        a = abs(v)
        if (high / STATUS_MARGIN <= a <= high * STATUS_MARGIN
                or low / STATUS_MARGIN <= a <= low * STATUS_MARGIN):
            raise RuntimeError("case too close to a limit: %r (|v| = %s)" % (case, mpmath.nstr(a, 5)))
        if a > high:
            return entries.format_status(case, 2, 0, [0] * count, [0] * count)
        zero.append(a < low)
    values = [0 if z else v for v, z in zip(values, zero)]
    envelopes = [0 if z else e for e, z in zip(envelopes, zero)]
    return entries.format_status(case, status, sum(zero), values, envelopes)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "tests/data"
    with reference_data.pool() as pool:
        lines = pool.map(evaluate, CASES, chunksize=1)
    reference_data.write_reference_file(
        os.path.join(out_dir, "entries_range.txt"),
        "# regenerate: %s (mpmath, %d and %d digits); columns: name order count scaling re(z) "
        "im(z) status underflow_count, then for k = 0..count-1: re, im of the member and its "
        "envelope (0 0 0 where zero); K times exp(z) for scaling 2, the others scaled as in the "
        "entries_<name> files" % (REGENERATE, entries.WORKING_DIGITS,
                                  entries.WORKING_DIGITS + entries.CHECK_DIGITS),
        ("function",) + entries.CASE_FIELDS + ("status", "underflow_count"), entries.MEMBER_FIELDS,
        lines)
    print("entries_range.txt: %d cases" % len(lines), file=sys.stderr)


if __name__ == "__main__":
    main()
