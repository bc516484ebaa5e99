// K(nu, z) for Re z < 0 by the continuation formula (DLMF 10.34.2)
//   K(nu, z) = e^(-i pi m nu) K(nu, v) - i pi m I(nu, v),  v = -z,  z = v e^(i pi m),
// with m = +1 above the negative real axis (also for Im z = -0.0) and m = -1 below it.
//
// I(nu, v) for all members comes from the I driver; K(nu, v) from the right-half-plane routine
// for the first two members and by forward recurrence K(mu+1) = (2 mu / v) K(mu) + K(mu-1) for
// the rest, carried at one of three scale levels. e^(-i pi m nu) is formed from the fractional
// part of the order only and alternates in sign per unit of order, so integer orders get exactly
// +-1. For scaling 2 the K term carries exp(v) and must be multiplied by e^(-2v): that is done by
// logarithms in combine_continuation_terms, which also drops members whose two terms both
// underflow. Once three K terms in a row have been formed that way, the recurrence restarts from
// the combined terms and needs no further combination.
#include "bessel/continuation/k_analytic_continuation.hpp"

#include "bessel/continuation/bessel_i_sequence.hpp"
#include "bessel/continuation/combine_continuation_terms.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/k_right_half_plane.hpp"
#include "bessel/core/scale_table.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr double pi = 3.141592653589793;

complex_pair scaled(const complex_pair& a, double factor) {
  return {a.re * factor, a.im * factor};
}

// k_factor k_term + i_factor i_term, summed in the order the terms are written.
complex_pair continued_member(const complex_pair& k_factor, const complex_pair& k_term,
                              const complex_pair& i_factor, const complex_pair& i_term) {
  const double re = (k_factor.re * k_term.re - k_factor.im * k_term.im + i_factor.re * i_term.re) -
                    i_factor.im * i_term.im;
  const double im = (k_factor.re * k_term.im + k_factor.im * k_term.re + i_factor.re * i_term.im) +
                    i_factor.im * i_term.re;
  return {re, im};
}

}  // namespace

void k_analytic_continuation(const complex_pair& z, const double& order, const int& scaling,
                             const int& rotation, const int& count,
                             const complex_sequence& values, int& flag,
                             const double& large_z_radius, const double& large_order_threshold,
                             const double& tolerance, const double& exp_limit,
                             const double& scale_limit) {
  flag = 0;
  const complex_pair v{-z.re, -z.im};

  int i_flag = 0;
  bessel_i_sequence(v, order, scaling, count, values, i_flag, large_z_radius,
                    large_order_threshold, tolerance, exp_limit, scale_limit);
  if (i_flag < 0) {
    flag = failure_flag(i_flag);
    return;
  }

  double k_re[2] = {0.0, 0.0};
  double k_im[2] = {0.0, 0.0};
  const int k_count = count < 2 ? count : 2;
  int k_flag = 0;
  k_right_half_plane(v, order, scaling, k_count, {k_re, k_im}, k_flag, tolerance, exp_limit,
                     scale_limit);
  // A positive flag counts K members of v that underflow and are 0: they contribute nothing and
  // the member is its I term (|K(nu, v) I(nu, v)| is about 1/(2 |v|), so beside that I term an
  // underflowed K term is far below the rounding of the sum).
  if (k_flag < 0) {
    flag = failure_flag(k_flag);
    return;
  }
  const complex_pair k1{k_re[0], k_im[0]};
  const complex_pair k2{k_re[1], k_im[1]};

  // -i pi m, times e^(i Im z) for scaling 2 (which turns exp(-Re v) I into e^z I).
  const double s_pi = (rotation >= 0) ? -pi : pi;
  complex_pair i_factor{0.0, s_pi};
  if (scaling == 2) complex_mul(i_factor, {std::cos(z.im), std::sin(z.im)}, i_factor);

  // e^(-i pi m order) from the fractional part of the order.
  const int n_int = integer_part(order);
  const double ang = (order - n_int) * s_pi;
  complex_pair k_factor{std::cos(ang), std::sin(ang)};
  if (n_int % 2 != 0) k_factor = {-k_factor.re, -k_factor.im};

  const double low_bound = 1000.0 * D1MACH(1) / tolerance;
  int formed = 0;
  int indicator = 0;

  complex_pair k_term = k1;
  complex_pair i_term = values.get(0);
  if (scaling == 2) {
    combine_continuation_terms(v, k_term, i_term, indicator, low_bound, scale_limit, formed);
    flag = flag + indicator;
  }
  values.set(0, continued_member(k_factor, k_term, i_factor, i_term));
  if (count == 1) return;

  k_factor = {-k_factor.re, -k_factor.im};
  k_term = k2;
  i_term = values.get(1);
  if (scaling == 2) {
    combine_continuation_terms(v, k_term, i_term, indicator, low_bound, scale_limit, formed);
    flag = flag + indicator;
  }
  complex_pair comb_last = k_term;
  complex_pair comb_prev{0.0, 0.0};
  values.set(1, continued_member(k_factor, k_term, i_factor, i_term));
  if (count == 2) return;

  k_factor = {-k_factor.re, -k_factor.im};
  const double inv = 1.0 / complex_abs(v);
  const complex_pair g{(2.0 * v.re * inv) * inv, (-2.0 * v.im * inv) * inv};
  complex_pair rec = scaled(g, order + 1.0);

  const scale_table scales = make_scale_table(tolerance);
  const double mod2 = complex_abs(k2);
  int level = 1;
  if (mod2 <= scales.bound[0]) {
    level = 0;
  } else if (mod2 >= scales.bound[1]) {
    level = 2;
  }
  double cur_bound = scales.bound[level];
  complex_pair k_prev = scaled(k1, scales.computing[level]);
  complex_pair k_cur = scaled(k2, scales.computing[level]);
  double out = scales.storing[level];

  for (int i = 3; i <= count; ++i) {
    const complex_pair t = k_cur;
    complex_pair product{};
    complex_mul(rec, t, product);
    k_cur = {product.re + k_prev.re, product.im + k_prev.im};
    k_prev = t;

    k_term = scaled(k_cur, out);
    complex_pair k_true = k_term;
    i_term = values.get(i - 1);
    if (scaling == 2 && formed >= 0) {
      combine_continuation_terms(v, k_term, i_term, indicator, low_bound, scale_limit, formed);
      flag = flag + indicator;
      comb_prev = comb_last;
      comb_last = k_term;
      if (formed == 3) {
        // Three K terms in a row carry e^(-2v) now: recur on them from here on.
        formed = -4;
        k_prev = scaled(comb_prev, scales.computing[level]);
        k_cur = scaled(comb_last, scales.computing[level]);
        k_true = comb_last;
      }
    }
    values.set(i - 1, continued_member(k_factor, k_term, i_factor, i_term));
    rec = {rec.re + g.re, rec.im + g.im};
    k_factor = {-k_factor.re, -k_factor.im};

    if (level < 2 && std::fmax(std::fabs(k_term.re), std::fabs(k_term.im)) > cur_bound) {
      level = level + 1;
      cur_bound = scales.bound[level];
      k_prev = scaled(scaled(k_prev, out), scales.computing[level]);
      k_cur = scaled(k_true, scales.computing[level]);
      out = scales.storing[level];
    }
  }
}

}  // namespace bessel
