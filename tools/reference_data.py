"""Shared pieces of the reference-data generators (tools/generate_*_reference.py): the library's
limits, the two-precision agreement of an mpmath computation, the common oracles and the writer of
the files in tests/data.

Limits: the library's precision parameters and status limits, read from tools/library_limits.txt
(the text of `bessel-eval --limits`), so that a generator decides statuses, underflows and method
regions with the very numbers the routines use.

Agreement: a value is accepted once its evaluations at two working precisions agree; the working
precision is doubled until they do (up to a limit).

Files: line 1 says how to regenerate the file and what its columns hold, line 2 names the columns
for the test reader (tests/support/reference_data.hpp):
    #fields <case columns> | <member columns>
the member columns repeating once per member of the case (count members, 1 without a count
column); without "|" a line has the case columns only.
"""
import math
import multiprocessing
import os

import mpmath
from mpmath import mp, mpc, mpf

# ---------------------------------------------------------------------------------------------
# The library's limits, as the library itself states them: tools/library_limits.txt is the text of
# `bessel-eval --limits` (regenerate: cmake --build build --target regenerate-library-limits; a
# test checks that the file is what the built library prints).


def _read_library_limits():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "library_limits.txt")
    limits = {}
    with open(path) as text:
        for line in text:
            if line.startswith("#") or not line.strip():
                continue
            name, value = line.split()
            limits[name] = float(value)
    return limits


_LIMITS = _read_library_limits()

TOLERANCE = _LIMITS["tolerance"]                    # D1MACH(4) = 2.22e-16
EXP_LIMIT = _LIMITS["exp_limit"]                    # 700.92...
SCALE_LIMIT = _LIMITS["scale_limit"]                # 664.87...
LARGE_Z_RADIUS = _LIMITS["large_z_radius"]          # 21.784...
LARGE_ORDER_THRESHOLD = _LIMITS["large_order_threshold"]  # 85.921...
SIZE_LIMIT = _LIMITS["size_limit"]                  # |z| or top order above: status 4
ROOT_LIMIT = _LIMITS["root_limit"]                  # above it: status 3
AIRY_SIZE_LIMIT = _LIMITS["airy_size_limit"]        # Airy |z| above it: status 4
AIRY_ROOT_LIMIT = _LIMITS["airy_root_limit"]        # above it: status 3
TINY_ARGUMENT = _LIMITS["smallest_safe_magnitude"]  # |z| below it: status 2 (K, H); 2.23e-305
UNDERFLOW_BOUND = TINY_ARGUMENT        # a smaller part at or below it can lose the phase
SECTOR_EDGE = _LIMITS["airy_sector_slope"]  # |Im z| > SECTOR_EDGE |Re z|: the Airy-type expansion

# The smallest normal double of the IEEE format (not a limit of the library): values below it
# are written as 0 in the reference files.
DBL_MIN = 2.2250738585072014e-308

# ---------------------------------------------------------------------------------------------
# Agreement between two precisions.


def agreed(compute, agree, working_digits, check_digits, max_digits):
    """compute() at `digits` and at `digits + check_digits` decimal digits, from working_digits
    on and doubled while agree(low, high, digits) (evaluated at the higher precision) is falsy
    and digits <= max_digits: (high, digits + check_digits, what agree returned). Raises
    RuntimeError when no precision up to max_digits agrees."""
    digits = working_digits
    while True:
        with mp.workdps(digits):
            low = compute()
        with mp.workdps(digits + check_digits):
            high = compute()
            verdict = agree(low, high, digits)
            if verdict:
                return high, digits + check_digits, verdict
        digits *= 2
        if digits > max_digits:
            raise RuntimeError("no agreement between precisions: %r" % (compute,))


def relative_agreement(agreement_digits):
    """agree() for agreed(): every pair of complex numbers (or lists of them) agrees to
    10^-agreement_digits relative."""
    def agree(low, high, digits=None):
        limit = mpf(10) ** -agreement_digits
        return all(abs(x - y) <= limit * abs(y) for x, y in zip(low, high))
    return agree


# ---------------------------------------------------------------------------------------------
# Oracles.

RAISED_LIMITS = {"maxprec": 200000, "maxterms": 10 ** 6}


def call_raised(f, *args):
    """f(*args), retried with raised mpmath limits where its series does not converge within
    the default ones (hypsum reports that with ValueError)."""
    try:
        return f(*args)
    except (mpmath.libmp.NoConvergence, ValueError):
        return f(*args, **RAISED_LIMITS)


def k_above_cut(nu, z):
    """K(nu, z), principal branch; on the negative real axis (either sign of a zero imaginary
    part) the value from above the cut, K(nu, -x + i0) = e^{-i pi nu} K(nu, x) - i pi I(nu, x)
    (DLMF 10.34.2 with m = 1); cospi and sinpi make the factor exact for half-integer orders."""
    if z.real < 0 and z.imag == 0:
        x = -z.real
        rotation = mpc(mpmath.cospi(nu), -mpmath.sinpi(nu))
        return rotation * mpmath.besselk(nu, x) - 1j * mp.pi * mpmath.besseli(nu, x)
    return mpmath.besselk(nu, z)


# ---------------------------------------------------------------------------------------------
# Output.


def number_text(x, digits):
    """x with `digits` significant digits, in the shortest of fixed and exponent notation."""
    return mpmath.nstr(x, digits, min_fixed=0, max_fixed=0)


def workers():
    """Worker processes of a generator: REFERENCE_WORKERS, else at most 6 (a shared machine)."""
    requested = os.environ.get("REFERENCE_WORKERS")
    if requested:
        return max(1, int(requested))
    return max(1, min(6, (os.cpu_count() or 2) - 2))


def pool():
    return multiprocessing.Pool(workers())


def fields_line(case_fields, member_fields=()):
    """The machine-readable column line (line 2) of a data file."""
    text = "#fields " + " ".join(case_fields)
    if member_fields:
        text += " | " + " ".join(member_fields)
    return text


def write_reference_file(path, description, case_fields, member_fields, lines):
    """A data file: the description line ("# regenerate: ... ; columns: ..."), the column line,
    then one case per line."""
    with open(path, "w") as f:
        f.write(description.rstrip("\n") + "\n")
        f.write(fields_line(case_fields, member_fields) + "\n")
        f.write("\n".join(lines) + "\n")
