// Large-order K: the sector choice, one and two members, conjugate symmetry on the Airy path, and
// the underflow and overflow outcomes, through the K driver.
#include "bessel/uniform/k_large_order.hpp"

#include "bessel/core/bessel_k.hpp"
#include "bessel/core/k_right_half_plane.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "tests/support/outcome.hpp"
#include "tests/support/routine_call.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

namespace bessel {
namespace {

using path = void (*)(const complex_pair&, const double&, const int&, const int&, const int&,
                      const complex_sequence&, int&, const precision_parameters&, const bool&);

void run_path(path p, const complex_pair& z, double order, sequence_storage& out) {
  const precision_parameters pp = compute_precision_parameters();
  int flag = -99;
  const int rotation = z.re < 0.0 ? 1 : 0;
  const bool shifted = false;
  p(z, order, 1, rotation, static_cast<int>(out.re.size()), out.view(), flag, pp, shifted);
}

void expect_same(const sequence_storage& a, const sequence_storage& b, const char* why) {
  for (std::size_t k = 0; k < a.re.size(); ++k) {
    EXPECT_EQ(a.re[k], b.re[k]) << why << " member " << k;
    EXPECT_EQ(a.im[k], b.im[k]) << why << " member " << k;
  }
}

// |Im z| = 1.7321 |Re z| takes the Debye path, just above it the Airy path (bit for bit the same
// as calling each path), and both give the same K there to about 1e-13.
TEST(KLargeOrder, SectorBoundary) {
  const double order = 100.0;
  const complex_pair on{50.0, 1.7321 * 50.0};
  const complex_pair above{50.0, 1.7321 * 50.0 * (1.0 + 1e-15)};
  sequence_storage driver_on(3), driver_above(3), debye(3), airy(3);
  EXPECT_EQ(call_entry(entry::k, on, order, 1, driver_on).status, 0);
  EXPECT_EQ(call_entry(entry::k, above, order, 1, driver_above).status, 0);
  run_path(k_large_order_debye, on, order, debye);
  run_path(k_large_order_airy, above, order, airy);
  expect_same(driver_on, debye, "boundary: Debye");
  expect_same(driver_above, airy, "above: Airy");
  for (int k = 0; k < 3; ++k) EXPECT_LE(relative_error(driver_on[k], driver_above[k]), 1e-13);
}

// One and two members need no recurrence; on the left half plane the I terms reuse the stored
// parameters. The members agree with those of a longer sequence, which reaches them by
// recurrence instead: 1e-13, the accuracy of the exponent exp(zeta1 - zeta2) with |zeta| ~ 150.
TEST(KLargeOrder, OneAndTwoMembers) {
  for (const complex_pair z : {complex_pair{100.0, 30.0}, complex_pair{-100.0, 30.0},
                               complex_pair{10.0, 95.0}, complex_pair{-10.0, -95.0}}) {
    sequence_storage one(1), two(2), five(5);
    EXPECT_EQ(call_entry(entry::k, z, 90.0, 1, one).status, 0);
    EXPECT_EQ(call_entry(entry::k, z, 90.0, 1, two).status, 0);
    EXPECT_EQ(call_entry(entry::k, z, 90.0, 1, five).status, 0);
    EXPECT_LE(relative_error(one[0], five[0]), 1e-13) << z.re << " " << z.im;
    EXPECT_LE(relative_error(two[1], five[1]), 1e-13) << z.re << " " << z.im;
  }
}

// On the Airy path the lower half plane is the conjugate of the upper, bit for bit.
TEST(KLargeOrder, ConjugateSymmetryOnTheAiryPath) {
  for (const complex_pair z : {complex_pair{10.0, 95.0}, complex_pair{0.0, 90.0},
                               complex_pair{-10.0, 120.0}}) {
    for (int scaling : {1, 2}) {
      sequence_storage upper(4), lower(4);
      call_entry(entry::k, z, 90.5, scaling, upper);
      call_entry(entry::k, {z.re, -z.im}, 90.5, scaling, lower);
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(lower.re[k], upper.re[k]) << z.re << " " << z.im;
        EXPECT_EQ(lower.im[k], -upper.im[k]) << z.re << " " << z.im;
      }
    }
  }
}

TEST(KLargeOrder, UnderflowAndOverflow) {
  // Far out on the positive real axis the highest member underflows: all zero, all counted.
  sequence_storage all(4, -7.0);
  outcome r = call_entry(entry::k, {800.0, 0.0}, 100.0, 1, all);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.underflow_count, 4);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(all.re[k], 0.0);
  // On the left half plane the same K(nu, -z) underflow means the I term overflows: status 2.
  sequence_storage left(2);
  EXPECT_EQ(call_entry(entry::k, {-800.0, 1.0}, 100.0, 1, left).status, 2);
  // Tiny |z| with a large order: K overflows.
  sequence_storage tiny(1);
  EXPECT_EQ(call_entry(entry::k, {1e-3, 0.0}, 200.0, 1, tiny).status, 2);
}

// Order 86 takes the large-order path even at small |z|; 85.9 stays with the moderate-order
// methods (bit for bit the same as those routines).
TEST(KLargeOrder, ThresholdOrder) {
  const precision_parameters p = compute_precision_parameters();
  sequence_storage by_driver(1), direct(1);
  call_entry(entry::k, {1.0, 0.5}, 86.0, 1, by_driver);
  run_path(k_large_order, {1.0, 0.5}, 86.0, direct);
  expect_same(by_driver, direct, "order 86");
  call_entry(entry::k, {1.0, 0.5}, 85.9, 1, by_driver);
  int flag = 0;
  const int count = 1;
  k_right_half_plane({1.0, 0.5}, 85.9, 1, count, direct.view(), flag, p);
  expect_same(by_driver, direct, "order 85.9");
}

}  // namespace
}  // namespace bessel
