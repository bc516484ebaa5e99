// The two ascending power series of the Airy functions in z^3 (DLMF 9.4.1, 9.4.3).
//
// Accuracy: Ai, Ai' within 2e-14 relative for |z| <= 1 (airy_ai_accuracy_test.cpp).
#pragma once

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_pair.hpp"

#include <algorithm>

namespace bessel {

// For the functions (derivative_order 0) the series f(z) = 1 + z^3/(2 3) + z^6/(2 3 5 6) + ...
// and g(z)/z = 1 + z^3/(3 4) + z^6/(3 4 6 7) + ...; for the derivatives (derivative_order 1)
// those with the divisors 3 5, 6 8, ... and 1 3, 4 6, .... f_sum and g_sum start at 1; at most 25
// terms are added, until the bound term |z|^(3k) / (product of divisors) is below tolerance times
// the next divisor. modulus = |z| <= 1; the sums are left at 1 when |z|^2 < tolerance / |z|.
inline void airy_power_series(const complex_pair& z, double modulus, double derivative_order,
                              double tolerance, complex_pair& f_sum, complex_pair& g_sum) {
  f_sum = {1.0, 0.0};
  g_sum = {1.0, 0.0};
  const double modulus_square = modulus * modulus;
  if (modulus_square < tolerance / modulus) return;
  complex_pair f_term{1.0, 0.0};
  complex_pair g_term{1.0, 0.0};
  double term_bound = 1.0;
  complex_pair z_cubed{};
  complex_mul({z.re * z.re - z.im * z.im, 2.0 * z.re * z.im}, z, z_cubed);
  const double modulus_cubed = modulus * modulus_square;
  double f_step = 2.0 + derivative_order;
  double g_step = 3.0 - derivative_order - derivative_order;
  const double g_first = 4.0 - derivative_order;
  const double f_first = 3.0 + derivative_order + derivative_order;
  double f_divisor = f_step * f_first;
  double g_divisor = g_step * g_first;
  double least_divisor = std::min(f_divisor, g_divisor);
  f_step = 24.0 + 9.0 * derivative_order;
  g_step = 30.0 - 9.0 * derivative_order;
  for (int k = 1; k <= 25; ++k) {
    complex_mul(f_term, z_cubed, f_term);
    f_term = {f_term.re / f_divisor, f_term.im / f_divisor};
    f_sum = {f_sum.re + f_term.re, f_sum.im + f_term.im};
    complex_mul(g_term, z_cubed, g_term);
    g_term = {g_term.re / g_divisor, g_term.im / g_divisor};
    g_sum = {g_sum.re + g_term.re, g_sum.im + g_term.im};
    term_bound = term_bound * modulus_cubed / least_divisor;
    f_divisor = f_divisor + f_step;
    g_divisor = g_divisor + g_step;
    least_divisor = std::min(f_divisor, g_divisor);
    if (term_bound < tolerance * least_divisor) break;
    f_step = f_step + 18.0;
    g_step = g_step + 18.0;
  }
}

}  // namespace bessel
