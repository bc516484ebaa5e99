// airy_bi: the tiny-argument values, the negative real axis, a large positive real argument
// unscaled (intermediate I values carried times tolerance), and the statuses.
#include "bessel/entries/airy_bi.hpp"

#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

namespace bessel {
namespace {

complex_pair bi(const complex_pair& z, int derivative, int scaling, int& status) {
  complex_pair value{-7.0, -7.0};
  airy_bi(z, derivative, scaling, value, status);
  return value;
}

TEST(AiryBi, TinyArgumentGivesTheValuesAtZero) {
  for (int scaling : {1, 2}) {
    int status = -1;
    EXPECT_EQ(bi({1e-17, 1e-17}, 0, scaling, status).re, 0.6149266274460007);
    EXPECT_EQ(bi({0.0, 0.0}, 1, scaling, status).re, 0.4482883573538264);
    EXPECT_EQ(status, 0);
  }
}

// mpmath references. Off the real axis 1e-14. On the negative real axis the two I terms of orders
// +-1/3 (+-2/3) are joined with phases exp(+-i pi/3) and cancel by a factor of about 3, and the
// I values come from Miller's method for a fractional order, whose Neumann weights carry about
// 5e-14 (an exponential of a difference of log-gamma values near 100): 3e-13. Bi(50): its
// exponent (2/3) 50^(3/2) ~ 236 costs about 236 eps, 1e-13.
TEST(AiryBi, AgreesWithTheReference) {
  const struct {
    complex_pair z;
    int derivative;
    complex_pair exact;
    double tolerance;
  } cases[] = {
      {{2.0, 1.0}, 0, {0.77823038375704171, 2.5050963000641023}, 4e-15},
      {{-3.0, 0.5}, 1, {-0.9137050544612227, 0.36723195628136689}, 1e-13},
      {{-4.0, 0.0}, 0, {0.39223470570699929, 0.0}, 3e-13},
      {{-4.0, 0.0}, 1, {-0.11667056743834089, 0.0}, 3e-13},
      {{50.0, 0.0}, 0, {4.9090996994442193e+101, 0.0}, 1e-13},
      {{50.0, 0.0}, 1, {3.4687987795459767e+102, 0.0}, 1e-13},
  };
  for (const auto& c : cases) {
    int status = -1;
    const complex_pair value = bi(c.z, c.derivative, 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_LE(relative_error(value, c.exact), c.tolerance) << c.z.re << " " << c.z.im;
  }
  // Scaled: Bi(20) exp(-(2/3) 20^(3/2)).
  int status = -1;
  EXPECT_LE(relative_error(bi({20.0, 0.0}, 0, 2, status), {0.26710232483416765, 0.0}), 1e-13);
}

TEST(AiryBi, Statuses) {
  const struct {
    complex_pair z;
    int derivative, scaling, expected;
  } cases[] = {
      {{1.0, 0.0}, 2, 1, 1}, {{1.0, 0.0}, 0, 0, 1},
      {{200.0, 0.0}, 0, 1, 2},   // exp((2/3) 200^(3/2)) overflows
      {{200.0, 0.0}, 0, 2, 0},   // scaled it does not
      {{0.0, 2000.0}, 0, 2, 3},  // above about 1024
      {{-1.1e6, 0.0}, 1, 1, 4},  // above about 1048576
  };
  for (const auto& c : cases) {
    int status = -1;
    bi(c.z, c.derivative, c.scaling, status);
    EXPECT_EQ(status, c.expected) << c.z.re << " " << c.z.im;
  }
}

}  // namespace
}  // namespace bessel
