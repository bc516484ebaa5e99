// ln Gamma: the generated tables, the table path with its single-precision integer test, the
// shifted and unshifted Stirling series, and the domain error.
#include "bessel/core/log_gamma.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace bessel {
namespace {

TEST(LogGammaTables, SpotValuesOfTheRules) {
  // ln((n-1)!) rounded to the nearest double.
  EXPECT_EQ(ln_gamma_table[0], 0.0);
  EXPECT_EQ(ln_gamma_table[1], 0.0);
  EXPECT_EQ(ln_gamma_table[2], 0.6931471805599453);
  EXPECT_EQ(ln_gamma_table[3], 1.791759469228055);
  EXPECT_EQ(ln_gamma_table[4], 3.1780538303479458);
  EXPECT_EQ(ln_gamma_table[96], 345.37940706226686);
  EXPECT_EQ(ln_gamma_table[97], 349.95411804077025);
  EXPECT_EQ(ln_gamma_table[98], 354.5390855194408);
  EXPECT_EQ(ln_gamma_table[99], 359.1342053695754);
  // B(2k) / (2k (2k-1)): first, a telling middle entry and the last.
  EXPECT_EQ(stirling_coefficients[0], 1.0 / 12.0);
  EXPECT_EQ(stirling_coefficients[5], -691.0 / 360360.0);
  EXPECT_EQ(stirling_coefficients[12], 2193.1033333333335);
  EXPECT_EQ(stirling_coefficients[21], -2.1320333960919372e+16);
}

TEST(LogGamma, Values) {
  const struct {
    double x;
    double expected;   // ln Gamma(x), from high-precision evaluation
    double tolerance;  // absolute; 0 means exact
  } cases[] = {
      {1.0, 0.0, 0.0},
      {2.0, 0.0, 0.0},
      {100.0, 359.1342053695754, 0.0},                 // table
      {7.0, 6.579251212010101, 0.0},                   // table
      // Just below an integer (single-precision integer part one above): through the series,
      // not the integer's table value (which would be off by about 1e-9 psi(3)).
      {3.0 - 1e-9, 0.69314717963716097, 2e-15},
      {1.99999999, -4.227843318737968e-9, 2e-15},
      {41.999999, 114.0342080557441, 3e-14},
      // Without a shift the error is a few units in the last place of the result; with one, the
      // difference y (ln y - 1) - ln P cancels to about 7 eps absolute.
      {101.0, 363.73937555556347, 2e-13},              // series without shift
      {1000.5, 5908.6741758486774887, 3e-12},
      {0.5, 0.5723649429247001, 2e-15},                // ln sqrt(pi), shift by 7
      {2.5, 0.2846828704729192, 2e-15},                // shift by 5
      {1.3, -0.10817480950786047, 2e-15},              // shift by 6
      {6.999, 6.577378504451513553, 2e-15},            // shift by 1
      {1e-300, 690.7755278982137, 2e-13},
  };
  for (const auto& c : cases) {
    int error_flag = -1;
    const double value = log_gamma(c.x, error_flag);
    EXPECT_EQ(error_flag, 0);
    if (c.tolerance == 0.0) {
      EXPECT_EQ(value, c.expected) << c.x;
    } else {
      EXPECT_NEAR(value, c.expected, c.tolerance) << c.x;
    }
  }
}

TEST(LogGamma, NonPositiveArgumentsSetTheErrorFlag) {
  for (double x : {0.0, -0.0, -1.0, -0.5}) {
    int error_flag = 0;
    EXPECT_TRUE(std::isnan(log_gamma(x, error_flag))) << x;
    EXPECT_EQ(error_flag, 1) << x;
  }
}

}  // namespace
}  // namespace bessel
