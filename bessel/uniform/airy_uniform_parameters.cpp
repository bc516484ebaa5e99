// Uniform asymptotic expansion of large order in Airy functions (DLMF 10.20.4, 10.20.10, 10.20.11),
// in the variable zb = zn/nu of the fourth quadrant, with w = sqrt(1 - zb^2) and
//   (2/3) zeta^(3/2) = ln((1 + w)/zb) - w,
//   phi = (4 zeta / (1 - zb^2))^(1/4) / nu^(1/3),  airy_argument = nu^(2/3) zeta,
//   a_sum = 1 + sum_s A_s(zeta)/nu^(2s),  b_sum = nu^(-4/3) sum_s B_s(zeta)/nu^(2s).
//
// Near the turning point (|w^2| <= 1/4) zeta, A_s and B_s are power series in w^2 (their singular
// terms cancel there), so the generated series tables are summed with the powers of w^2 shared by
// all blocks. Elsewhere A_s and B_s are formed directly from the Debye polynomials u_k(t), t = 1/w,
// and the lambda/mu coefficients; intermediate quantities are clamped to their fourth-quadrant
// branches, where the principal logarithm and square root could otherwise step off them. The b_sum
// of the direct method suffers the most cancellation near the switch.
#include "bessel/uniform/airy_uniform_parameters.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/uniform/uniform_expansion_tables.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr double one_third = 0.3333333333333333;
constexpr double two_thirds = 0.6666666666666666;
constexpr double half_pi = 1.5707963267948966;
constexpr double pi = 3.141592653589793;
constexpr double three_half_pi = 4.71238898038469;
constexpr int series_length = 30;

complex_pair times(const complex_pair& a, double factor) { return {a.re * factor, a.im * factor}; }
complex_pair plus(const complex_pair& a, const complex_pair& b) { return {a.re + b.re, a.im + b.im}; }
complex_pair product(const complex_pair& a, const complex_pair& b) {
  complex_pair c{};
  complex_mul(a, b, c);
  return c;
}
double abs_sum(const complex_pair& a) { return std::fabs(a.re) + std::fabs(a.im); }

// phi = sqrt(2 za) / nu^(1/3).
complex_pair amplitude(const complex_pair& za, double rfn13) {
  complex_pair root{};
  complex_sqrt({za.re + za.re, za.im + za.im}, root);
  return times(root, rfn13);
}

// Sum over k = 1.. of pr(k) coefficients[k], adding term k and stopping once ap(k) < limit, at most
// kmax terms.
complex_pair block_sum(const complex_pair* pr, const double* ap, const double* coefficients,
                       int kmax, double limit) {
  complex_pair s{0.0, 0.0};
  for (int k = 0; k < kmax; ++k) {
    s = plus(s, times(pr[k], coefficients[k]));
    if (ap[k] < limit) break;
  }
  return s;
}

}  // namespace

