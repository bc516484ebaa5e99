// g1 and g2 of reciprocal_gamma.hpp from the Taylor series 1/Gamma(1 + x) = sum_k a_k x^k:
//   g2 = a_0 + a_2 nu^2 + a_4 nu^4 + ...,   g1 = -(a_1 + a_3 nu^2 + a_5 nu^4 + ...),
// each summed by Horner's rule in nu^2 from its highest term.
//
// Why: formed from two reciprocal Gammas, g1 and g2 inherit the absolute error of ln Gamma near
// 1 (about 2e-15, from the shift to Stirling's series), and Temme's series for K at |z| near 2,
// whose terms exceed the sum about fifty-fold there, turns that into 1e-13 in K. The series has
// no cancellation: for |nu| <= 1/2 its terms fall below 1e-21 by a_24 nu^24, and the rounding is
// a few units of the last place.
//
// Accuracy: 2e-16 relative against mpmath on |nu| <= 1/2 (reciprocal_gamma_test.cpp).
#include "bessel/core/reciprocal_gamma.hpp"

namespace bessel {

reciprocal_gamma_parts reciprocal_gamma_even_odd(const double& nu) {
  const double nu_squared = nu * nu;
  double even = reciprocal_gamma_coefficients[24];
  double odd = reciprocal_gamma_coefficients[23];
  for (int k = 22; k >= 2; k -= 2) {
    even = even * nu_squared + reciprocal_gamma_coefficients[k];
    odd = odd * nu_squared + reciprocal_gamma_coefficients[k - 1];
  }
  even = even * nu_squared + reciprocal_gamma_coefficients[0];
  return {-odd, even};
}

}  // namespace bessel
