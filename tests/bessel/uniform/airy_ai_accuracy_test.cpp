// Accuracy and statuses of airy_ai (Ai and Ai', unscaled and times exp(zeta), zeta =
// (2/3) z^(3/2)) against the committed mpmath data tests/data/airy_ai_reference.txt
// (tools/generate_large_order_reference.py), through the shared harness
// (tests/support/accuracy_harness.hpp): status and underflow flag as stored, the error of each
// value, per-region maxima and the worst case, and the bound of the region.
//
// Error: |computed - exact| / |exact|, except where Ai oscillates (|arg z| >= 2 pi/3, |z| > 1):
// there Ai(z) = -w Ai(w z) - w^2 Ai(w^2 z), w = e^(2 pi i/3), is the difference of two terms of
// similar size whose sum vanishes at the zeros of Ai (of Ai' for the derivative) on the negative
// axis; the error is measured against the envelope |Ai(w z)| + |Ai(w^2 z)| (stored in the data,
// scaled like the value), the size a double evaluation can resolve.
#include "bessel/uniform/airy_ai.hpp"
#include "tests/support/accuracy_harness.hpp"
#include "tests/support/routine_call.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace bessel {
namespace {

using accuracy::eps;
using accuracy::modulus;
using accuracy::region;
using reference::reference_case;

constexpr double pi = 3.141592653589793;

bool oscillatory(const reference_case& c) {
  return modulus(c.z) > 1.0 && std::fabs(std::atan2(c.z.im, c.z.re)) >= 2.0 * pi / 3.0 - 1e-12;
}

// |zeta| = (2/3) |z|^(3/2): the size of the exponent the routine rounds.
double zeta_size(const complex_pair& z) { return 2.0 / 3.0 * std::pow(modulus(z), 1.5); }

// Largest accepted error (measured maxima with the data of this change in brackets):
//   |z| <= 1, the ascending series: a few eps from the summation and from Ai(0), Ai'(0); bound
//     2e-14 [6.2e-15, at z = -1 for Ai'].
//   |z| > 1, Ai = c sqrt(z) K(1/3, zeta), Ai' = -c z K(2/3, zeta), zeta formed in doubles: K at
//     these small orders carries up to ~1e-13 relative (the bound of the core K routines; here
//     up to 5.2e-14, 235 eps, at |z| = 10, |zeta| = 21, where K on Re zeta < 0 is continued
//     through Miller's I), and the rounding of zeta, of size |zeta| = (2/3) |z|^(3/2), becomes an
//     error of about |zeta| eps in exp(-zeta) (unscaled) or in the e^(-2 zeta) joining the K and
//     I terms of the continuation (Re zeta < 0). Bound 1.5e-13 + 3 |zeta| eps [1.8e-13 at
//     |z| = 100 (|zeta| = 667), 2.0e-13 at the zeros near z = -126 (|zeta| = 940), 1.3e-7 at
//     |z| = 1048575 (|zeta| = 7.2e8, status 3), where the bound is 4.8e-7: the precision the
//     status announces as reduced].
double tolerance_for(const reference_case& c, int) {
  if (modulus(c.z) <= 1.0) return 2e-14;
  return 1.5e-13 + 3.0 * zeta_size(c.z) * eps;
}

// The error scale: the envelope where Ai oscillates (see above), |exact| elsewhere.
double error_scale(const reference_case& c, int k) {
  return oscillatory(c) ? std::fmax(modulus(c.values[k]), c.scales[k]) : modulus(c.values[k]);
}

// Regions of the report; a case counts in every region whose predicate holds.
const region regions[] = {
    {"series |z| <= 1", [](const reference_case& c, int) { return modulus(c.z) <= 1.0; }},
    {"Bessel, |arg z| < 2pi/3",
     [](const reference_case& c, int) {
       return modulus(c.z) > 1.0 && modulus(c.z) <= 1024.0 && !oscillatory(c);
     }},
    {"negative axis sector",
     [](const reference_case& c, int) { return modulus(c.z) <= 1024.0 && oscillatory(c); }},
    {"|z| > 1024 (status 3)", [](const reference_case& c, int) { return modulus(c.z) > 1024.0; }},
};

// Status 2 and 4 cases: nothing computed, the status is the result; an underflowed value
// (underflow_count 1) must be exactly zero.
TEST(AiryAiAccuracy, ValuesAndStatusesMatchReference) {
  accuracy::check_routine({"airy_ai", "airy_ai_reference.txt", entry_outcome<entry::ai>,
                           accuracy::stored_outcome, tolerance_for, error_scale,
                           accuracy::regions_of(regions)});
}

}  // namespace
}  // namespace bessel
