// Accuracy of the three I methods called directly, each in the region the I driver uses it for,
// against the committed mpmath reference data (tools/generate_k_reference.py), with the shared
// harness of tests/support/accuracy_harness.hpp. values[k] = I(order + k, z), times exp(-Re z)
// for scaling 2; Re z >= 0 (with Im z = -0.0 on the real axis as the continuation passes it).
#include "bessel/continuation/i_asymptotic_large_z.hpp"
#include "bessel/continuation/i_miller_series_normalized.hpp"
#include "bessel/continuation/i_power_series.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "tests/support/accuracy_harness.hpp"
#include "tests/support/routine_call.hpp"

#include <gtest/gtest.h>

#include <string>

namespace bessel {
namespace {

using accuracy::routine;
using reference::reference_case;

// Largest accepted error of one member: 1e-13 (about 450 eps) for top orders up to 50, 2e-13
// above (the recurrences over more orders accumulate more roundings), measured as
// |computed - exact| / max(|exact|, |I(nu + 1, z)|) with the successor's modulus stored in the
// data. Near the imaginary axis I(nu, z) oscillates (I(nu, iy) = e^(i pi nu/2) J(nu, y)); near its
// zeros every method leaves an absolute error of the size of the neighbouring orders' values: the
// backward recurrence I(nu - 1) = (2 nu / z) I(nu) + I(nu + 1) cancels, and so do the two
// exponential terms e^z and e^-z of the large-|z| expansion. The relative error is unbounded
// there, so it is measured against the successor, which has no zero in common with I(nu, z);
// elsewhere |I(nu + 1, z)| is at most about |I(nu, z)| and the measure is the relative error.
// Miller's method for fractional orders takes its Neumann weights from the exponential of a
// log-gamma difference and loses most: measured up to 8.3e-14 (order 10.7, |z| = 21.8).
double tolerance_of(const reference_case& c, int) {
  return c.order + (c.count - 1) <= 50.0 ? 1e-13 : 2e-13;
}

// The power series forms its leading factor (z/2)^nu / Gamma(nu + 1) (times exp(-Re z) for scaling
// 2) as the exponential of its logarithm, which is up to ~690 in size for values down to 1e-300;
// the logarithm's roundings (eps |ln|I||, 1.5e-13 at 1e-300) and ln Gamma's own error are
// corrected where they exceed 128 eps, so the series is held to the same bound as the others, with
// no allowance for the exponent (measured at most 3.0e-14; 9.8e-14 before the correction, order 85
// at |z| = 0.03).

// Orders just below an integer or a half-odd integer (0.99999999, 1.49999999, 1.4999995) are in
// the data: their ln Gamma values of arguments just below integers come through the series, not
// the integer table (which was off by up to psi(n) 3e-8 there).

// The methods' flags (method_outcome): i_power_series 0 computed, m > 0 the last m members
// underflow, -m handed back; i_asymptotic_large_z 0 computed, -1 exp(z) overflows, -2 no
// convergence; i_miller_series_normalized 0 computed, -2 the starting index did not settle.
// Errors measured against max(|exact|, |I(nu + 1, z)|), the successor stored in the data.
constexpr accuracy::region_list regions = accuracy::regions_of(accuracy::half_plane_regions);

const routine routines[] = {
    // r <= 2 or r^2/4 <= top + 1, orders 0..85.
    {"i_power_series", "i_power_series_reference.txt", method_outcome<i_power_series>,
     accuracy::normal_outcome, tolerance_of, accuracy::larger_scale, regions},
    // r >= 21.78 and (top <= 1 or 2r >= top^2), |z| up to 3e4.
    {"i_asymptotic_large_z", "i_asymptotic_large_z_reference.txt",
     method_outcome<i_asymptotic_large_z>, accuracy::normal_outcome, tolerance_of,
     accuracy::larger_scale, regions},
    // 2 < r < 21.78, orders 0..85.
    {"i_miller_series_normalized", "i_miller_series_normalized_reference.txt",
     method_outcome<i_miller_series_normalized>, accuracy::normal_outcome, tolerance_of,
     accuracy::larger_scale, regions},
};

class IAccuracy : public ::testing::TestWithParam<routine> {};

TEST_P(IAccuracy, MembersWithinTolerance) { accuracy::check_routine(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Methods, IAccuracy, ::testing::ValuesIn(routines),
                         accuracy::routine_name);

}  // namespace
}  // namespace bessel
