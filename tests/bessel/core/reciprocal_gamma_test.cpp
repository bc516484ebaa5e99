// The even and odd parts g2, g1 of 1/Gamma(1 + nu) by their Taylor series: the closed forms at
// nu = 0 and nu = +-1/2, and the reflection formula Gamma(1 + nu) Gamma(1 - nu) = pi nu / sin(pi nu)
// across |nu| <= 1/2, which every coefficient enters, to within the rounding of the check itself.
#include "bessel/core/reciprocal_gamma.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace bessel {
namespace {

constexpr double eps = 2.220446049250313e-16;
constexpr double pi = 3.141592653589793;

TEST(ReciprocalGamma, ClosedFormsAtZeroAndOneHalf) {
  const reciprocal_gamma_parts zero = reciprocal_gamma_even_odd(0.0);
  EXPECT_EQ(zero.g2, 1.0);
  EXPECT_EQ(zero.g1, -0.5772156649015329);  // minus Euler's constant

  // 1/Gamma(3/2) = 2/sqrt(pi), 1/Gamma(1/2) = 1/sqrt(pi).
  const double inverse_root_pi = 0.5641895835477563;
  for (const double nu : {0.5, -0.5}) {
    const reciprocal_gamma_parts half = reciprocal_gamma_even_odd(nu);
    const double plus = half.g2 - nu * half.g1;   // 1/Gamma(1 + nu)
    const double minus = half.g2 + nu * half.g1;  // 1/Gamma(1 - nu)
    EXPECT_NEAR(nu > 0 ? plus : minus, 2.0 * inverse_root_pi, 4 * eps) << nu;
    EXPECT_NEAR(nu > 0 ? minus : plus, inverse_root_pi, 4 * eps) << nu;
  }
}

TEST(ReciprocalGamma, ReflectionFormulaAcrossTheInterval) {
  double worst = 0.0;
  for (int i = -500; i <= 500; ++i) {
    if (i == 0) continue;
    const double nu = i / 1000.0;
    const reciprocal_gamma_parts parts = reciprocal_gamma_even_odd(nu);
    // The parts are even in nu.
    const reciprocal_gamma_parts mirrored = reciprocal_gamma_even_odd(-nu);
    EXPECT_EQ(parts.g1, mirrored.g1);
    EXPECT_EQ(parts.g2, mirrored.g2);
    // 1/(Gamma(1 + nu) Gamma(1 - nu)) = sin(pi nu) / (pi nu).
    const double product = (parts.g2 - nu * parts.g1) * (parts.g2 + nu * parts.g1);
    const double exact = std::sin(pi * nu) / (pi * nu);
    worst = std::fmax(worst, std::fabs(product - exact) / exact);
  }
  // Measured 2.2 eps (the product, the sine and the quotient round too).
  EXPECT_LT(worst, 3 * eps);
}

}  // namespace
}  // namespace bessel
