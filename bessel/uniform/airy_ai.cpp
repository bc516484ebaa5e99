// Ai(z) and Ai'(z) of complex argument (DLMF 9.2, 9.4, 9.6).
//
//   |z| <= 1: Ai(z) = Ai(0) f(z) + Ai'(0) g(z) with the two ascending series in z^3 (DLMF 9.4.1),
//             and their derivatives for Ai';
//   |z| > 1:  Ai(z) = c sqrt(z) K(1/3, zeta), Ai'(z) = -c z K(2/3, zeta), c = 1/(pi sqrt 3),
//             zeta = (2/3) z^(3/2) (DLMF 9.6.1, 9.6.2), with K from the right half plane routine
//             when Re zeta >= 0 and Re z > 0, and by continuation from -zeta otherwise.
// The scaled form multiplies by exp(zeta). On the negative real axis zeta is purely imaginary:
// its real part is set to 0 exactly so that the continuation sees the cut's upper side. Near the
// ends of the exponent range K is brought into range by tolerance (or 1/tolerance) before the
// product with sqrt(z) or z, and restored after.
#include "bessel/uniform/airy_ai.hpp"

#include "bessel/continuation/combine_continuation_terms.hpp"
#include "bessel/continuation/i_asymptotic_large_z.hpp"
#include "bessel/continuation/i_miller_series_normalized.hpp"
#include "bessel/continuation/i_power_series.hpp"
#include "bessel/core/bessel_k.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/entry_validation.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/k_right_half_plane.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/uniform/airy_power_series.hpp"
#include "machine/machine_constants.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace bessel {
namespace {

constexpr double ai_zero = 0.3550280538878172;            // Ai(0)
constexpr double minus_ai_prime_zero = 0.2588194037928068;  // -Ai'(0)
constexpr double k_factor = 0.18377629847393068;          // 1/(pi sqrt 3)
constexpr double two_thirds = 0.6666666666666666;
constexpr double pi = 3.141592653589793;

complex_pair mul(const complex_pair& a, const complex_pair& b) {
  complex_pair c{};
  complex_mul(a, b, c);
  return c;
}

// Ai or Ai' by the ascending series, |z| <= 1.
void airy_series(const complex_pair& z, double az, double fd, int derivative, int scaling,
                 double tol, complex_pair& airy_value) {
  if (az < tol) {
    // Tiny argument: the leading terms only, no scaling.
    const double aa = 1000.0 * D1MACH(1);
    if (derivative == 0) {
      complex_pair t{0.0, 0.0};
      if (az > aa) t = {minus_ai_prime_zero * z.re, minus_ai_prime_zero * z.im};
      airy_value = {ai_zero - t.re, -t.im};
    } else {
      complex_pair t{0.0, 0.0};
      if (az > std::sqrt(aa)) t = {0.5 * (z.re * z.re - z.im * z.im), z.re * z.im};
      airy_value = {-minus_ai_prime_zero + ai_zero * t.re, 0.0 + ai_zero * t.im};
    }
    return;
  }
  complex_pair s1{}, s2{};
  airy_power_series(z, az, fd, tol, s1, s2);
  if (derivative == 0) {
    const complex_pair zs2 = mul(z, s2);
    airy_value = {ai_zero * s1.re - minus_ai_prime_zero * zs2.re,
                  ai_zero * s1.im - minus_ai_prime_zero * zs2.im};
  } else {
    airy_value = {-minus_ai_prime_zero * s2.re, -minus_ai_prime_zero * s2.im};
    if (az > tol) {
      const complex_pair zzs1 = mul(mul(z, s1), z);
      const double c = ai_zero / (1.0 + fd);
      airy_value = {airy_value.re + c * zzs1.re, airy_value.im + c * zzs1.im};
    }
  }
  if (scaling == 2) {
    complex_pair root{};
    complex_sqrt(z, root);
    const complex_pair zr = mul(z, root);
    complex_pair e{};
    complex_exp({two_thirds * zr.re, two_thirds * zr.im}, e);
    airy_value = mul(airy_value, e);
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

void airy_continuation(const complex_pair& z, const double& order, const int& scaling,
                       const int& rotation, const int& count, const complex_sequence& values,
                       int& flag, const double& large_z_radius, const double& tolerance,
                       const double& exp_limit, const double& scale_limit) {
  flag = 0;
  const complex_pair zn{-z.re, -z.im};
  const double az = complex_abs(z);
  const int nn = count;
  const double fh = order + (count - 1);
  int nw = 0;
  if (az <= 2.0 || (az * az) * 0.25 <= fh + 1.0) {
    // Its flag is not needed: for one member of order 1/3 or 2/3 at 2/3 < |z| <= 2.6 (|zeta| of
    // Airy arguments beyond 1) I neither underflows nor is handed to another method.
    i_power_series(zn, order, scaling, nn, values, nw, tolerance, exp_limit, scale_limit);
  } else if (az < large_z_radius) {
    i_miller_series_normalized(zn, order, scaling, nn, values, nw, tolerance);
    if (nw < 0) {
      flag = (nw == -2) ? -2 : -1;
      return;
    }
  } else {
    i_asymptotic_large_z(zn, order, scaling, nn, values, nw, large_z_radius, tolerance, exp_limit,
                         scale_limit);
    if (nw < 0) {
      flag = (nw == -2) ? -2 : -1;
      return;
    }
  }
  double k_re[1] = {0.0};
  double k_im[1] = {0.0};
  const int one = 1;
  k_right_half_plane(zn, order, scaling, one, {k_re, k_im}, nw, tolerance, exp_limit,
                     scale_limit);
  // An underflowed K term (nw = 1) is 0 and contributes nothing: the member is the I term.
  if (nw < 0) {
    flag = (nw == -2) ? -2 : -1;
    return;
  }

  const double sgn = (rotation >= 0) ? -pi : pi;
  complex_pair cg{0.0, sgn};
  if (scaling != 1) {
    const double yv = -zn.im;
    cg = {-sgn * std::sin(yv), sgn * std::cos(yv)};
  }
  const int ni = integer_part(order);
  const double arg = (order - ni) * sgn;
  complex_pair cp{std::cos(arg), std::sin(arg)};
  if (ni % 2 != 0) cp = {-cp.re, -cp.im};

  complex_pair c1{k_re[0], k_im[0]};
  complex_pair c2 = values.get(0);
  if (scaling != 1) {
    int counter = 0;
    int indicator = 0;
    const double bound = 1000.0 * D1MACH(1) / tolerance;
    combine_continuation_terms(zn, c1, c2, indicator, bound, scale_limit, counter);
    flag = flag + indicator;
  }
  values.set(0, {cp.re * c1.re - cp.im * c1.im + cg.re * c2.re - cg.im * c2.im,
                 cp.re * c1.im + cp.im * c1.re + cg.re * c2.im + cg.im * c2.re});
}

void airy_ai(const complex_pair& z, const int& derivative, const int& scaling,
             complex_pair& airy_value, int& underflow_count, int& status) {
  status = status_normal;
  underflow_count = 0;
  if (!valid_airy_request(z, derivative, scaling, status)) return;
  const double az = complex_abs(z);
  const double tol = std::fmax(D1MACH(4), 1.0e-18);
  const double fd = derivative;
  if (az <= 1.0) {
    airy_series(z, az, fd, derivative, scaling, tol, airy_value);
    if (real_result(z, scaling)) airy_value.im = 0.0;
    return;
  }

  const double order = (1.0 + fd) / 3.0;
  const precision_parameters p = compute_precision_parameters();
  const double exp_limit = p.exp_limit;
  const double scale_limit = p.scale_limit;
  const double large_z_radius = p.large_z_radius;
  const double la = std::log(az);

  double aa = std::fmin(0.5 / tol, 0.5 * I1MACH(9));
  aa = std::pow(aa, two_thirds);
  if (az > aa) {
    status = status_too_large;
    underflow_count = 0;
    return;
  }
  if (az > std::sqrt(aa)) status = status_reduced_precision;

  complex_pair sq{};
  complex_sqrt(z, sq);
  const complex_pair zsq = mul(z, sq);
  complex_pair zeta{two_thirds * zsq.re, two_thirds * zsq.im};
  int sm = 0;
  double sf = 1.0;
  if (z.re < 0.0) zeta.re = -std::fabs(zeta.re);
  if (z.im == 0.0 && z.re <= 0.0) zeta.re = 0.0;

  double sv_re[1] = {0.0};
  double sv_im[1] = {0.0};
  const complex_sequence sv{sv_re, sv_im};
  const int one = 1;
  if (!(zeta.re >= 0.0 && z.re > 0.0)) {
    // Left of the anti-Stokes lines: continue K from -zeta.
    if (scaling == 1 && zeta.re <= -scale_limit) {
      aa = -zeta.re + 0.25 * la;
      sm = 1;
      sf = tol;
      if (aa > exp_limit) {
        status = status_overflow;
        underflow_count = 0;
        return;
      }
    }
    const int m = (z.im < 0.0) ? -1 : 1;
    int nn = 0;
    airy_continuation(zeta, order, scaling, m, one, sv, nn, large_z_radius, tol, exp_limit,
                      scale_limit);
    if (nn < 0) {
      status = (nn == -1) ? status_overflow : status_no_convergence;
      underflow_count = 0;
      return;
    }
    underflow_count = underflow_count + nn;
  } else {
    if (scaling == 1 && zeta.re >= scale_limit) {
      sm = 2;
      sf = 1.0 / tol;
      if (-zeta.re - 0.25 * la < -exp_limit) {
        underflow_count = 1;
        airy_value = {0.0, 0.0};
        return;
      }
    }
    int flag = 0;
    k_right_half_plane(zeta, order, scaling, one, sv, flag, tol, exp_limit, scale_limit);
    if (flag < 0) {
      status = (flag == -1) ? status_overflow : status_no_convergence;
      underflow_count = 0;
      return;
    }
    underflow_count = flag;
  }

  complex_pair s1{k_factor * sv_re[0], k_factor * sv_im[0]};
  if (sm == 0) {
    if (derivative == 0) {
      airy_value = mul(sq, s1);
    } else {
      const complex_pair zs = mul(z, s1);
      airy_value = {-zs.re, -zs.im};
    }
    if (real_result(z, scaling)) airy_value.im = 0.0;
    return;
  }
  s1 = {s1.re * sf, s1.im * sf};
  if (derivative == 0) {
    const complex_pair p = mul(s1, sq);
    airy_value = {p.re / sf, p.im / sf};
  } else {
    const complex_pair p = mul(s1, z);
    airy_value = {-p.re / sf, -p.im / sf};
  }
  if (real_result(z, scaling)) airy_value.im = 0.0;
}

}  // namespace bessel
