// i_power_series: the small-argument fill, the leading factor alone for |z| <= sqrt(tiny),
// underflow of top members (counted, scaled mode below them) and the hand-over to another method.
#include "bessel/continuation/i_power_series.hpp"

#include "bessel/core/precision_parameters.hpp"
#include "tests/support/routine_call.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace bessel {
namespace {

TEST(IPowerSeries, SmallArgumentFill) {
  const struct {
    complex_pair z;
    double order;
    int expected_flag;
  } cases[] = {
      {{0.0, 0.0}, 0.0, 0}, {{0.0, -0.0}, 1.5, 0},  // z = 0: I(0, 0) = 1, other orders 0
      {{1e-306, 0.0}, 0.0, 2}, {{0.0, 1e-306}, 2.0, 3},  // below 1000 D1MACH(1): counted
  };
  for (const auto& c : cases) {
    sequence_storage out(3, -7.0);
    EXPECT_EQ(method_flag(i_power_series, c.z, c.order, 1, out), c.expected_flag) << c.z.re << " " << c.order;
    EXPECT_EQ(out.re[0], c.order == 0.0 ? 1.0 : 0.0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(out.im[k], 0.0);
    EXPECT_EQ(out.re[1], 0.0);
    EXPECT_EQ(out.re[2], 0.0);
  }
}

// For |z| <= sqrt(1000 D1MACH(1)) the sum is 1 and each member is its leading factor. The factor
// is exp(nu ln(z/2) - ln Gamma(nu + 1)) with an exponent near -550, whose roundings (up to about
// 550 eps, 1.2e-13) are corrected where they exceed 128 eps: 3e-14 relative.
TEST(IPowerSeries, TinyArgumentIsTheLeadingFactor) {
  sequence_storage out(2);
  EXPECT_EQ(method_flag(i_power_series, {1e-160, 0.0}, 0.5, 1, out), 0);
  EXPECT_LE(relative_error(out[0], {7.9788456080286536e-81, 0}), 3e-14);
  EXPECT_LE(relative_error(out[1], {2.6596152026762179e-241, 0}), 3e-14);
}

// At tiny |z| the top member's leading factor comes from a logarithm of -400 to -700, whose
// rounding and that of the top order (order + top - 1, times ln|z/2|) reached every lower member
// through the recurrence, up to 2e-13. Member 0 must agree with the same order computed alone
// (a factor with a small logarithm) to 3e-14, and I(0, z) = 1 + z^2/4 is 1 to an ulp.
TEST(IPowerSeries, TopFactorRoundingsDoNotReachTheLowerMembers) {
  const struct {
    complex_pair z;
    double order;
    int count;
    int underflowed;
  } cases[] = {
      {{0.0, 0x1.47b04913ba80ap-190}, 0.0, 11, 5},
      {{0x1.df07966310e2ep-882, -0x1.3b72f3472f711p-918}, 0x1.91a4d10c02cc9p-9, 6, 4},
      // top order 1 + 5.5e-5, rounded by 6e-17: times ln|z/2| = -597 that alone is 3.6e-14
      {{0x1.9747c47100a73p-894, 0x1.83b71dda2ddbbp-861}, 0x1.caa6f7d989965p-15, 44, 42},
      {{0x1.1f5cafb6e96dap-93, 0x1.7f306b4f1c1aap-119}, 0x1.e837fe0ec5974p-2, 14, 3},
  };
  for (const auto& c : cases) {
    sequence_storage sequence(c.count, -7.0);
    EXPECT_EQ(method_flag(i_power_series, c.z, c.order, 1, sequence), c.underflowed) << c.order;
    sequence_storage alone(1, -7.0);
    EXPECT_EQ(method_flag(i_power_series, c.z, c.order, 1, alone), 0) << c.order;
    EXPECT_LE(relative_error(sequence[0], alone[0]), 3e-14) << c.order;
    if (c.order == 0.0) {
      EXPECT_LE(relative_error(sequence[0], {1.0, 0.0}), 2.3e-16);
    }
  }
}

// Values against mpmath with two members (no recurrence) and with the backward recurrence.
TEST(IPowerSeries, AgreesWithTheReference) {
  sequence_storage two(2);
  EXPECT_EQ(method_flag(i_power_series, {5.0, 0.0}, 0.3, 1, two), 0);
  EXPECT_LE(relative_error(two[0], {26.962093779437943, 0}), 1e-15);
  EXPECT_LE(relative_error(two[1], {22.53616036670386, 0}), 1e-15);
  sequence_storage three(3);
  EXPECT_EQ(method_flag(i_power_series, {3.0, 4.0}, 0.3, 1, three), 0);
  EXPECT_LE(relative_error(three[0], {-3.3598482214067562, -1.3504869725805923}), 2e-15);
  EXPECT_LE(relative_error(three[2], {-1.7825317359059456, -2.0261076452395285}), 2e-15);
  // Scaling 2 carries exp(-Re z) inside the leading factor.
  sequence_storage scaled(3);
  method_flag(i_power_series, {3.0, 4.0}, 0.3, 2, scaled);
  EXPECT_LE(relative_error(scaled[0], {-3.3598482214067562 * std::exp(-3.0),
                                       -1.3504869725805923 * std::exp(-3.0)}),
            4e-15);
}

// At z = 1 the orders 149 and above underflow (I(149, 1) ~ 3.7e-306 is beyond the scaled range);
// the members below them are summed and recurred in scaled mode and switch to plain arithmetic
// once safely above the underflow bound. The leading factor's exponent is about -650, whose
// rounding gives about 650 eps relative: 3e-13.
TEST(IPowerSeries, TopMembersUnderflowAndAreCounted) {
  sequence_storage out(12, -7.0);  // orders 140..151
  EXPECT_EQ(method_flag(i_power_series, {1.0, 0.0}, 140.0, 1, out), 3);
  for (int k = 9; k < 12; ++k) EXPECT_EQ(out.re[k], 0.0) << k;
  const struct {
    int member;
    double exact;  // I(140 + member, 1), mpmath
  } cases[] = {{0, 5.3390088311398953e-284}, {2, 6.6662626598605462e-289},
               {7, 3.2506489485706763e-301}, {8, 1.0981797626057406e-303}};
  for (const auto& c : cases) {
    EXPECT_LE(relative_error(out[c.member], {c.exact, 0.0}), 3e-13) << c.member;
  }
}

// An underflowing top member whose order is below |z|^2/4 means the series is the wrong method:
// the flag is negative, the top member zero, the lower members untouched.
TEST(IPowerSeries, HandsOverWhenTheOrderIsBelowTheSquare) {
  sequence_storage out(2, -7.0);
  // q = |z|^2/4 = 399.5 > 399, and (z/2)^399 / 399! ~ e^-799 underflows.
  const double x = 2.0 * std::sqrt(399.5);
  EXPECT_EQ(method_flag(i_power_series, {x, 0.0}, 398.0, 1, out), -1);
  EXPECT_EQ(out.re[1], 0.0);
  EXPECT_EQ(out.re[0], -7.0);
}

}  // namespace
}  // namespace bessel
