// I sequences from ratios and the Wronskian (DLMF 10.28.2)
//   I(nu, z) K(nu + 1, z) + I(nu + 1, z) K(nu, z) = 1/z,
// so that I(nu, z) = 1 / (z (K(nu + 1, z) + r_1 K(nu, z))) with r_1 = I(nu + 1, z) / I(nu, z),
// and I(nu + k) = r_k I(nu + k - 1) for the rest.
//
// The ratios come from the backward recurrence of 1/r: I(nu-1)/I(nu) = 2 nu / z + I(nu+1)/I(nu)
// (DLMF 10.29.1), started at an index found by running the recurrence forward until it has grown
// by the required factor (two passes: a first bound, then one sharpened by the observed growth
// rate). The K pair is scaled by 1/tolerance or tolerance when it is near the ends of the exponent
// range, so that the product z (K2 + r K1) is formed without underflow or overflow.
#include "bessel/uniform/i_wronskian_normalized.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/k_right_half_plane.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {

void i_ratios_backward(const complex_pair& z, const double& order, const int& count,
                       const complex_sequence& ratios, const double& tolerance) {
  const double a = complex_abs(z);
  const int ip = integer_part(order);
  const int m = ip + count - 1;
  const int mz = integer_part(a);
  const double f = (mz + 1 > m) ? mz + 1 : m;
  int id = m - mz - 1;
  if (id > 0) id = 0;

  const double s_inv = 1.0 / a;
  const complex_pair w{((z.re + z.re) * s_inv) * s_inv, -((z.im + z.im) * s_inv) * s_inv};

  // Forward run from order f until the recurrence has grown past the test value.
  complex_pair t{w.re * f, w.im * f};
  complex_pair p2{-t.re, -t.im};
  complex_pair p1{1.0, 0.0};
  t = {t.re + w.re, t.im + w.im};
  double a2 = complex_abs(p2);
  double a1 = complex_abs(p1);
  const double test1 = std::sqrt((a2 + a2) / (a1 * tolerance));
  double test = test1;
  const double normal = 1.0 / a1;
  p1 = {p1.re * normal, p1.im * normal};
  p2 = {p2.re * normal, p2.im * normal};
  a2 = a2 * normal;
  int k = 1;
  for (int pass = 1; pass <= 2; ++pass) {
    do {
      k = k + 1;
      a1 = a2;
      const complex_pair pt = p2;
      complex_pair product{};
      complex_mul(t, pt, product);
      p2 = {p1.re - product.re, p1.im - product.im};
      p1 = pt;
      t = {t.re + w.re, t.im + w.im};
      a2 = complex_abs(p2);
    } while (a1 <= test);
    if (pass == 1) {
      // Sharpen the test with the observed growth rate, bounded by the dominant root.
      const double h = complex_abs(t) * 0.5;
      const double lambda = h + std::sqrt(h * h - 1.0);
      const double growth = a2 / a1;
      const double rho = (growth < lambda) ? growth : lambda;
      test = test1 * std::sqrt(rho / (rho * rho - 1.0));
    }
  }

  // Backward run of kk steps from above the top order.
  const int kk = k + 1 - id;
  double s = kk;
  const double top = order + (count - 1);
  p1 = {1.0 / a2, 0.0};
  p2 = {0.0, 0.0};
  for (int step = 0; step < kk; ++step) {
    const complex_pair pt = p1;
    const complex_pair tt{w.re * (top + s), w.im * (top + s)};
    complex_pair product{};
    complex_mul(pt, tt, product);
    p1 = {product.re + p2.re, product.im + p2.im};
    p2 = pt;
    s = s - 1.0;
  }
  if (p1.re == 0.0 && p1.im == 0.0) p1 = {tolerance, tolerance};
  complex_pair ratio{};
  complex_div(p2, p1, ratio);
  ratios.set(count - 1, ratio);
  if (count == 1) return;

  s = count - 1;
  const complex_pair c{order * w.re, order * w.im};
  for (int member = count - 1; member >= 1; --member) {
    const complex_pair above = ratios.get(member);
    complex_pair pt{c.re + s * w.re + above.re, c.im + s * w.im + above.im};
    double q = complex_abs(pt);
    if (q == 0.0) {
      pt = {tolerance, tolerance};
      q = tolerance * 1.4142135623730951;
    }
    const double r = 1.0 / q;
    ratios.set(member - 1, {r * pt.re * r, -r * pt.im * r});
    s = s - 1.0;
  }
}

void i_wronskian_normalized(const complex_pair& z, const double& order, const int& scaling,
                            const int& count, const complex_sequence& values, int& flag,
                            const complex_sequence& kpair,
                            const precision_parameters& precision) {
  flag = 0;
  const double tolerance = precision.tolerance;
  int k_flag = 0;
  const int pair = 2;
  k_right_half_plane(z, order, scaling, pair, kpair, k_flag, precision);
  if (k_flag != 0) {
    flag = (k_flag == -2) ? -2 : -1;
    return;
  }
  i_ratios_backward(z, order, count, values, tolerance);

  // e^(i Im z) turns the exp(z) of the scaled K values into the exp(-Re z) of scaled I values.
  complex_pair c{1.0, 0.0};
  if (scaling == 2) c = {std::cos(z.im), std::sin(z.im)};

  const double g = complex_abs(kpair.get(1));
  const double lo = level_one_bound(tolerance);
  double sc = 1.0;
  if (g <= lo) {
    sc = 1.0 / tolerance;
  } else if (g >= 1.0 / lo) {
    sc = tolerance;
  }
  const complex_pair c1{kpair.re[0] * sc, kpair.im[0] * sc};
  const complex_pair c2{kpair.re[1] * sc, kpair.im[1] * sc};
  complex_pair st = values.get(0);

  // c / (z (st c1 + c2)), formed from 1/|.| without squaring the modulus.
  complex_pair pt{};
  complex_mul(st, c1, pt);
  pt = {pt.re + c2.re, pt.im + c2.im};
  complex_pair ct{};
  complex_mul(z, pt, ct);
  const double u = 1.0 / complex_abs(ct);
  complex_mul({c.re * u, c.im * u}, {ct.re * u, -ct.im * u}, c);
  values.set(0, {c.re * sc, c.im * sc});
  for (int k = 2; k <= count; ++k) {
    complex_mul(st, c, c);
    st = values.get(k - 1);
    values.set(k - 1, {c.re * sc, c.im * sc});
  }
}

}  // namespace bessel
