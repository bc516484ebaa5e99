// Statuses and values that depend on an inner method's failure or underflow being passed on:
//   * next to the negative real axis K(nu, -z) underflows while I(nu, -z) is representable; the
//     underflowed K term contributes 0 to K(nu, z) = e^(-i pi m nu) K(nu, -z) - i pi m I(nu, -z),
//     so K, H and the large-order paths give the I term, status 0 (3 beyond |z| = 32768); so does
//     Ai, Ai' where their K of order 1/3, 2/3 is continued from -zeta with Re zeta near -699;
//   * large orders in the Airy sector from |z| of about 7.16e8 up to the size limit need Ai at an
//     argument beyond the Airy functions' own size limit, which the expansion takes up to where
//     zeta reaches the Bessel functions' limit: status 3 and values; beyond the limit status 4;
//   * an infinite part of z makes |z| infinite: status 4 for every entry;
//   * large orders on the left half plane where |z| < nu: the I term of the continuation grows as
//     the order descends, so members below a representable highest member can overflow; the
//     sequence is an overflow (status 2), and one starting above that band is computed.
// Reference values: tests/data/status_paths_reference.txt (tools/generate_status_reference.py)
// and tests/data/overflow_paths_reference.txt (tools/generate_overflow_reference.py), mpmath at
// 40 and 60 digits.
#include "bessel/core/bessel_k.hpp"
#include "bessel/entries/airy_bi.hpp"
#include "bessel/entries/bessel_h.hpp"
#include "bessel/entries/bessel_i_j.hpp"
#include "bessel/entries/bessel_y.hpp"
#include "bessel/uniform/airy_ai.hpp"
#include "tests/support/accuracy_harness.hpp"
#include "tests/support/routine_call.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace bessel {
namespace {

using accuracy::eps;
using accuracy::region;
using reference::reference_case;

constexpr double inf = std::numeric_limits<double>::infinity();

bool airy_function(const reference_case& c) { return c.function == "AI" || c.function == "AIP"; }

// Members of status 0 and 3 within the bounds of the entry accuracy tests: 1e-13 + 12 eps (|z| +
// mu) for the Bessel functions, whose exponent of size about |z| + mu is rounded in the uniform
// expansions and in the I term of the continuation, and 1e-13 + 2 eps |zeta| for Ai, Ai', with
// zeta = (2/3) z^(3/2) the argument of their K (measured here: at most 1.7e-13 next to the axis,
// 1.2e-6 at |z| = 1.07e9, half its bound of 2.9e-6).
double tolerance(const reference_case& c, int k) {
  const double az = accuracy::modulus(c.z);
  if (airy_function(c)) return 1e-13 + 2.0 * eps * (2.0 / 3.0) * az * std::sqrt(az);
  return 1e-13 + 12.0 * eps * (az + c.order + k);
}

const region regions[] = {
    {"K, I, J, Y, H", [](const reference_case& c, int) { return !airy_function(c); }},
    {"Ai, Ai'", [](const reference_case& c, int) { return airy_function(c); }},
    {"status 3", [](const reference_case& c, int) { return c.status == 3; }},
};

// Every case of the file: statuses and underflow counts as stored (status 2 and 4: nothing
// computed), the relative error of every computed member.
int check_reference_file(const char* title, const char* file) {
  return accuracy::check_routine({title, file, named_entry_outcome, accuracy::stored_outcome, tolerance,
                                  accuracy::relative_scale, accuracy::regions_of(regions)});
}

TEST(StatusPaths, ReferenceCases) {
  EXPECT_GE(check_reference_file("status paths", "status_paths_reference.txt"), 20);
}

TEST(StatusPaths, LowerMembersOverflowOnTheLeft) {
  EXPECT_GE(check_reference_file("overflow paths", "overflow_paths_reference.txt"), 7);
}

// The same band at order 2358914.35 and |z| = 2.27e6, found by the fuzz target of the sequences:
// the highest I term of H2 (K continued to -i z) is on scale from 61 members on, the lowest
// overflow (exponent of the uniform expansion about 725 at the first order against a largest
// double of e^709.8), and the sequence is an overflow for every count. mpmath reaches neither
// these orders (its hypergeometric series does not converge) nor the recurrence from low orders
// (unstable here), so only the status is checked; the data above holds the same case scaled down.
TEST(StatusPaths, LowerMembersOverflowAtVeryLargeOrder) {
  const complex_pair z{0x1.1414100000036p+21, 0x1.3ffffff414141p+17};
  const double order = 0x1.1ff412c41417ep+21;
  const struct {
    const char* name;
    complex_pair z;
  } arguments[] = {{"H2", z}, {"H1", {z.re, -z.im}}, {"K", {-z.im, z.re}}, {"K", {-z.im, -z.re}}};
  for (const auto& a : arguments) {
    for (int count : {1, 60, 61, 107, 129, 400}) {
      sequence_storage out(count);
      const outcome r = call_entry(a.name, a.z, order, 1, count, out.view());
      EXPECT_EQ(r.status, 2) << a.name << " count " << count;
      EXPECT_EQ(r.underflow_count, 0) << a.name << " count " << count;
    }
  }
}

// Every combination of an infinite part with an infinite or finite part: |z| is infinite, beyond
// every size limit.
const complex_pair infinite_arguments[] = {
    {inf, inf},  {-inf, inf}, {inf, -inf}, {-inf, -inf}, {inf, 0.0},  {-inf, 0.0},
    {inf, -0.0}, {0.0, inf},  {0.0, -inf}, {inf, 1.0},   {-inf, -1.0}, {2.5, inf},
    {-2.5, -inf}, {1e300, inf}, {inf, 1e-300},
};

TEST(StatusPaths, InfiniteArgumentIsTooLarge) {
  const char* sequences[] = {"K", "I", "J", "Y", "H1", "H2"};
  const double orders[] = {0.0, 0.5, 100.0};
  for (const complex_pair& z : infinite_arguments) {
    for (const char* name : sequences) {
      for (double order : orders) {
        for (int scaling = 1; scaling <= 2; ++scaling) {
          sequence_storage out(2);
          const outcome r = call_entry(name, z, order, scaling, 2, out.view());
          EXPECT_EQ(r.status, 4) << name << " order " << order << " scaling " << scaling
                                 << " z = " << z.re << " " << z.im;
          EXPECT_EQ(r.underflow_count, 0);
        }
      }
    }
    for (int derivative = 0; derivative <= 1; ++derivative) {
      for (int scaling = 1; scaling <= 2; ++scaling) {
        complex_pair v{};
        int underflow_count = 0, status = -1;
        airy_ai(z, derivative, scaling, v, underflow_count, status);
        EXPECT_EQ(status, 4) << "Ai derivative " << derivative << " z = " << z.re << " " << z.im;
        airy_bi(z, derivative, scaling, v, status);
        EXPECT_EQ(status, 4) << "Bi derivative " << derivative << " z = " << z.re << " " << z.im;
      }
    }
  }
}

}  // namespace
}  // namespace bessel