void airy_uniform_parameters(const complex_pair& zn, const double& nu, const int& parameters_only,
                             const double& tolerance, complex_pair& phi,
                             complex_pair& airy_argument, complex_pair& zeta1,
                             complex_pair& zeta2, complex_pair& a_sum, complex_pair& b_sum) {
  const double rfnu = 1.0 / nu;
  const double test = D1MACH(1) * 1000.0;
  const double ac = nu * test;
  if (std::fabs(zn.re) <= ac && std::fabs(zn.im) <= ac) {
    zeta1 = {2.0 * std::fabs(std::log(test)) + nu, 0.0};
    zeta2 = {nu, 0.0};
    phi = {1.0, 0.0};
    airy_argument = {1.0, 0.0};
    return;
  }
  const complex_pair zb{zn.re * rfnu, zn.im * rfnu};
  const double rfnu2 = rfnu * rfnu;
  const double fn13 = std::pow(nu, one_third);
  const double fn23 = fn13 * fn13;
  const double rfn13 = 1.0 / fn13;
  const complex_pair w2{1.0 - zb.re * zb.re + zb.im * zb.im, 0.0 - zb.re * zb.im - zb.re * zb.im};
  const double aw2 = complex_abs(w2);

  if (aw2 <= 0.25) {
    // Power series in w^2 near the turning point.
    complex_pair pr[series_length];
    double ap[series_length];
    pr[0] = {1.0, 0.0};
    ap[0] = 1.0;
    complex_pair suma{zeta_series_coefficients[0], 0.0};
    int kmax = 1;
    if (!(aw2 < tolerance)) {
      kmax = series_length;
      for (int k = 1; k < series_length; ++k) {
        pr[k] = product(pr[k - 1], w2);
        suma = plus(suma, times(pr[k], zeta_series_coefficients[k]));
        ap[k] = ap[k - 1] * aw2;
        if (ap[k] < tolerance) {
          kmax = k + 1;
          break;
        }
      }
    }
    const complex_pair zeta = product(w2, suma);
    airy_argument = times(zeta, fn23);
    complex_pair za{};
    complex_sqrt(suma, za);
    complex_pair root_w2{};
    complex_sqrt(w2, root_w2);
    zeta2 = times(root_w2, nu);
    const complex_pair st = plus({1.0, 0.0}, times(product(zeta, za), two_thirds));
    zeta1 = product(st, zeta2);
    phi = amplitude(za, rfn13);
    if (parameters_only == 1) return;

    complex_pair b0{0.0, 0.0};
    for (int k = 0; k < kmax; ++k) b0 = plus(b0, times(pr[k], b_series_coefficients[k]));
    complex_pair a_total{0.0, 0.0};
    complex_pair b_total = b0;
    const double btol = tolerance * abs_sum(b0);
    double tl = tolerance;
    double pp = 1.0;
    bool a_open = true;
    bool b_open = true;
    if (!(rfnu2 < tolerance)) {
      for (int s = 1; s <= 6; ++s) {
        tl = tl / rfnu2;
        pp = pp * rfnu2;
        if (a_open) {
          const complex_pair sa =
              block_sum(pr, ap, a_series_coefficients + (s - 1) * series_length, kmax, tl);
          a_total = plus(a_total, times(sa, pp));
          if (pp < tolerance) a_open = false;
        }
        if (b_open) {
          const complex_pair sb =
              block_sum(pr, ap, b_series_coefficients + s * series_length, kmax, tl);
          b_total = plus(b_total, times(sb, pp));
          if (pp < btol) b_open = false;
        }
        if (!a_open && !b_open) break;
      }
    }
    a_sum = plus(a_total, {1.0, 0.0});
    b_sum = times(b_total, rfnu * rfn13);
    return;
  }

  // Direct evaluation away from the turning point.
  complex_pair w{};
  complex_sqrt(w2, w);
  if (w.re < 0.0) w.re = 0.0;
  if (w.im < 0.0) w.im = 0.0;
  complex_pair za{};
  complex_div({1.0 + w.re, w.im}, zb, za);
  complex_pair zc{};
  int log_error = 0;
  // Cannot fail: za = (1 + w)/zb with Re w >= 0 (clamped above) is not 0.
  complex_log(za, zc, log_error);
  if (zc.im < 0.0) zc.im = 0.0;
  if (zc.im > half_pi) zc.im = half_pi;
  if (zc.re < 0.0) zc.re = 0.0;
  const complex_pair zth{1.5 * (zc.re - w.re), 1.5 * (zc.im - w.im)};  // zeta^(3/2)
  zeta1 = times(zc, nu);
  zeta2 = times(w, nu);
  const double azth = complex_abs(zth);
  double ang = 0.0;
  if (zth.re >= 0.0 && zth.im < 0.0) {
    ang = three_half_pi;
  } else if (zth.re == 0.0) {
    ang = half_pi;
  } else {
    ang = std::atan(zth.im / zth.re);
    if (zth.re < 0.0) ang = ang + pi;
  }
  const double pp_zeta = std::pow(azth, two_thirds);
  ang = ang * two_thirds;
  complex_pair zeta{pp_zeta * std::cos(ang), pp_zeta * std::sin(ang)};
  if (zeta.im < 0.0) zeta.im = 0.0;
  airy_argument = times(zeta, fn23);
  complex_pair rtzt{};
  complex_div(zth, zeta, rtzt);  // zeta^(1/2)
  complex_div(rtzt, w, za);
  phi = amplitude(za, rfn13);
  if (parameters_only == 1) return;

  const double raw = 1.0 / std::sqrt(aw2);
  const complex_pair tn = times({w.re * raw, -w.im * raw}, rfnu * raw);  // t / nu
  const double razth = 1.0 / azth;
  const complex_pair rzth = times({zth.re * razth, -zth.im * razth}, razth * rfnu);  // 1/(nu zth)
  const complex_pair zc_term = times(rzth, lambda_coefficients[1]);
  const double raw2 = 1.0 / aw2;
  const complex_pair t2 = times({w2.re * raw2, -w2.im * raw2}, raw2);  // t^2

  complex_pair up[14];
  complex_pair cr[12];
  complex_pair dr[12];
  up[1] = product(plus(times(t2, debye_coefficients[1]), {debye_coefficients[2], 0.0}), tn);
  complex_pair b_total = plus(up[1], zc_term);
  complex_pair a_total{0.0, 0.0};
  if (!(rfnu < tolerance)) {
    complex_pair przth = rzth;
    complex_pair ptfn = tn;
    up[0] = {1.0, 0.0};
    double pp = 1.0;
    const double btol = tolerance * abs_sum(b_total);
    int ks = 0;
    int kp1 = 2;
    int l = 3;  // 1-based position in the Debye coefficients
    bool a_open = true;
    bool b_open = true;
    for (int lr = 2; lr <= 12; lr += 2) {
      const int lrp1 = lr + 1;
      for (int pass = 0; pass < 2; ++pass) {
        ks = ks + 1;
        kp1 = kp1 + 1;
        l = l + 1;
        complex_pair ufn{debye_coefficients[l - 1], 0.0};
        for (int j = 0; j < kp1 - 1; ++j) {
          l = l + 1;
          ufn = product(ufn, t2);
          ufn.re = ufn.re + debye_coefficients[l - 1];
        }
        ptfn = product(ptfn, tn);
        up[kp1 - 1] = product(ptfn, ufn);  // u_(kp1-1)(t) / nu^(kp1-1)
        cr[ks - 1] = times(przth, mu_coefficients[ks]);
        przth = product(przth, rzth);
        dr[ks - 1] = times(przth, lambda_coefficients[ks + 1]);
      }
      pp = pp * rfnu2;
      if (a_open) {
        complex_pair sa = up[lrp1 - 1];
        for (int jr = 1; jr <= lr; ++jr) sa = plus(sa, product(cr[jr - 1], up[lrp1 - jr - 1]));
        a_total = plus(a_total, sa);
        if (pp < tolerance && abs_sum(sa) < tolerance) a_open = false;
      }
      if (b_open) {
        complex_pair sb = plus(up[lr + 1], product(up[lrp1 - 1], zc_term));
        for (int jr = 1; jr <= lr; ++jr) sb = plus(sb, product(dr[jr - 1], up[lrp1 - jr - 1]));
        b_total = plus(b_total, sb);
        if (abs_sum(sb) < btol && pp < btol) b_open = false;
      }
      if (!a_open && !b_open) break;
    }
  }
  a_sum = plus(a_total, {1.0, 0.0});
  complex_div(times(b_total, -rfn13), rtzt, b_sum);
}

}  // namespace bessel
