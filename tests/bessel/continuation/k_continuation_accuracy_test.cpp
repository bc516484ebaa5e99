// Accuracy of k_analytic_continuation (K on the left half plane, Re z < 0, from -z) called
// directly, against the committed mpmath reference data (tools/generate_k_reference.py), with the
// shared harness of tests/support/accuracy_harness.hpp. The rotation is the one bessel_k picks:
// +1 for Im z >= 0 (also -0.0, the upper side of the cut), -1 below.
#include "bessel/continuation/k_analytic_continuation.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "tests/support/accuracy_harness.hpp"

#include <gtest/gtest.h>

namespace bessel {
namespace {

using reference::reference_case;

// Largest accepted error of one member: 1e-13 (about 450 eps) for top orders up to 50, 2e-13
// above, measured as |computed - exact| / max(|exact|, s) with s = max(|K(nu, -z)|,
// pi |I(nu, -z)|) stored in the data. K = e^(-i pi m nu) K(nu, -z) - i pi m I(nu, -z) is a sum
// of two terms, each computed to a few hundred eps at most (the K start pair and the forward
// recurrence up to the top order as in bessel_k's right half plane, the I methods as in
// i_accuracy_test); near a zero of K the terms cancel and the result carries the absolute error of
// the larger one, so the relative error is unbounded there and the error is measured against the
// size of the larger term (the condition of the sum) instead; elsewhere s <= |K| and the measure is
// the relative error. The data keep |z| <= 21 unless the top order is at most 1 (up to 3e4).
// For scaling 2 the K term, which k_right_half_plane returns times exp(v), v = -z, is multiplied
// by exp(-2v) through logarithms (combine_continuation_terms) and carries eps times the size of
// that logarithm, about |ln s|: measured 1.8e-13 for K(81, -0.028-0.007i) ~ 3e267 (ln s = 616,
// eps |ln s| = 1.4e-13). The bound adds eps |ln s| for scaling 2.
double tolerance_of(const reference_case& c, int k) {
  const double base = c.order + (c.count - 1) <= 50.0 ? 1e-13 : 2e-13;
  return c.scaling == 2 ? base + accuracy::exponent_allowance(c.scales[k]) : base;
}

// flag: >= 0 members zeroed because both terms underflow, -1 overflow, -2 no convergence.
outcome call_k_analytic_continuation(const reference_case& c, const complex_sequence& out) {
  const precision_parameters p = compute_precision_parameters();
  const int rotation = c.z.im < 0.0 ? -1 : 1;
  int flag = -99;
  k_analytic_continuation(c.z, c.order, c.scaling, rotation, c.count, out, flag, p);
  return {flag < 0 ? flag : 0, flag > 0 ? flag : 0};
}

TEST(KContinuationAccuracy, MembersWithinTolerance) {
  accuracy::check_routine({"k_analytic_continuation", "k_continuation_reference.txt",
                           call_k_analytic_continuation, accuracy::normal_outcome, tolerance_of,
                           accuracy::larger_scale,
                           accuracy::regions_of(accuracy::half_plane_regions)});
}

}  // namespace
}  // namespace bessel
