// Bi(z) and Bi'(z) of complex argument (DLMF 9.2, 9.4, 9.6).
//
//   |z| <= 1: Bi(z) = Bi(0) f(z) + Bi'(0) g(z) with the ascending series in z^3 (DLMF 9.4.2);
//   |z| > 1:  Bi(z) = sqrt(z/3) (I(-1/3, zeta) + I(1/3, zeta)),
//             Bi'(z) = (z / sqrt 3) (I(-2/3, zeta) + I(2/3, zeta)) (DLMF 9.6.3, 9.6.9),
//             zeta = (2/3) z^(3/2), with I of negative order by the recurrence
//             I(nu - 1) = (2 nu / zeta) I(nu) + I(nu + 1), and for Re zeta < 0 (or Re z <= 0) the
//             continuation I(nu, zeta) = e^(+-i pi nu) I(nu, -zeta).
// For large unscaled values the I functions are carried times tolerance and restored at the end.
#include "bessel/entries/airy_bi.hpp"

#include "bessel/continuation/bessel_i_sequence.hpp"
#include "bessel/core/bessel_k.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/entry_validation.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/uniform/airy_power_series.hpp"
#include "machine/machine_constants.hpp"

#include <algorithm>
#include <cmath>

namespace bessel {
namespace {

constexpr double bi_zero = 0.6149266274460007;        // Bi(0)
constexpr double bi_prime_zero = 0.4482883573538264;  // Bi'(0)
constexpr double inverse_root_three = 0.5773502691896257;
constexpr double two_thirds = 0.6666666666666666;
constexpr double pi = 3.141592653589793;

complex_pair mul(const complex_pair& a, const complex_pair& b) {
  complex_pair c{};
  complex_mul(a, b, c);
  return c;
}

// zeta = (2/3) z sqrt(z).
complex_pair zeta_of(const complex_pair& z, complex_pair& sq) {
  complex_sqrt(z, sq);
  const complex_pair zs = mul(z, sq);
  return {two_thirds * zs.re, two_thirds * zs.im};
}

void bi_series(const complex_pair& z, double a, double d, int derivative, int scaling,
               double tolerance, complex_pair& result) {
  if (a < tolerance) {
    result = {(1.0 - d) * bi_zero + d * bi_prime_zero, 0.0};
    return;
  }
  complex_pair s1{}, s2{};
  airy_power_series(z, a, d, tolerance, s1, s2);
  if (derivative == 0) {
    const complex_pair zs2 = mul(z, s2);
    result = {bi_zero * s1.re + bi_prime_zero * zs2.re, bi_zero * s1.im + bi_prime_zero * zs2.im};
  } else {
    result = {bi_prime_zero * s2.re, bi_prime_zero * s2.im};
    if (a > tolerance) {
      const complex_pair zzs1 = mul(mul(z, z), s1);
      const double c = bi_zero / (1.0 + d);
      result = {result.re + c * zzs1.re, result.im + c * zzs1.im};
    }
  }
  if (scaling == 2) {
    complex_pair sq{};
    const complex_pair zeta = zeta_of(z, sq);
    const double f = std::exp(-std::fabs(zeta.re));
    result = {result.re * f, result.im * f};
  }
}

}  // namespace

void airy_bi(const complex_pair& z, const int& derivative, const int& scaling,
             complex_pair& result, int& status) {
  status = status_normal;
  if (!valid_airy_request(z, derivative, scaling, status)) return;
  const double a = complex_abs(z);
  const double tolerance = std::fmax(D1MACH(4), 1.0e-18);
  const double d = derivative;
  // Bi and Bi' are real on the real axis, scaled or not (the scale factor is real). The series
  // sums are real there, and sqrt(z) and z are real or purely imaginary, so the real part of the
  // final product is formed from the part of the I combination that is real by the mathematics;
  // the imaginary part would only be the rounding of terms that cancel exactly, and is +0.0.
  const bool real_value = z.im == 0.0;
  if (a <= 1.0) {
    bi_series(z, a, d, derivative, scaling, tolerance, result);
    if (real_value) result.im = 0.0;
    return;
  }

  const double nu1 = (1.0 + d) / 3.0;
  const precision_parameters p = compute_precision_parameters();
  double limit = std::fmin(0.5 / tolerance, 0.5 * I1MACH(9));
  limit = std::pow(limit, two_thirds);
  if (a > limit) {
    status = status_too_large;
    return;
  }
  if (a > std::sqrt(limit)) status = status_reduced_precision;

  complex_pair sq{};
  complex_pair zeta = zeta_of(z, sq);
  if (z.re < 0.0) zeta.re = -std::fabs(zeta.re);
  if (z.im == 0.0 && z.re <= 0.0) zeta.re = 0.0;
  double sf = 1.0;
  if (scaling == 1) {
    double x = std::fabs(zeta.re);
    if (x >= p.scale_limit) {
      x = x + 0.25 * std::log(a);
      sf = tolerance;
      if (x > p.exp_limit) {
        status = status_overflow;
        return;
      }
    }
  }
  double ph = 0.0;
  if (zeta.re < 0.0 || z.re <= 0.0) {
    ph = pi;
    if (z.im < 0.0) ph = -pi;
    zeta = {-zeta.re, -zeta.im};
  }

  // I(nu1, zeta), and I(nu2 - 1, zeta) from I(nu2), I(nu2 + 1).
  double one_re[1] = {0.0}, one_im[1] = {0.0};
  double two_re[2] = {0.0, 0.0}, two_im[2] = {0.0, 0.0};
  int flag = 0;
  const int one = 1;
  bessel_i_sequence(zeta, nu1, scaling, one, {one_re, one_im}, flag, p.large_z_radius,
                    p.large_order_threshold, p.tolerance, p.exp_limit, p.scale_limit);
  if (flag < 0) {
    status = status_for_failure(flag);
    return;
  }
  const complex_pair phase1{sf * std::cos(ph * nu1), sf * std::sin(ph * nu1)};
  complex_pair s1 = mul(phase1, {one_re[0], one_im[0]});

  const double nu2 = (2.0 - d) / 3.0;
  const int two = 2;
  bessel_i_sequence(zeta, nu2, scaling, two, {two_re, two_im}, flag, p.large_z_radius,
                    p.large_order_threshold, p.tolerance, p.exp_limit, p.scale_limit);
  if (flag < 0) {
    status = status_for_failure(flag);
    return;
  }
  const complex_pair i_nu2{two_re[0] * sf, two_im[0] * sf};
  const complex_pair i_nu2_plus{two_re[1] * sf, two_im[1] * sf};
  complex_pair quotient{};
  complex_div(i_nu2, zeta, quotient);
  const complex_pair s2{(2.0 * nu2) * quotient.re + i_nu2_plus.re,
                        (2.0 * nu2) * quotient.im + i_nu2_plus.im};
  const double arg2 = ph * (nu2 - 1.0);
  const complex_pair joined = mul({std::cos(arg2), std::sin(arg2)}, s2);
  s1 = {inverse_root_three * (s1.re + joined.re), inverse_root_three * (s1.im + joined.im)};
  const complex_pair product = derivative == 0 ? mul(sq, s1) : mul(z, s1);
  result = {product.re / sf, real_value ? 0.0 : product.im / sf};
}

}  // namespace bessel
