// k_scaled_recurrence on carried values c = K exp(zs): which leading members underflow, and the
// level-1 form (K / tolerance) of the first pair on scale.
#include "bessel/core/k_scaled_recurrence.hpp"

#include "bessel/core/precision_parameters.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

namespace bessel {
namespace {

constexpr double tolerance = 2.22e-16;

int run(const complex_pair& zs, double order, sequence_storage& values) {
  const precision_parameters p = compute_precision_parameters();
  const double r = 1.0 / (zs.re * zs.re + zs.im * zs.im);
  const complex_pair w{2.0 * zs.re * r, -2.0 * zs.im * r};
  int flag = -1;
  k_scaled_recurrence(zs, order, static_cast<int>(values.re.size()), values.view(), flag, w, p);
  return flag;
}

// K0, K1 exp(z) at z = 697.874 and 697.8745 (mpmath: e^z K0(z), e^z K1(z)).
TEST(KScaledRecurrence, FirstTwoMembers) {
  const struct {
    double x;
    double carried0, carried1;
    int count;
    int expected_flag;
    double k1;  // K1(x) for the members on scale
  } cases[] = {
      {697.874, 0.047434431074590182, 0.047468403871178344, 2, 1, 3.9226301767022566e-305},
      {697.874, 0.047434431074590182, 0.047468403871178344, 1, 1, 0.0},
      {697.8745, 0.047434414088201013, 0.047468386848291946, 2, 2, 0.0},
      {650.0, 0.049149579454200273, 0.049187372304033118, 2, 0, 0.0},
  };
  for (const auto& c : cases) {
    sequence_storage values(c.count);
    values.re[0] = c.carried0;
    if (c.count > 1) values.re[1] = c.carried1;
    EXPECT_EQ(run({c.x, 0.0}, 0.0, values), c.expected_flag) << c.x;
    for (int k = 0; k < c.expected_flag; ++k) EXPECT_EQ(values.re[k], 0.0) << c.x;
    if (c.k1 != 0.0) {
      EXPECT_LE(relative_error({values.re[1] * tolerance, values.im[1] * tolerance}, {c.k1, 0}),
                2e-13);
    }
  }
}

// Member 1 on scale but member 2 not: both are dropped (a pair is needed to recur from).
TEST(KScaledRecurrence, AMemberOnScaleAloneIsDropped) {
  sequence_storage values(2);
  values.re[0] = 1.0;     // e^-600: on scale
  values.re[1] = 1e-200;  // e^-1060: underflows
  EXPECT_EQ(run({600.0, 0.0}, 0.0, values), 2);
  EXPECT_EQ(values.re[0], 0.0);
  EXPECT_EQ(values.re[1], 0.0);
}

// With both first members on scale a longer sequence returns at once; the rest is the caller's.
TEST(KScaledRecurrence, PairOnScaleReturnsWithoutClimbing) {
  sequence_storage values(4, -7.0);
  values.re[0] = 0.049149579454200273;
  values.im[0] = 0.0;
  values.re[1] = 0.049187372304033118;
  values.im[1] = 0.0;
  EXPECT_EQ(run({650.0, 0.0}, 0.0, values), 0);
  EXPECT_EQ(values.re[2], -7.0);
  EXPECT_EQ(values.re[3], -7.0);
}

}  // namespace
}  // namespace bessel
