// I(nu, z) for large |z| by its asymptotic expansion (DLMF 10.40.5)
//   I(nu, z) ~ e^z / sqrt(2 pi z) [ sum_j (-1)^j a_j(nu) / z^j
//                                   + p e^(-2z) sum_j a_j(nu) / z^j ],
//   a_j(nu) = (4nu^2 - 1)(4nu^2 - 9)...(4nu^2 - (2j-1)^2) / (j! 8^j),  p = e^(+-i pi (nu + 1/2)),
// with the sign of Im z (p = 0 on the real axis).
//
// Region: |z| >= large_z_radius. Only the two top members are summed; the others follow by the
// backward recurrence I(nu-1) = (2 nu / z) I(nu) + I(nu+1), stable in that direction.
// Hazards: the terms stop decreasing once j exceeds about 2|z|, so the term limit
// 2 large_z_radius + 2 ties the method to its region, and not converging is reported. When
// Re z is large and more than two members are wanted, e^z is applied after the recurrence so
// that no intermediate overflows. The phase p is the exact order phase (order_phase.hpp), so
// that large orders keep it exact.
//
// Accuracy: 1e-13 (2e-13 above order 50) against max(|I(nu)|, |I(nu + 1)|) for 21.78 <= |z| <= 3e4
// (i_accuracy_test.cpp).
#include "bessel/continuation/i_asymptotic_large_z.hpp"

#include "bessel/continuation/i_backward_recurrence.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/math_constants.hpp"
#include "bessel/core/order_phase.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr double inverse_two_pi = 0.15915494309189535;

// The two sums of the expansion for one member: alternating = sum (-1)^j a_j / z^j (the e^z
// part) and plain = sum a_j / z^j (the e^(-2z) part). four_nu_squared = (2 nu)^2, or 0 when 2 nu
// is negligible. Returns false when the terms have not dropped below the stopping level
// within max_terms.
bool expansion_sums(const complex_pair& z, const double& modulus, const double& four_nu_squared,
                    const double& tolerance, const int& max_terms, complex_pair& alternating,
                    complex_pair& plain) {
  const complex_pair eight_z{8.0 * z.re, 8.0 * z.im};
  const double eight_modulus = 8.0 * modulus;
  double numerator = four_nu_squared - 1.0;  // 4nu^2 - (2j-1)^2
  const double stop_level = tolerance / eight_modulus * std::fabs(numerator);
  double sign = 1.0;
  alternating = {1.0, 0.0};
  plain = {1.0, 0.0};
  complex_pair term{1.0, 0.0};
  double increment = 0.0;
  double term_estimate = 1.0;
  double denominator = eight_modulus;  // 8 j |z|
  complex_pair divisor = eight_z;      // 8 j z
  for (int j = 1; j <= max_terms; ++j) {
    complex_div(term, divisor, term);
    term = scaled(term, numerator);
    plain = complex_sum(plain, term);
    sign = -sign;
    alternating = {alternating.re + sign * term.re, alternating.im + sign * term.im};
    divisor = complex_sum(divisor, eight_z);
    term_estimate = term_estimate * std::fabs(numerator) / denominator;
    denominator = denominator + eight_modulus;
    increment = increment + 8.0;
    numerator = numerator - increment;
    if (term_estimate <= stop_level) return true;
  }
  return false;
}

}  // namespace

void i_asymptotic_large_z(const complex_pair& z, const double& order, const int& scaling,
                          const int& count, const complex_sequence& values, int& flag,
                          const precision_parameters& p) {
  flag = 0;
  const double modulus = complex_abs(z);
  const double inverse = 1.0 / modulus;
  const double sqrt_tiny = std::sqrt(smallest_safe_magnitude());
  const int direct = count < 2 ? count : 2;
  const double nu_low = order + (count - direct);

  complex_pair amplitude{inverse_two_pi * (z.re * inverse) * inverse,
                         inverse_two_pi * (-z.im * inverse) * inverse};
  complex_sqrt(amplitude, amplitude);  // 1 / sqrt(2 pi z)

  const complex_pair exponent = (scaling == 1) ? z : complex_pair{0.0, z.im};
  if (std::fabs(exponent.re) > p.exp_limit) {
    flag = flag_overflow;
    return;
  }
  const bool deferred = std::fabs(exponent.re) > p.scale_limit && count > 2;
  if (!deferred) {
    complex_pair exp_z{};
    complex_exp(exponent, exp_z);
    complex_mul(amplitude, exp_z, amplitude);
  }

  double four_nu_squared = 0.0;
  if (2.0 * nu_low > sqrt_tiny) four_nu_squared = (2.0 * nu_low) * (2.0 * nu_low);
  const int max_terms = integer_part(2.0 * p.large_z_radius) + 2;

  // p = i e^(i pi nu) of the lower direct member, conjugated below the real axis.
  complex_pair phase{0.0, 0.0};
  if (z.im != 0.0) {
    phase = times_i_power(half_turn_phase(split_order(order), pi, count - direct), 1);
    if (z.im < 0.0) phase.im = -phase.im;
  }

  for (int k = 1; k <= direct; ++k) {
    const int member = count - direct + k;
    complex_pair alternating{};
    complex_pair plain{};
    if (!expansion_sums(z, modulus, four_nu_squared, p.tolerance, max_terms, alternating,
                        plain)) {
      flag = flag_no_convergence;
      return;
    }
    complex_pair sum = alternating;
    if (z.re + z.re < p.exp_limit) {
      // The exponentially small contribution from the other side, p e^(-2z) sum_j a_j / z^j.
      complex_pair other_side{};
      complex_exp({-(z.re + z.re), -(z.im + z.im)}, other_side);
      complex_mul(other_side, phase, other_side);
      complex_mul(other_side, plain, other_side);
      sum = complex_sum(sum, other_side);
    }
    four_nu_squared = (four_nu_squared + 8.0 * nu_low) + 4.0;
    phase = negated(phase);
    values.set(member - 1, complex_product(sum, amplitude));
  }

  if (count > 2) {
    int k = count - 2;
    double order_offset = k;
    const complex_pair two_over_z{(2.0 * z.re * inverse) * inverse,
                                  (-2.0 * z.im * inverse) * inverse};
    i_backward_recurrence(two_over_z, order, k, order_offset, count - 2, values);
  }

  if (deferred) {
    complex_pair exp_z{};
    complex_exp(exponent, exp_z);
    for (int k = 0; k < count; ++k) values.set(k, complex_product(values.get(k), exp_z));
  }
}

}  // namespace bessel
