// The even and odd parts of 1/Gamma(1 + nu) for |nu| <= 1/2, as Temme's series for K needs them:
//   g2(nu) = (1/Gamma(1 - nu) + 1/Gamma(1 + nu)) / 2,
//   g1(nu) = (1/Gamma(1 - nu) - 1/Gamma(1 + nu)) / (2 nu),
// so that 1/Gamma(1 + nu) = g2 - nu g1 and 1/Gamma(1 - nu) = g2 + nu g1.
#pragma once

namespace bessel {

struct reciprocal_gamma_parts {
  double g1;
  double g2;
};

reciprocal_gamma_parts reciprocal_gamma_even_odd(const double& nu);

// a_k of 1/Gamma(1 + x) = sum_k a_k x^k, k = 0..24 (reciprocal_gamma_coefficients.cpp).
extern const double reciprocal_gamma_coefficients[25];

}  // namespace bessel
