// Ai(z) and Ai'(z) of complex argument (DLMF 9.2, 9.4, 9.6).
//
//   |z| <= 1: Ai(z) = Ai(0) f(z) + Ai'(0) g(z) with the two ascending series in z^3 (DLMF 9.4.1),
//             and their derivatives for Ai';
//   |z| > 1:  Ai(z) = c sqrt(z) K(1/3, zeta), Ai'(z) = -c z K(2/3, zeta), c = 1/(pi sqrt 3),
//             zeta = (2/3) z^(3/2) (DLMF 9.6.1, 9.6.2), with K from the right half plane routine
//             when Re zeta >= 0 and Re z > 0, and by continuation from -zeta otherwise.
// The scaled form multiplies by exp(zeta). Hazards: for the unscaled function exp(-zeta) leaves
// the exponent range for |Re zeta| beyond exp_limit (overflow to the left, underflow to the
// right); between scale_limit and exp_limit K is carried times tolerance (or 1/tolerance) before
// the product with sqrt(z) or z, and restored after, so that the product neither overflows nor
// loses its digits to underflow. zeta on the negative real axis: see airy_argument.cpp.
//
// Accuracy: 2e-14 relative for |z| <= 1, 1.5e-13 + 3 |zeta| eps beyond, against the envelope where
// Ai oscillates (airy_ai_accuracy_test.cpp).
#include "bessel/uniform/airy_ai.hpp"

#include "bessel/core/completion_flag.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/status_codes.hpp"
#include "bessel/core/entry_validation.hpp"
#include "bessel/core/k_right_half_plane.hpp"
#include "bessel/uniform/airy_continuation.hpp"
#include "bessel/uniform/airy_power_series.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr double ai_zero = 0.3550280538878172;              // Ai(0)
constexpr double minus_ai_prime_zero = 0.2588194037928068;  // -Ai'(0)
constexpr double k_factor = 0.18377629847393068;            // 1/(pi sqrt 3)

// Ai or Ai' by the ascending series, |z| <= 1; derivative_order is the derivative as a double.
void airy_series(const complex_pair& z, double modulus, double derivative_order, int derivative,
                 int scaling, double tolerance, complex_pair& airy_value) {
  if (modulus < tolerance) {
    // Tiny argument: the leading terms only, no scaling.
    const double smallest = smallest_safe_magnitude();
    complex_pair term{0.0, 0.0};
    if (derivative == 0) {
      if (modulus > smallest) term = {minus_ai_prime_zero * z.re, minus_ai_prime_zero * z.im};
      airy_value = {ai_zero - term.re, -term.im};
    } else {
      if (modulus > std::sqrt(smallest)) term = {0.5 * (z.re * z.re - z.im * z.im), z.re * z.im};
      airy_value = {-minus_ai_prime_zero + ai_zero * term.re, 0.0 + ai_zero * term.im};
    }
    return;
  }
  complex_pair f_sum{}, g_sum{};
  airy_power_series(z, modulus, derivative_order, tolerance, f_sum, g_sum);
  if (derivative == 0) {
    const complex_pair z_g = complex_product(z, g_sum);
    airy_value = {ai_zero * f_sum.re - minus_ai_prime_zero * z_g.re,
                  ai_zero * f_sum.im - minus_ai_prime_zero * z_g.im};
  } else {
    airy_value = {-minus_ai_prime_zero * g_sum.re, -minus_ai_prime_zero * g_sum.im};
    if (modulus > tolerance) {
      const complex_pair z2_f = complex_product(complex_product(z, f_sum), z);
      const double c = ai_zero / (1.0 + derivative_order);
      airy_value = {airy_value.re + c * z2_f.re, airy_value.im + c * z2_f.im};
    }
  }
  if (scaling == 2) {
    complex_pair root{};
    complex_pair exp_zeta{};
    complex_exp(airy_zeta(z, root), exp_zeta);
    airy_value = complex_product(airy_value, exp_zeta);
  }
}

// Ai and Ai' are real on the real axis, and so is e^zeta Ai for x >= 0 (zeta real there; for
// x < 0 zeta is imaginary and the scaled value complex). There the series sums are real, and
// sqrt(z) and z are real or purely imaginary, so the real part of the final product is formed
// from the one part of K that is real by the mathematics; the imaginary part would only be the
// rounding of terms that cancel exactly, and is +0.0.
bool real_result(const complex_pair& z, const int& scaling) {
  return z.im == 0.0 && (scaling == 1 || !(z.re < 0.0));
}

}  // namespace

