// Complex primitives: branch rules on the axes, signed zeros, no overflow in intermediates.
#include "bessel/core/complex_arithmetic.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace bessel {
namespace {

constexpr double pi = 3.141592653589793;

TEST(ComplexAbs, NeitherOverflowsNorUnderflows) {
  EXPECT_EQ(complex_abs({3.0, 4.0}), 5.0);
  EXPECT_EQ(complex_abs({0.0, -0.0}), 0.0);
  EXPECT_NEAR(complex_abs({1e300, 1e300}) / 1.4142135623730951e300, 1.0, 1e-15);
  EXPECT_NEAR(complex_abs({1e-300, -1e-300}) / 1.4142135623730951e-300, 1.0, 1e-15);
  EXPECT_EQ(complex_abs({-2.0, 0.0}), 2.0);
}

TEST(ComplexSqrt, PrincipalBranchAndAxes) {
  const struct {
    complex_pair a;
    complex_pair expected;
  } cases[] = {
      {{-4.0, 0.0}, {0.0, 2.0}},  {{-4.0, -0.0}, {0.0, 2.0}}, {{0.0, 2.0}, {1.0, 1.0}},
      {{0.0, -2.0}, {1.0, -1.0}}, {{0.0, 0.0}, {0.0, 0.0}},   {{4.0, -0.0}, {2.0, 0.0}},
      {{3.0, 4.0}, {2.0, 1.0}},   {{-3.0, 4.0}, {1.0, 2.0}},  {{-3.0, -4.0}, {1.0, -2.0}},
  };
  for (const auto& c : cases) {
    complex_pair b{};
    complex_sqrt(c.a, b);
    EXPECT_NEAR(b.re, c.expected.re, 1e-15) << c.a.re << " " << c.a.im;
    EXPECT_NEAR(b.im, c.expected.im, 1e-15) << c.a.re << " " << c.a.im;
  }
}

TEST(ComplexLog, PrincipalBranchAndAxes) {
  const struct {
    complex_pair a;
    complex_pair expected;
  } cases[] = {
      {{-1.0, 0.0}, {0.0, pi}},       {{-1.0, -0.0}, {0.0, pi}},     {{0.0, -1.0}, {0.0, -pi / 2}},
      {{0.0, 1.0}, {0.0, pi / 2}},    {{1.0, 0.0}, {0.0, 0.0}},      {{1.0, 1.0}, {0.5 * std::log(2.0), pi / 4}},
      {{-1.0, -1.0}, {0.5 * std::log(2.0), -3 * pi / 4}},
  };
  for (const auto& c : cases) {
    complex_pair b{};
    int error_flag = -1;
    complex_log(c.a, b, error_flag);
    EXPECT_EQ(error_flag, 0);
    EXPECT_NEAR(b.re, c.expected.re, 1e-15) << c.a.re << " " << c.a.im;
    EXPECT_NEAR(b.im, c.expected.im, 1e-15) << c.a.re << " " << c.a.im;
  }
}

TEST(ComplexLog, ZeroSetsTheErrorFlagAndLeavesTheResult) {
  complex_pair b{7.0, 8.0};
  int error_flag = 0;
  complex_log({-0.0, 0.0}, b, error_flag);
  EXPECT_EQ(error_flag, 1);
  EXPECT_EQ(b.re, 7.0);
  EXPECT_EQ(b.im, 8.0);
}

// Just below the negative real axis the argument is near -pi, just above near +pi.
TEST(ComplexBranchCut, SidesOfTheNegativeRealAxis) {
  for (double side : {1.0, -1.0}) {
    const complex_pair a{-2.0, side * 1e-12};
    complex_pair lg{}, root{};
    int error_flag = 0;
    complex_log(a, lg, error_flag);
    complex_sqrt(a, root);
    EXPECT_NEAR(lg.im, side * pi, 1e-11);
    EXPECT_GT(root.im * side, 1.41);
    // The real part comes from cos(t) with t next to pi/2: small in absolute terms only.
    EXPECT_NEAR(root.re, 1e-12 / (2 * std::sqrt(2.0)), 1e-15);
  }
}

// The same when Im z / Re z underflows to 0 (the smallest subnormal, 1e-320 at |Re z| = 1e10): the
// sign of Im z decides the side, not the sign of the underflowed atan.
TEST(ComplexBranchCut, SidesWhenTheRatioUnderflows) {
  const complex_pair points[] = {{-2.0, 4.9406564584124654e-324}, {-1e10, 1e-320}};
  for (const complex_pair& above : points) {
    for (double side : {1.0, -1.0}) {
      const complex_pair a{above.re, side * above.im};
      complex_pair lg{}, root{};
      int error_flag = 0;
      complex_log(a, lg, error_flag);
      complex_sqrt(a, root);
      EXPECT_EQ(lg.im, side * pi) << a.re << " " << a.im;
      EXPECT_GT(root.im * side, 0.0) << a.re << " " << a.im;
      EXPECT_NEAR(root.im * side, std::sqrt(-a.re), 1e-15 * std::sqrt(-a.re));
    }
  }
}

TEST(ComplexDivMul, ValuesAndAliasing) {
  complex_pair c{};
  complex_div({1.0, 0.0}, {0.0, 1.0}, c);
  EXPECT_EQ(c.re, 0.0);
  EXPECT_EQ(c.im, -1.0);
  // Quotient of huge values without overflow of |b|^2.
  complex_div({1e300, 1e300}, {1e300, -1e300}, c);
  EXPECT_NEAR(c.re, 0.0, 1e-15);
  EXPECT_NEAR(c.im, 1.0, 1e-15);
  // Output aliasing an input: all inputs are read first.
  complex_pair a{1.0, 2.0};
  complex_mul(a, {3.0, -1.0}, a);
  EXPECT_EQ(a.re, 5.0);
  EXPECT_EQ(a.im, 5.0);
  complex_pair r{-4.0, 0.0};
  complex_sqrt(r, r);
  EXPECT_EQ(r.re, 0.0);
  EXPECT_EQ(r.im, 2.0);
}

TEST(ComplexExpSinhCosh, Values) {
  complex_pair e{};
  complex_exp({1.0, pi / 2}, e);
  EXPECT_NEAR(e.re, 0.0, 1e-15);
  EXPECT_NEAR(e.im, std::exp(1.0), 1e-15);
  complex_pair sh{}, ch{};
  complex_sinh_cosh({0.5, 0.25}, sh, ch);
  EXPECT_NEAR(sh.re, std::sinh(0.5) * std::cos(0.25), 1e-16);
  EXPECT_NEAR(sh.im, std::cosh(0.5) * std::sin(0.25), 1e-16);
  EXPECT_NEAR(ch.re, std::cosh(0.5) * std::cos(0.25), 1e-16);
  EXPECT_NEAR(ch.im, std::sinh(0.5) * std::sin(0.25), 1e-16);
}

}  // namespace
}  // namespace bessel
