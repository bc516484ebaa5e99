// Accuracy of bessel_k at orders above the large-order threshold (~85.92), where it goes through
// the uniform asymptotic expansions (Debye's for |Im z| <= 1.7321 |Re z|, the Airy-type one
// elsewhere) and, for Re z < 0, the continuation
//   K(nu, z) = e^(-i pi m nu) K(nu, -z) - i pi m I(nu, -z),   m = +1 for Im z >= 0, else -1,
// against the committed mpmath data tests/data/large_order_k_reference.txt
// (tools/generate_large_order_reference.py), through the shared harness
// (tests/support/accuracy_harness.hpp): status and underflow count as stored, each member's
// normwise error, per-sector maxima and the worst case, and the bound.
//
// Error of a member: |computed - exact| / s, with s from the data: s = |exact| on the right half
// plane; on the left half plane s = max(|exact|, |K(nu, -z)|, pi |I(nu, -z)|) (all scaled alike).
// Near the zeros of K on the left half plane the two terms of the continuation cancel: each is
// only known to a relative eps from the routine's doubles, so the error of the sum is bounded by
// eps times the larger term, not by eps times the (small) sum.
#include "bessel/core/bessel_k.hpp"
#include "tests/support/accuracy_harness.hpp"
#include "tests/support/routine_call.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace bessel {
namespace {

using accuracy::eps;
using accuracy::region;
using reference::reference_case;

bool airy_sector(const complex_pair& z) { return std::fabs(z.im) > 1.7321 * std::fabs(z.re); }
// Within 0.15 order of the turning points z = +-i order (which also covers those of the higher
// members of a sequence of up to 10).
bool near_turning_point(const reference_case& c) {
  return std::fabs(c.z.re) <= 0.15 * c.order &&
         std::fabs(std::fabs(c.z.im) - c.order) <= 0.15 * c.order;
}

// Largest accepted error of a member: c (top order + |z| + |ln s|) eps.
// The uniform expansions themselves are summed to the tolerance (about 1e-14 relative or better at
// these orders); what limits a double evaluation is the exponent. K = phi exp(zeta1 - zeta2) sum (and for Re z < 0 also
// I = phi exp(zeta2 - zeta1) sum), zeta1 = nu ln((1 + w)/t), zeta2 = nu w, w = sqrt(1 + t^2),
// t = z / nu: both are of size up to about nu + |z| and are rounded before they cancel down to
// the exponent, whose real part is about ln|K| (up to 700 in magnitude for values in range, e.g.
// at |z| = 0.03 and order 86). The exponent thus carries an absolute error of a few
// (nu + |z| + |ln s|) eps, which becomes the relative error of the member in modulus and phase.
// Measured maximum of error / ((top order + |z| + |ln s|) eps) with this data:
//   away from the turning points 1.9 (Debye and Airy sectors, both half planes alike; the
//     largest errors 5.8e-13 at order 1000, |z| = 562 and 3.6e-12 at order 9999.5, |z| = 9000);
//   within 0.15 order of +-i order 6.2 (2.75e-12 at order 1000, z = -1 + 1010i, scaled; 1.5e-11
//     at order 10000.25, z = 10 + 10100i), where the Airy-type expansion adds the roundings of
//     zeta^(3/2) and of Ai, Ai' of argument nu^(2/3) zeta;
// so c = 4 away from the turning points and c = 12 near them (headroom about 2). E.g. for
// K(86, 1) ~ 1e154 the bound is 4 (86 + 1 + 355) eps = 3.9e-13; at order 1e4 and |z| = 1e4
// with |K| near 1 it is 1.8e-11 (5.3e-11 near i nu).
// Status 3 cases (top order or |z| above 32768, reduced precision) are held to the same bound
// (measured 0.2 of it).
double tolerance_for(const reference_case& c, int k) {
  const double size =
      (c.order + (c.count - 1)) + accuracy::modulus(c.z) + std::fabs(std::log(c.scales[k]));
  return (near_turning_point(c) ? 12.0 : 4.0) * size * eps;
}

// Report sectors; a member counts in every sector whose predicate holds.
const region sectors[] = {
    {"Debye, right",
     [](const reference_case& c, int) { return !airy_sector(c.z) && c.z.re >= 0.0; }},
    {"Debye, left", [](const reference_case& c, int) { return !airy_sector(c.z) && c.z.re < 0.0; }},
    {"Airy, right", [](const reference_case& c, int) { return airy_sector(c.z) && c.z.re >= 0.0; }},
    {"Airy, left", [](const reference_case& c, int) { return airy_sector(c.z) && c.z.re < 0.0; }},
    {"near turning points", [](const reference_case& c, int) { return near_turning_point(c); }},
    {"status 3 / underflow",
     [](const reference_case& c, int) { return c.status != 0 || c.underflow_count != 0; }},
};

// Members below the range are zero in the data and must be exactly zero (and counted).
TEST(LargeOrderKAccuracy, MembersAndStatusesMatchReference) {
  accuracy::check_routine({"bessel_k, orders > 85.92", "large_order_k_reference.txt",
                           entry_outcome<entry::k>, accuracy::stored_outcome, tolerance_for,
                           accuracy::stored_scale, accuracy::regions_of(sectors)});
}

}  // namespace
}  // namespace bessel
