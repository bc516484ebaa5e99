// K(0, x) and K(1, x) (order nu = +0) for 0 < x <= 2 by Temme's series, in real arithmetic.
//
// Method: the real parts of k_temme_series.cpp for nu = 0, operation for operation. There
// mu = 0 ln(2/x) is a signed zero and the initial terms are f_0 = ln(2/x) - gamma (Euler's
// constant, the first coefficient of the series for -g1), p_0 = q_0 = 1/2; then
//   f_k = (k f_(k-1) + p_(k-1) + q_(k-1)) / k^2,  p_k = p_(k-1) / k,  q_k = q_(k-1) / k,
//   K(0, x) = sum_k c_k f_k,  K(1, x) = (2/x) sum_k c_k (p_k - k f_k),  c_k = (x^2/4)^k / k!.
// Every imaginary part of the complex series is +0 or a product with one, and the sums gain the
// real parts alone: ln(2/z) has imaginary part +0, c_k = c_(k-1) (z^2/4) / k keeps +0 from its
// first product on, and a - (+0) = a.
//
// Hazard: as in the complex series, (2/x) K(1) is formed at the top scale level when
// (order + 1) |ln(2/x)| passes scale_limit (x below about 3.56e-289).
//
// Accuracy: that of k_temme_series.cpp (bit-identical results).
#include "bessel/core/k_real_axis_methods.hpp"

#include <cmath>

namespace bessel {

k_real_start k_real_temme_start(const k_real_problem& problem, k_real_pair& start,
                                bool& second_formed) {
  const double tolerance = problem.precision.tolerance;
  const double x = problem.x;
  // -g1(0), Euler's constant, as k_temme_series.cpp stores it.
  const double g1 = -0.5772156649015329;
  const double log_two_over_x = std::log(problem.two_over_x);
  double f = g1 + log_two_over_x;
  double p = 0.5;
  double q = 0.5;

  double sum_k = f;       // sum c_k f_k
  double sum_k_next = p;  // sum c_k (p_k - k f_k)
  double c = 1.0;         // c_k
  double k = 1.0;
  double term_bound = 1.0;  // (x^2/4)^k / k!
  double denominator = 1.0 - problem.nu_squared;
  const bool one_member = (problem.whole == 0 && problem.count == 1);

  if (x >= tolerance) {
    const double quarter_z_squared = (x * x) * 0.25;
    const double quarter_modulus_squared = 0.25 * x * x;
    do {
      // nu = +0: 1/(k - nu) = 1/(k + nu) = 1/k, one quotient for all four, and q_k = p_k.
      const double inverse_k = 1.0 / k;
      f = (f * k + p + q) / denominator;
      p = p * inverse_k;
      q = p;
      c = c * quarter_z_squared;
      c = c * inverse_k;
      sum_k = sum_k + c * f;
      if (!one_member) sum_k_next = sum_k_next + c * (p - k * f);
      term_bound = term_bound * quarter_modulus_squared * inverse_k;
      denominator = ((denominator + k) + k) + 1.0;
      k = k + 1.0;
    } while (term_bound > tolerance);
  }

  if (one_member) {
    if (problem.scaling == 2) sum_k = sum_k * std::exp(x);
    problem.values.set(0, {sum_k, 0.0});
    return k_real_start::member_stored;
  }

  int level = 1;
  if ((problem.order + 1.0) * std::fabs(log_two_over_x) > problem.precision.scale_limit) {
    level = 2;
  }
  const double computing = problem.scales.computing[level];
  double k_nu_plus_one = (sum_k_next * computing) * problem.two_over_x;
  double k_nu = sum_k * computing;
  if (problem.scaling == 2) {
    const double exp_x = std::exp(x);
    k_nu = k_nu * exp_x;
    k_nu_plus_one = k_nu_plus_one * exp_x;
  }
  start = {k_nu, k_nu_plus_one, level};
  second_formed = true;
  return k_real_start::pair_formed;
}

}  // namespace bessel
