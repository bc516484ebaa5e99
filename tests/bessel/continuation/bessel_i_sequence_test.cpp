// bessel_i_sequence: the region boundaries pick the methods exactly as stated (checked bit for bit
// against direct calls), underflow hand-over counts, and requests needing methods this build does
// not carry report non-convergence.
#include "bessel/continuation/bessel_i_sequence.hpp"

#include "bessel/continuation/i_asymptotic_large_z.hpp"
#include "bessel/continuation/i_miller_series_normalized.hpp"
#include "bessel/continuation/i_power_series.hpp"
#include "bessel/uniform/i_large_order.hpp"
#include "bessel/uniform/i_wronskian_normalized.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace bessel {
namespace {

enum class method { power_series, asymptotic, miller, wronskian };

int run_driver(const complex_pair& z, double order, int count, sequence_storage& out) {
  const precision_parameters p = compute_precision_parameters();
  int underflow_count = -99;
  bessel_i_sequence(z, order, 1, count, out.view(), underflow_count, p);
  return underflow_count;
}

void run_method(method m, const complex_pair& z, double order, int count, sequence_storage& out) {
  const precision_parameters p = compute_precision_parameters();
  int flag = 0;
  switch (m) {
    case method::power_series:
      i_power_series(z, order, 1, count, out.view(), flag, p);
      break;
    case method::asymptotic:
      i_asymptotic_large_z(z, order, 1, count, out.view(), flag, p);
      break;
    case method::miller:
      i_miller_series_normalized(z, order, 1, count, out.view(), flag, p);
      break;
    case method::wronskian: {
      sequence_storage kpair(2);
      i_wronskian_normalized(z, order, 1, count, out.view(), flag, kpair.view(), p);
      break;
    }
  }
}

TEST(BesselISequence, RegionBoundaries) {
  const double radius = compute_precision_parameters().large_z_radius;
  // The doubles on either side of 2 sqrt 2, where (r r) 0.25 crosses top + 1 = 2.
  const double below_root_eight = 2.8284271247461898;
  const double above_root_eight = 2.8284271247461903;
  const struct {
    const char* why;
    complex_pair z;
    double order;
    int count;
    method expected;
  } cases[] = {
      {"r = 2 takes the series", {0.0, 2.0}, 0.0, 2, method::power_series},
      {"r^2/4 <= top + 1 takes the series", {below_root_eight, 0.0}, 0.0, 2, method::power_series},
      {"r^2/4 = top + 1 exactly takes the series", {4.0, 0.0}, 3.0, 1, method::power_series},
      {"just above 2 sqrt 2, top 1: Miller", {above_root_eight, 0.0}, 0.0, 2, method::miller},
      {"just below the large-z radius: Miller", {radius * (1 - 1e-15), 0.0}, 0.0, 2, method::miller},
      {"r = large_z_radius, top <= 1: expansion", {radius, 0.0}, 0.0, 2, method::asymptotic},
      {"2r >= top^2 at large r: expansion", {50.0, 10.0}, 9.0, 2, method::asymptotic},
      {"top 1 on the imaginary axis: expansion", {0.0, 30.0}, 0.5, 1, method::asymptotic},
      {"top above 1 at moderate r: Miller after the pre-test", {5.0, 0.0}, 1.0, 2, method::miller},
      {"r > large_z_radius, 2r < top^2: Wronskian", {30.0, 0.0}, 10.0, 2, method::wronskian},
      {"r = large_z_radius, 2r < top^2: Miller", {radius, 0.0}, 10.0, 3, method::miller},
  };
  for (const auto& c : cases) {
    sequence_storage by_driver(c.count), direct(c.count);
    EXPECT_EQ(run_driver(c.z, c.order, c.count, by_driver), 0) << c.why;
    run_method(c.expected, c.z, c.order, c.count, direct);
    for (int k = 0; k < c.count; ++k) {
      EXPECT_EQ(by_driver.re[k], direct.re[k]) << c.why << " member " << k;
      EXPECT_EQ(by_driver.im[k], direct.im[k]) << c.why << " member " << k;
    }
  }
}

// Top members underflowing in the series are counted; the rest is computed.
TEST(BesselISequence, SeriesUnderflowIsCounted) {
  sequence_storage out(12);
  EXPECT_EQ(run_driver({1.0, 0.0}, 140.0, 12, out), 3);
  EXPECT_GT(out.re[8], 0.0);
  EXPECT_EQ(out.re[9], 0.0);
}

// Top order or r above the large-order threshold: the uniform expansions, with the top order
// raised by whole steps to above the threshold when it lies below (bit for bit the direct call),
// against mpmath to 1e-13 (the exponent exp(zeta2 - zeta1) carries about |zeta| eps).
TEST(BesselISequence, LargeOrderBranch) {
  const precision_parameters p = compute_precision_parameters();
  const struct {
    complex_pair z;
    double order;
    int raise;
    complex_pair exact;  // I(order, z), mpmath
  } cases[] = {
      {{30.0, 0.0}, 90.0, 0, {5.446791582863931e-32, 0.0}},
      {{100.0, 20.0}, 20.0, 66, {2.076215402135144e+40, 1.534317427545239e+41}},
      {{10.0, -95.0}, 90.0, 0, {-1.79203363842935, -1.354681918746086}},
  };
  for (const auto& c : cases) {
    sequence_storage by_driver(1), direct(1);
    EXPECT_EQ(run_driver(c.z, c.order, 1, by_driver), 0);
    int flag = -1, left = -1;
    i_large_order(c.z, c.order, 1, 1, direct.view(), flag, c.raise, left, p);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(by_driver.re[0], direct.re[0]) << c.z.re << " " << c.order;
    EXPECT_EQ(by_driver.im[0], direct.im[0]) << c.z.re << " " << c.order;
    EXPECT_LE(relative_error(by_driver[0], c.exact), 1e-13) << c.z.re << " " << c.order;
  }
}

}  // namespace
}  // namespace bessel
