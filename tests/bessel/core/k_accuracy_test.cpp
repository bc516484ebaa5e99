// Accuracy of K(order + k, z) through bessel_k (both half planes, sequences, statuses) and
// k_right_half_plane against the committed mpmath reference data in tests/data
// (tools/generate_k_reference.py), with the shared harness of tests/support/accuracy_harness.hpp.
#include "bessel/core/bessel_k.hpp"
#include "bessel/core/k_right_half_plane.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "tests/support/accuracy_harness.hpp"
#include "tests/support/routine_call.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace bessel {
namespace {

using accuracy::routine;
using reference::reference_case;

// Largest accepted error of one member, over the whole data range |z| <= 3e4 (1e6 in the status
// data): 1e-13, about 450 eps, for sequences whose top order is at most 50; 2e-13 above.
//   |z| <= 1000: the start pair (Temme's series, or Miller's recurrence and its normalisation)
//     loses a few eps and the forward recurrence up to the top order about 1 to 2 eps per step;
//     near the imaginary axis with |z| below the order neither K nor I dominates the recurrence,
//     so those errors are not damped: measured at most 6e-14 for orders <= 64 and 1.1e-13 for
//     order 85 at |z| ~ 30, hence the looser bound for high orders.
//   1000 < |z| <= 3e4: errors proportional to |z| eps would come from rounding a quantity derived
//     from z before exp(-z) and the phase of the normalisation are formed (K's condition number in
//     z is about |z|). The data's arguments are exact doubles and the oracle was evaluated at
//     exactly those doubles, so only the library's own roundings count; they show no such growth
//     (measured at most 4e-15 on either half plane, also at |z| up to 1e6 in the status data).
//     The bound would still catch a loss in the reduced argument (|z| eps is 7e-12 at 3e4).
//   Left half plane (Re z < 0): K = e^(-i pi m nu) K(nu, -z) - i pi m I(nu, -z) is a sum of two
//     terms, each computed to the accuracy above. Where they cancel, near the zeros of K in
//     pi/2 < |arg z| < pi, the result carries the absolute error of the larger term and its
//     relative error is unbounded. The left-half-plane data therefore store the larger term's
//     modulus s = max(|K(nu, -z)|, pi |I(nu, -z)|) (the condition of the sum) and the harness
//     measures |computed - exact| / max(|exact|, s): relative away from cancellation, normwise
//     of the sum near a zero. The same bound applies.
//   Left half plane, scaling 2: the K term carries exp(-z) from k_right_half_plane and is moved to
//     exp(z) by logarithms (exp(ln|term| - 2 Re v) with v = -z), so it carries eps times the size
//     of that logarithm, about |ln s| (measured 1.8e-13 for K(81, -0.028-0.007i) ~ 3e267, ln s =
//     616, in k_continuation_accuracy_test's data): the bound adds eps |ln s| there.
double tolerance_for(double top_order) { return top_order <= 50.0 ? 1e-13 : 2e-13; }
double tolerance_of(const reference_case& c, int k) {
  const double base = tolerance_for(c.order + (c.count - 1));
  if (c.z.re < 0.0 && c.scaling == 2 && !c.scales.empty())
    return base + accuracy::exponent_allowance(c.scales[k]);
  return base;
}

// Left half plane where the I part comes from the large-order I method (uniform expansions): its
// errors grow with |z| (measured 0.7 |z| eps at |z| = 600 and 1.05 |z| eps at |z| = 1000, order
// 63 near the imaginary axis), as from an absolute error of about |z| eps in a phase of size |z|;
// the other methods show no such growth. The bound adds |z| eps (2.2e-13 at the data's largest
// |z|, 1000) to the one above.
double tolerance_large_order_i(const reference_case& c, int k) {
  return tolerance_of(c, k) + std::hypot(c.z.re, c.z.im) * accuracy::eps;
}

// k_right_half_plane's flag: 0 computed, m > 0 m members underflowed, -2 no convergence.
// bessel_k: status 3 (computed with reduced precision) above |z| = sqrt(2^30) = 32768; every
// member of the accuracy data is representable and above the underflow limit.
outcome bessel_k_outcome(const reference_case& c) {
  return {std::hypot(c.z.re, c.z.im) > 32768.0 ? 3 : 0, 0};
}

// Errors measured against max(|exact|, s), s the stored scale (none: the relative error).
constexpr accuracy::region_list regions = accuracy::regions_of(accuracy::half_plane_regions);

const routine routines[] = {
    // Right half plane, orders 0..1.7 with top order <= 2, |z| from 1e-300 to 3e4.
    {"bessel_k", "k_bessel_k_reference.txt", entry_outcome<entry::k>, bessel_k_outcome,
     tolerance_of, accuracy::larger_scale, regions},
    // Left half plane, the same requests, |z| from 1e-300 to 3e4, the negative real axis with
    // both signs of a zero imaginary part (the value from above the cut).
    {"bessel_k_left", "k_bessel_k_left_reference.txt", entry_outcome<entry::k>, bessel_k_outcome,
     tolerance_of, accuracy::larger_scale, regions},
    // Orders up to 85, counts up to 10, both half planes, |z| from 1e-3 to 1e3 (3e4 on the right).
    {"bessel_k_sequence", "k_bessel_k_sequence_reference.txt", entry_outcome<entry::k>,
     bessel_k_outcome, tolerance_of, accuracy::larger_scale, regions},
    // Overflow (status 2), too large (4), reduced precision (3), members that underflow (zero
    // and counted): status and underflow count exactly as stored, computed members as above.
    {"bessel_k_status", "k_bessel_k_status_reference.txt", entry_outcome<entry::k>,
     accuracy::stored_outcome, tolerance_of, accuracy::larger_scale, regions},
    // Left half plane where the I part needs the large-order I method (|z| > 85.92 and the top
    // order above sqrt(2|z|)); kept apart from the other sets.
    {"bessel_k_large_order_i", "k_bessel_k_large_order_i_reference.txt", entry_outcome<entry::k>,
     bessel_k_outcome, tolerance_large_order_i, accuracy::larger_scale, regions},
    {"k_right_half_plane", "k_right_half_plane_reference.txt", method_outcome<k_right_half_plane>,
     accuracy::normal_outcome, tolerance_of, accuracy::larger_scale, regions},
};

class KAccuracy : public ::testing::TestWithParam<routine> {};

TEST_P(KAccuracy, MembersWithinTolerance) { accuracy::check_routine(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Routines, KAccuracy, ::testing::ValuesIn(routines),
                         accuracy::routine_name);

}  // namespace
}  // namespace bessel
