// Accuracy of the entries I, J, Y, H(1), H(2) (sequences of count members) and Airy Bi, Bi'
// against the committed mpmath reference data in tests/data (tools/generate_entries_reference.py).
// One harness drives every function of a family through the same loop: read the cases, call,
// check status and underflow count, measure the normwise error of each member, report per-region
// maxima and the worst case, and hold the bound. A third test checks the status file (overflow,
// underflow counts, reduced precision, too large).
//
// Normwise error: |computed - exact| / a, with a the envelope stored in the data: the local
// amplitude sqrt(|C|^2 + |C'|^2 / q) of the solution of the member's differential equation (see
// the generator). Where one exponential dominates, a is within a factor of about 2 of |C| and the
// measure is the relative error; on and near the real axis for J, Y and H (the imaginary axis for
// I, the anti-Stokes lines for Bi) C combines two terms of equal size and has zeros, where |C|
// falls far below the size a of those terms, with which the library's rounding errors scale
// (for real x beyond the turning point a is the modulus sqrt(J^2 + Y^2) up to a factor in
// [1/sqrt 2, 1]).
//
// Branch convention on the cut (z on the negative real axis): the library gives the value from
// above, arg z = pi, for both signs of the zero imaginary part: its side tests are "Im z < 0",
// false for -0.0 (checked: for I, J, Y, H1 and H2 at z = -x + 0.0i and -x - 0.0i it returns the
// same values, those of mpmath at -x + i 1e-50 x). The data hold that value for both zero signs, so
// a change of convention fails the negative-real-axis members of order other than an integer (I,
// J) and of every order (Y, H).
#include "bessel/core/bessel_k.hpp"
#include "bessel/entries/airy_bi.hpp"
#include "bessel/entries/bessel_h.hpp"
#include "bessel/entries/bessel_i_j.hpp"
#include "bessel/entries/bessel_y.hpp"
#include "tests/support/accuracy_harness.hpp"
#include "tests/support/routine_call.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace bessel {
namespace {

using accuracy::eps;
using accuracy::region;
using accuracy::routine;
using reference::reference_case;

// Largest accepted normwise error of a member of order mu at |z| = az.
//
// Bessel functions: 1e-13 + 12 eps (|z| + mu), i.e. about 1e-13 (at most 1.5e-13) for |z| <= 85.92
// and orders <= 85, growing to 3e-12 at |z| = 1000 and to 3e-11 at |z| = 1e4, order 1000.
//   The constant part covers the series, Miller's and Wronskian normalisations and the order
//   recurrences (about eps per step; measured at most 9.4e-14, for H of order 85 at |z| ~ 0.02).
//   The part growing with |z| + mu is the exponent: the uniform expansions (used from order 85.92,
//   and for smaller orders once |z| > 85.92 and 2|z| < top order^2, by raising the order) and the
//   continuation's I evaluate exp(+-zeta) with |zeta| up to about |z| + mu, whose rounding costs
//   about |zeta| eps; the arguments are exact doubles, so that is the library's own loss. Measured:
//   at most 6.0 eps (|z| + mu) (I and J at order 90, |z| = 3162; J at x = 990, order 44.5: 5.3e-13),
//   hence the factor 12. H1 and H2 from K on the right half plane (orders <= 85, no
//   continuation) show no such growth: at most 1.0e-13 up to |z| = 1e4.
// Bi, Bi': 1e-13 + 2 eps |zeta|, zeta = (2/3) z^(3/2): the I functions of order +-1/3, +-2/3 at
// zeta carry exp(+-zeta). Measured at most 1.25e-13 at |z| = 100 (|zeta| = 667, bound 4e-13).
double bessel_tolerance(const reference_case& c, int k) {
  return 1e-13 + 12.0 * eps * (accuracy::modulus(c.z) + (c.order + k));
}
double airy_tolerance(const reference_case& c, int) {
  const double az = accuracy::modulus(c.z);
  return 1e-13 + 2.0 * eps * (2.0 / 3.0) * az * std::sqrt(az);
}

// Regions for the report; a member counts in every region whose predicate holds.
const region bessel_regions[] = {
    {"|z| <= 2", [](const reference_case& c, int) { return accuracy::modulus(c.z) <= 2.0; }},
    {"2 < |z| <= 21.78",
     [](const reference_case& c, int) {
       return accuracy::modulus(c.z) > 2.0 && accuracy::modulus(c.z) <= accuracy::large_z_radius;
     }},
    {"21.78 < |z| <= 1000",
     [](const reference_case& c, int) {
       return accuracy::modulus(c.z) > accuracy::large_z_radius && accuracy::modulus(c.z) <= 1000.0;
     }},
    {"|z| > 1000", [](const reference_case& c, int) { return accuracy::modulus(c.z) > 1000.0; }},
    {"order <= 85", [](const reference_case& c, int k) { return c.order + k <= 85.0; }},
    {"order > 85", [](const reference_case& c, int k) { return c.order + k > 85.0; }},
    {"imaginary axis", [](const reference_case& c, int) { return c.z.re == 0.0; }},
    {"negative real axis",
     [](const reference_case& c, int) { return c.z.im == 0.0 && c.z.re < 0.0; }},
};
const region airy_regions[] = {
    {"|z| <= 1", [](const reference_case& c, int) { return accuracy::modulus(c.z) <= 1.0; }},
    {"1 < |z| <= 10",
     [](const reference_case& c, int) {
       return accuracy::modulus(c.z) > 1.0 && accuracy::modulus(c.z) <= 10.0;
     }},
    {"|z| > 10", [](const reference_case& c, int) { return accuracy::modulus(c.z) > 10.0; }},
    {"imaginary axis", [](const reference_case& c, int) { return c.z.re == 0.0; }},
    {"negative real axis",
     [](const reference_case& c, int) { return c.z.im == 0.0 && c.z.re < 0.0; }},
};

// Every member of the accuracy data is in range and |z|, top order <= 1e4: status 0, nothing
// zeroed. The error is measured against the stored envelope.
constexpr accuracy::region_list bessel = accuracy::regions_of(bessel_regions);
constexpr accuracy::region_list airy = accuracy::regions_of(airy_regions);
const routine bessel_routines[] = {
    {"I", "entries_i.txt", entry_outcome<entry::i>, accuracy::normal_outcome, bessel_tolerance,
     accuracy::stored_scale, bessel},
    {"J", "entries_j.txt", entry_outcome<entry::j>, accuracy::normal_outcome, bessel_tolerance,
     accuracy::stored_scale, bessel},
    {"Y", "entries_y.txt", entry_outcome<entry::y>, accuracy::normal_outcome, bessel_tolerance,
     accuracy::stored_scale, bessel},
    {"H1", "entries_h1.txt", entry_outcome<entry::h1>, accuracy::normal_outcome, bessel_tolerance,
     accuracy::stored_scale, bessel},
    {"H2", "entries_h2.txt", entry_outcome<entry::h2>, accuracy::normal_outcome, bessel_tolerance,
     accuracy::stored_scale, bessel},
};
const routine airy_routines[] = {
    {"BI", "entries_bi.txt", entry_outcome<entry::bi>, accuracy::normal_outcome, airy_tolerance,
     accuracy::stored_scale, airy},
    {"BIP", "entries_bi_prime.txt", entry_outcome<entry::bi_prime>, accuracy::normal_outcome, airy_tolerance,
     accuracy::stored_scale, airy},
};

class BesselEntryAccuracy : public ::testing::TestWithParam<routine> {};
class AiryEntryAccuracy : public ::testing::TestWithParam<routine> {};

TEST_P(BesselEntryAccuracy, MembersWithinTolerance) { accuracy::check_routine(GetParam()); }
TEST_P(AiryEntryAccuracy, ValuesWithinTolerance) { accuracy::check_routine(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Entries, BesselEntryAccuracy, ::testing::ValuesIn(bessel_routines),
                         accuracy::routine_name);
INSTANTIATE_TEST_SUITE_P(Entries, AiryEntryAccuracy, ::testing::ValuesIn(airy_routines),
                         accuracy::routine_name);

// Status file: overflow (2), underflow (members below e^-700.92 zero and counted), reduced
// precision (3: |z| or top order above 32768; Bi, Bi' |z| above 1024) and too large (4: above
// 1.07e9; Bi, Bi' 1.05e6). The expectations come from the mpmath magnitudes and the limits; the
// members of status 0 and 3 cases are held to the same bounds as the accuracy data (the status 3
// cases measure within them: the same exponent law, |z| up to 5e4), members expected to underflow
// must be exactly zero.
// K, which only the range file names (its accuracy has its own tests and data).
const routine k_routine{"K", "entries_range.txt", entry_outcome<entry::k>, accuracy::stored_outcome,
                        bessel_tolerance, accuracy::stored_scale, bessel};

const routine* routine_named(const std::string& name) {
  if (name == k_routine.name) return &k_routine;
  for (const routine& b : bessel_routines)
    if (name == b.name) return &b;
  for (const routine& a : airy_routines)
    if (name == a.name) return &a;
  return nullptr;
}

// The status file names the routine of each case.
outcome call_named(const reference_case& c, const complex_sequence& out) {
  const routine* r = routine_named(c.function);
  if (r == nullptr) {
    ADD_FAILURE() << "line " << c.line << ": unknown routine " << c.function;
    return {-100, -100};
  }
  return r->call(c, out);
}
double named_tolerance(const reference_case& c, int k) {
  return routine_named(c.function)->tolerance(c, k);
}

const region status_regions[] = {
    {"status 0", [](const reference_case& c, int) { return c.status == 0; }},
    {"status 3", [](const reference_case& c, int) { return c.status == 3; }},
    {"with underflowed members",
     [](const reference_case& c, int) { return c.underflow_count > 0; }},
};

TEST(EntryStatus, StatusUnderflowCountAndMembers) {
  accuracy::check_routine({"status cases", "entries_status.txt", call_named,
                           accuracy::stored_outcome, named_tolerance, accuracy::stored_scale,
                           accuracy::regions_of(status_regions)});
}

// Range file: ordinary values at the edges of the exponent range and of the size limit. Scaled
// K, H1, H2 and Y of large orders on the half plane where the scaling removes the growth (their
// K terms e^(zt) K(nu, zt), and for Y K(nu, w) itself, are far beyond the range while the members
// are not), members above e^-700.92 with a part near the bottom of the range (z within a tiny
// angle of an axis: a value, not a zero), top orders above the threshold with |z| between
// 7.2e8 and the size limit 1073741823.5 (status 3 with values), and I and J at tiny |z| (1e-296
// to 1e-16), whose power-series factor comes from a logarithm of several hundred (up to 2e-13
// before its roundings were corrected; now at most 1.2e-14). Same bounds as the accuracy data.
const region range_regions[] = {
    {"status 0", [](const reference_case& c, int) { return c.status == 0; }},
    {"status 3", [](const reference_case& c, int) { return c.status == 3; }},
    {"order > 85", [](const reference_case& c, int k) { return c.order + k > 85.0; }},
    {"|member| < 1e-285",
     [](const reference_case& c, int k) { return c.scales[k] > 0.0 && c.scales[k] < 1e-285; }},
    {"I, J at |z| < 1e-15", [](const reference_case& c, int) {
       return (c.function == "I" || c.function == "J") && accuracy::modulus(c.z) < 1e-15;
     }},
};

TEST(EntryRange, OrdinaryValuesNearTheLimitsAreComputed) {
  accuracy::check_routine({"range cases", "entries_range.txt", call_named,
                           accuracy::stored_outcome, named_tolerance, accuracy::stored_scale,
                           accuracy::regions_of(range_regions)});
}

}  // namespace
}  // namespace bessel
