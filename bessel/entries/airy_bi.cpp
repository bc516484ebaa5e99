// Bi(z) and Bi'(z) of complex argument (DLMF 9.2, 9.4, 9.6).
//
//   |z| <= 1: Bi(z) = Bi(0) f(z) + Bi'(0) g(z) with the ascending series in z^3 (DLMF 9.4.2);
//   |z| > 1:  Bi(z) = sqrt(z/3) (I(-1/3, zeta) + I(1/3, zeta)),
//             Bi'(z) = (z / sqrt 3) (I(-2/3, zeta) + I(2/3, zeta)) (DLMF 9.6.3, 9.6.9),
//             zeta = (2/3) z^(3/2), with I of negative order by the recurrence
//             I(nu - 1) = (2 nu / zeta) I(nu) + I(nu + 1), and for Re zeta < 0 (or Re z <= 0) the
//             continuation I(nu, zeta) = e^(+-i pi nu) I(nu, -zeta).
// Hazard: the unscaled Bi grows like exp(|Re zeta|); beyond scale_limit the I functions are
// carried times tolerance and restored at the end, beyond exp_limit the value overflows.
// zeta on the cut and the size limit: see airy_argument.cpp.
//
// Accuracy: 1e-13 + 2 |zeta| eps normwise (entries_accuracy_test.cpp); real axis: Im exactly +0.0
// (exact_values_test.cpp).
#include "bessel/entries/airy_bi.hpp"

#include "bessel/continuation/bessel_i_sequence.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/entry_validation.hpp"
#include "bessel/core/math_constants.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/core/status_codes.hpp"
#include "bessel/uniform/airy_argument.hpp"
#include "bessel/uniform/airy_power_series.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr double bi_zero = 0.6149266274460007;        // Bi(0)
constexpr double bi_prime_zero = 0.4482883573538264;  // Bi'(0)
constexpr double inverse_root_three = 0.5773502691896257;

// Bi or Bi' by the ascending series, |z| <= 1; derivative_order is the derivative as a double.
void bi_series(const complex_pair& z, double modulus, double derivative_order, int derivative,
               int scaling, double tolerance, complex_pair& result) {
  if (modulus < tolerance) {
    result = {(1.0 - derivative_order) * bi_zero + derivative_order * bi_prime_zero, 0.0};
    return;
  }
  complex_pair f_sum{}, g_sum{};
  airy_power_series(z, modulus, derivative_order, tolerance, f_sum, g_sum);
  if (derivative == 0) {
    const complex_pair z_g = complex_product(z, g_sum);
    result = {bi_zero * f_sum.re + bi_prime_zero * z_g.re,
              bi_zero * f_sum.im + bi_prime_zero * z_g.im};
  } else {
    result = {bi_prime_zero * g_sum.re, bi_prime_zero * g_sum.im};
    if (modulus > tolerance) {
      const complex_pair z2_f = complex_product(complex_product(z, z), f_sum);
      const double c = bi_zero / (1.0 + derivative_order);
      result = {result.re + c * z2_f.re, result.im + c * z2_f.im};
    }
  }
  if (scaling == 2) {
    complex_pair root{};
    const complex_pair zeta = airy_zeta(z, root);
    const double factor = std::exp(-std::fabs(zeta.re));
    result = {result.re * factor, result.im * factor};
  }
}

}  // namespace

void airy_bi(const complex_pair& z, const int& derivative, const int& scaling,
             complex_pair& result, int& status) {
  status = status_normal;
  if (!valid_airy_request(z, derivative, scaling, status)) return;
  const precision_parameters p = compute_precision_parameters();
  airy_argument argument{};
  const bool within_limit = prepare_airy_argument(z, p, argument);
  const double derivative_order = derivative;
  // Bi and Bi' are real on the real axis, scaled or not (the scale factor is real). The series
  // sums are real there, and sqrt(z) and z are real or purely imaginary, so the real part of the
  // final product is formed from the part of the I combination that is real by the mathematics;
  // the imaginary part would only be the rounding of terms that cancel exactly, and is +0.0.
  const bool real_value = z.im == 0.0;
  if (argument.series) {
    bi_series(z, argument.modulus, derivative_order, derivative, scaling, p.tolerance, result);
    if (real_value) result.im = 0.0;
    return;
  }
  if (!within_limit) {
    status = status_too_large;
    return;
  }
  if (argument.reduced_precision) status = status_reduced_precision;

  complex_pair zeta = argument.zeta;
  double scale_factor = 1.0;
  if (scaling == 1) {
    double log_size = std::fabs(zeta.re);
    if (log_size >= p.scale_limit) {
      log_size = log_size + 0.25 * std::log(argument.modulus);
      scale_factor = p.tolerance;
      if (log_size > p.exp_limit) {
        status = status_overflow;
        return;
      }
    }
  }
  // The continuation from -zeta: I(nu, zeta) = e^(i phase_angle nu) I(nu, -zeta).
  double phase_angle = 0.0;
  if (zeta.re < 0.0 || z.re <= 0.0) {
    phase_angle = pi;
    if (z.im < 0.0) phase_angle = -pi;
    zeta = {-zeta.re, -zeta.im};
  }

  // I(order_one, zeta), and I(order_two - 1, zeta) from I(order_two), I(order_two + 1).
  const double order_one = (1.0 + derivative_order) / 3.0;
  double one_re[1] = {0.0}, one_im[1] = {0.0};
  double two_re[2] = {0.0, 0.0}, two_im[2] = {0.0, 0.0};
  int flag = 0;
  const int one = 1;
  bessel_i_sequence(zeta, order_one, scaling, one, {one_re, one_im}, flag, p);
  if (flag < 0) {
    status = status_for_failure(flag);
    return;
  }
  const complex_pair phase_one{scale_factor * std::cos(phase_angle * order_one),
                               scale_factor * std::sin(phase_angle * order_one)};
  complex_pair sum = complex_product(phase_one, {one_re[0], one_im[0]});

  const double order_two = (2.0 - derivative_order) / 3.0;
  const int two = 2;
  bessel_i_sequence(zeta, order_two, scaling, two, {two_re, two_im}, flag, p);
  if (flag < 0) {
    status = status_for_failure(flag);
    return;
  }
  const complex_pair i_two{two_re[0] * scale_factor, two_im[0] * scale_factor};
  const complex_pair i_two_plus{two_re[1] * scale_factor, two_im[1] * scale_factor};
  complex_pair quotient{};
  complex_div(i_two, zeta, quotient);
  const complex_pair i_two_minus{(2.0 * order_two) * quotient.re + i_two_plus.re,
                                 (2.0 * order_two) * quotient.im + i_two_plus.im};
  const double angle_two = phase_angle * (order_two - 1.0);
  const complex_pair joined =
      complex_product({std::cos(angle_two), std::sin(angle_two)}, i_two_minus);
  sum = {inverse_root_three * (sum.re + joined.re), inverse_root_three * (sum.im + joined.im)};
  const complex_pair product =
      derivative == 0 ? complex_product(argument.root, sum) : complex_product(z, sum);
  result = {product.re / scale_factor, real_value ? 0.0 : product.im / scale_factor};
}

}  // namespace bessel