void airy_ai_value(const complex_pair& z, const airy_argument& argument, const int& derivative,
                   const int& scaling, const precision_parameters& precision,
                   complex_pair& airy_value, int& flag) {
  flag = 0;
  const double derivative_order = derivative;
  if (argument.series) {
    airy_series(z, argument.modulus, derivative_order, derivative, scaling, precision.tolerance,
                airy_value);
    if (real_result(z, scaling)) airy_value.im = 0.0;
    return;
  }

  const double order = (1.0 + derivative_order) / 3.0;
  const double log_modulus = std::log(argument.modulus);
  const complex_pair& zeta = argument.zeta;
  // Unscaled values near the ends of the range: K carried times scale_factor, restored after.
  bool rescaled = false;
  double scale_factor = 1.0;
  double k_re[1] = {0.0};
  double k_im[1] = {0.0};
  const complex_sequence k_value{k_re, k_im};
  const int one = 1;
  if (!(zeta.re >= 0.0 && z.re > 0.0)) {
    // Left of the anti-Stokes lines: continue K from -zeta.
    if (scaling == 1 && zeta.re <= -precision.scale_limit) {
      const double log_size = -zeta.re + 0.25 * log_modulus;
      rescaled = true;
      scale_factor = precision.tolerance;
      if (log_size > precision.exp_limit) {
        flag = flag_overflow;
        return;
      }
    }
    const int rotation = (z.im < 0.0) ? -1 : 1;
    airy_continuation(zeta, order, scaling, rotation, one, k_value, flag, precision);
    if (flag < 0) return;
  } else {
    if (scaling == 1 && zeta.re >= precision.scale_limit) {
      rescaled = true;
      scale_factor = 1.0 / precision.tolerance;
      // Amplitudes |z|^(-1/4) for Ai and |z|^(1/4) for Ai' times e^(-Re zeta), up to 1/(2 sqrt pi).
      const double amplitude_power = (derivative == 0) ? -0.25 : 0.25;
      if (-zeta.re + amplitude_power * log_modulus < -precision.exp_limit) {
        flag = 1;
        airy_value = {0.0, 0.0};
        return;
      }
    }
    k_right_half_plane(zeta, order, scaling, one, k_value, flag, precision);
    if (flag < 0) return;
    if (rescaled && flag > 0) {
      // K itself underflowed, but the factor sqrt(z) or z can lift the value into the range:
      // form e^zeta K, multiply by the factor, and restore e^(-zeta) carried times 1/tolerance.
      k_right_half_plane(zeta, order, 2, one, k_value, flag, precision);
      if (flag != 0) return;
      const complex_pair c_k_scaled{k_factor * k_re[0], k_factor * k_im[0]};
      const complex_pair product =
          complex_product(c_k_scaled, (derivative == 0) ? argument.root : z);
      complex_pair exp_zeta{};
      complex_exp({-zeta.re - std::log(precision.tolerance), -zeta.im}, exp_zeta);
      const complex_pair value = complex_product(product, exp_zeta);
      const double sign = (derivative == 0) ? precision.tolerance : -precision.tolerance;
      airy_value = {sign * value.re, sign * value.im};
      if (real_result(z, scaling)) airy_value.im = 0.0;
      // Below the underflow threshold after all (the test above omits 1/(2 sqrt pi)): a zero.
      if (complex_abs(airy_value) < std::exp(-precision.exp_limit)) {
        flag = 1;
        airy_value = {0.0, 0.0};
      }
      return;
    }
  }

  complex_pair c_k{k_factor * k_re[0], k_factor * k_im[0]};
  if (!rescaled) {
    if (derivative == 0) {
      airy_value = complex_product(argument.root, c_k);
    } else {
      const complex_pair z_c_k = complex_product(z, c_k);
      airy_value = {-z_c_k.re, -z_c_k.im};
    }
    if (real_result(z, scaling)) airy_value.im = 0.0;
    return;
  }
  c_k = {c_k.re * scale_factor, c_k.im * scale_factor};
  if (derivative == 0) {
    const complex_pair product = complex_product(c_k, argument.root);
    airy_value = {product.re / scale_factor, product.im / scale_factor};
  } else {
    const complex_pair product = complex_product(c_k, z);
    airy_value = {-product.re / scale_factor, -product.im / scale_factor};
  }
  if (real_result(z, scaling)) airy_value.im = 0.0;
}

void airy_ai(const complex_pair& z, const int& derivative, const int& scaling,
             complex_pair& airy_value, int& underflow_count, int& status) {
  status = status_normal;
  underflow_count = 0;
  if (!valid_airy_request(z, derivative, scaling, status)) return;
  const precision_parameters precision = compute_precision_parameters();
  airy_argument argument{};
  if (!prepare_airy_argument(z, precision, argument)) {
    status = status_too_large;
    return;
  }
  if (argument.reduced_precision) status = status_reduced_precision;
  int flag = 0;
  airy_ai_value(z, argument, derivative, scaling, precision, airy_value, flag);
  report_completion(flag, underflow_count, status);
}

int scaled_airy_pair(const complex_pair& x, const precision_parameters& precision,
                     complex_pair& ai, complex_pair& ai_prime) {
  airy_argument argument{};
  // The argument of the large-order expansions: up to the Bessel functions' own limit on zeta.
  const bool to_bessel_limit = true;
  if (!prepare_airy_argument(x, precision, argument, to_bessel_limit)) return flag_too_large;
  const int scaled = 2;
  int ai_flag = 0;
  int ai_prime_flag = 0;
  airy_ai_value(x, argument, 0, scaled, precision, ai, ai_flag);
  airy_ai_value(x, argument, 1, scaled, precision, ai_prime, ai_prime_flag);
  if (ai_flag < 0) return ai_flag;
  return ai_prime_flag < 0 ? ai_prime_flag : 0;
}

}  // namespace bessel
