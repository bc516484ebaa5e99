// I driver: the method for each region of (|z|, top order).
//
//   r <= 2, or r^2/4 <= top + 1                       power series (may hand back low members)
//   r >= large_z_radius and (top <= 1 or 2r >= top^2)  asymptotic expansion for large |z|
//   r <  large_z_radius and top <= 1                  Miller + Neumann series
//   otherwise, after the overflow/underflow pre-test of the I sequence:
//     top > large_order_threshold or r > large_order_threshold   uniform expansions
//     r > large_z_radius                              recurrence normalised by the Wronskian
//     otherwise                                       Miller + Neumann series
//
// Members that underflow at the top are absorbed (zero, counted) and the rest go to the next
// method in line. Before the Wronskian normalisation the K pair is pre-tested: if it would
// overflow, the I values underflow and are all zero.
#include "bessel/continuation/bessel_i_sequence.hpp"

#include "bessel/continuation/i_asymptotic_large_z.hpp"
#include "bessel/continuation/i_miller_series_normalized.hpp"
#include "bessel/continuation/i_power_series.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/uniform/i_large_order.hpp"
#include "bessel/uniform/i_wronskian_normalized.hpp"
#include "bessel/uniform/overflow_underflow_pretest.hpp"

#include <cstdlib>

namespace bessel {

void bessel_i_sequence(const complex_pair& z, const double& order, const int& scaling,
                       const int& count, const complex_sequence& values, int& underflow_count,
                       const double& large_z_radius, const double& large_order_threshold,
                       const double& tolerance, const double& exp_limit,
                       const double& scale_limit) {
  underflow_count = 0;
  const double r = complex_abs(z);
  int remaining = count;
  double nu_top = order + (count - 1);
  int flag = 0;

  if (r <= 2.0 || (r * r) * 0.25 <= nu_top + 1.0) {
    i_power_series(z, order, scaling, remaining, values, flag, tolerance, exp_limit, scale_limit);
    const int handed = std::abs(flag);
    underflow_count = underflow_count + handed;
    remaining = remaining - handed;
    if (remaining == 0 || flag >= 0) return;
    nu_top = order + (remaining - 1);
  }

  bool asymptotic = false;
  if (r >= large_z_radius) {
    asymptotic = nu_top <= 1.0 || !(r + r < nu_top * nu_top);
  } else if (nu_top <= 1.0) {
    i_miller_series_normalized(z, order, scaling, remaining, values, flag, tolerance);
    if (flag < 0) underflow_count = failure_flag(flag);
    return;
  }
  if (asymptotic) {
    i_asymptotic_large_z(z, order, scaling, remaining, values, flag, large_z_radius, tolerance,
                         exp_limit, scale_limit);
    if (flag < 0) underflow_count = failure_flag(flag);
    return;
  }

  // Pre-test of the I sequence: top members that underflow are zeroed and counted.
  const int i_kind = 1;
  overflow_underflow_pretest(z, order, scaling, i_kind, remaining, values, flag, tolerance,
                             exp_limit, scale_limit);
  if (flag < 0) {
    underflow_count = failure_flag(flag);
    return;
  }
  underflow_count = underflow_count + flag;
  remaining = remaining - flag;
  if (remaining == 0) return;
  nu_top = order + (remaining - 1);
  if (nu_top > large_order_threshold || r > large_order_threshold) {
    // Uniform expansions, raising a top order below the threshold by whole steps; leading members
    // they hand back go to the Wronskian or Miller method below (chosen by r alone).
    int raise = integer_part(large_order_threshold - nu_top) + 1;
    if (raise < 0) raise = 0;
    int left = 0;
    i_large_order(z, order, scaling, remaining, values, flag, raise, left, large_order_threshold,
                  tolerance, exp_limit, scale_limit);
    if (flag < 0) {
      underflow_count = failure_flag(flag);
      return;
    }
    underflow_count = underflow_count + flag;
    if (left == 0) return;
    remaining = left;
  }

  if (r > large_z_radius) {
    // I from ratios and the Wronskian with K(order) and K(order + 1); if that K pair would
    // overflow, the I values underflow.
    double pair_re[2] = {0.0, 0.0};
    double pair_im[2] = {0.0, 0.0};
    const complex_sequence kpair{pair_re, pair_im};
    const int k_kind = 2;
    const int pair = 2;
    overflow_underflow_pretest(z, order, scaling, k_kind, pair, kpair, flag, tolerance, exp_limit,
                               scale_limit);
    if (flag < 0) {
      underflow_count = remaining;
      for (int k = 0; k < remaining; ++k) values.set(k, {0.0, 0.0});
      return;
    }
    if (flag > 0) {
      underflow_count = -1;
      return;
    }
    i_wronskian_normalized(z, order, scaling, remaining, values, flag, kpair, tolerance, exp_limit,
                           scale_limit);
    if (flag < 0) underflow_count = failure_flag(flag);
    return;
  }

  i_miller_series_normalized(z, order, scaling, remaining, values, flag, tolerance);
  if (flag < 0) underflow_count = failure_flag(flag);
}

}  // namespace bessel
