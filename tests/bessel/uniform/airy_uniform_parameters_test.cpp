// airy_uniform_parameters: the switch between the power series and the direct method, the
// turning point, real arguments, and the tiny-argument exit.
#include "bessel/uniform/airy_uniform_parameters.hpp"

#include "bessel/core/precision_parameters.hpp"
#include "bessel/uniform/uniform_expansion_tables.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace bessel {
namespace {

constexpr double marker = -7.0;

struct outputs {
  complex_pair phi{marker, marker}, arg{marker, marker}, zeta1{marker, marker},
      zeta2{marker, marker}, a_sum{marker, marker}, b_sum{marker, marker};
  void call(const complex_pair& zn, double nu, int parameters_only = 0) {
    const double tolerance = compute_precision_parameters().tolerance;
    airy_uniform_pieces pieces{phi, arg, zeta1, zeta2, a_sum, b_sum};
    airy_uniform_parameters(zn, nu, parameters_only, tolerance, pieces);
    phi = pieces.phi;
    arg = pieces.airy_argument;
    zeta1 = pieces.zeta1;
    zeta2 = pieces.zeta2;
    a_sum = pieces.a_sum;
    b_sum = pieces.b_sum;
  }
};

// Real zb on either side of |1 - zb^2| = 1/4 (the doubles next to sqrt(3)/2; nu = 128 keeps
// zn/nu exact): series below, direct method above. phi and a_sum agree to about 1e-15, b_sum,
// which cancels most in the direct method, to about 1e-12.
TEST(AiryUniformParameters, ContinuousAcrossTheSwitch) {
  const double nu = 128.0;
  outputs series, direct;
  series.call({0.8660254037844387 * nu, 0.0}, nu);   // 1 - zb^2 = 0.2499999999999999
  direct.call({0.8660254037844386 * nu, 0.0}, nu);   // 1 - zb^2 = 0.2500000000000001
  EXPECT_LE(relative_error(series.phi, direct.phi), 2e-15);
  EXPECT_LE(relative_error(series.a_sum, direct.a_sum), 2e-15);
  EXPECT_LE(relative_error(series.b_sum, direct.b_sum), 2e-12);
  EXPECT_LE(relative_error(series.arg, direct.arg), 2e-14);
}

// At the turning point zn = nu: zeta = 0, phi = 2^(1/3)/nu^(1/3), and only the first entry of each
// series block enters the sums.
TEST(AiryUniformParameters, TurningPoint) {
  const double nu = 100.0;
  outputs o;
  o.call({nu, 0.0}, nu);
  EXPECT_EQ(o.arg.re, 0.0);
  EXPECT_EQ(o.zeta1.re, 0.0);
  EXPECT_EQ(o.zeta2.re, 0.0);
  EXPECT_NEAR(o.phi.re, std::cbrt(2.0) / std::cbrt(nu), 1e-15);
  double a_expected = 0.0, b_expected = b_series_coefficients[0];
  double power = 1.0;
  for (int s = 1; s <= 6; ++s) {
    power = power / (nu * nu);
    a_expected = a_expected + a_series_coefficients[(s - 1) * 30] * power;
    b_expected = b_expected + b_series_coefficients[s * 30] * power;
  }
  EXPECT_NEAR(o.a_sum.re, 1.0 + a_expected, 1e-16);
  EXPECT_NEAR(o.b_sum.re, b_expected / (nu * std::cbrt(nu)), 4e-16 * std::fabs(o.b_sum.re));
}

// Real zn with zn/nu below sqrt(3)/2 uses the direct method and keeps every output real.
TEST(AiryUniformParameters, RealArgumentGivesRealOutputs) {
  for (double ratio : {0.1, 0.5, 0.8}) {
    outputs o;
    o.call({ratio * 150.0, 0.0}, 150.0);
    for (const complex_pair& v : {o.phi, o.arg, o.zeta1, o.zeta2, o.a_sum, o.b_sum}) {
      EXPECT_EQ(v.im, 0.0) << ratio;
    }
    EXPECT_GT(o.arg.re, 0.0) << ratio;
  }
}

TEST(AiryUniformParameters, ArgumentTinyBesideTheOrder) {
  outputs o;
  o.call({0.0, -0.0}, 100.0);
  EXPECT_NEAR(o.zeta1.re - o.zeta2.re, 1402.97, 0.01);
  EXPECT_EQ(o.phi.re, 1.0);
  EXPECT_EQ(o.arg.re, 1.0);
  EXPECT_EQ(o.a_sum.re, marker);
  EXPECT_EQ(o.b_sum.re, marker);
}

TEST(AiryUniformParameters, ParametersOnlySkipsTheSums) {
  outputs o;
  o.call({90.0, -40.0}, 100.0, 1);
  EXPECT_EQ(o.a_sum.re, marker);
  EXPECT_EQ(o.b_sum.im, marker);
  EXPECT_NE(o.phi.re, marker);
}

}  // namespace
}  // namespace bessel
