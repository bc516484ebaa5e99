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
//
// Accuracy: that of each region's method (i_accuracy_test.cpp); the large-order branch 1e-13, the
// boundaries bit for bit (bessel_i_sequence_test.cpp).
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
namespace {

// I from ratios and the Wronskian with K(order) and K(order + 1); if that K pair would overflow,
// the I values underflow (all zero and counted); if it would underflow, the I values overflow.
void i_by_wronskian(const complex_pair& z, const double& order, const int& scaling,
                    const int& count, const complex_sequence& values, int& underflow_count,
                    const precision_parameters& p) {
  double pair_re[2] = {0.0, 0.0};
  double pair_im[2] = {0.0, 0.0};
  const complex_sequence k_pair{pair_re, pair_im};
  const int k_kind = 2;
  const int pair = 2;
  int flag = 0;
  overflow_underflow_pretest(z, order, scaling, k_kind, pair, k_pair, flag, p);
  if (flag < 0) {
    underflow_count = count;
    for (int k = 0; k < count; ++k) values.set(k, {0.0, 0.0});
    return;
  }
  if (flag > 0) {
    underflow_count = flag_overflow;
    return;
  }
  i_wronskian_normalized(z, order, scaling, count, values, flag, k_pair, p);
  if (flag < 0) underflow_count = failure_flag(flag);
}

}  // namespace

void bessel_i_sequence(const complex_pair& z, const double& order, const int& scaling,
                       const int& count, const complex_sequence& values, int& underflow_count,
                       const precision_parameters& p) {
  underflow_count = 0;
  const double modulus = complex_abs(z);
  int remaining = count;
  double top_order = order + (count - 1);
  int flag = 0;

  if (modulus <= 2.0 || (modulus * modulus) * 0.25 <= top_order + 1.0) {
    i_power_series(z, order, scaling, remaining, values, flag, p);
    const int handed_back = std::abs(flag);
    underflow_count = underflow_count + handed_back;
    remaining = remaining - handed_back;
    if (remaining == 0 || flag >= 0) return;
    top_order = order + (remaining - 1);
  }

  bool asymptotic = false;
  if (modulus >= p.large_z_radius) {
    asymptotic = top_order <= 1.0 || !(modulus + modulus < top_order * top_order);
  } else if (top_order <= 1.0) {
    i_miller_series_normalized(z, order, scaling, remaining, values, flag, p);
    if (flag < 0) underflow_count = failure_flag(flag);
    return;
  }
  if (asymptotic) {
    i_asymptotic_large_z(z, order, scaling, remaining, values, flag, p);
    if (flag < 0) underflow_count = failure_flag(flag);
    return;
  }

  // Pre-test of the I sequence: top members that underflow are zeroed and counted.
  const int i_kind = 1;
  overflow_underflow_pretest(z, order, scaling, i_kind, remaining, values, flag, p);
  if (flag < 0) {
    underflow_count = failure_flag(flag);
    return;
  }
  underflow_count = underflow_count + flag;
  remaining = remaining - flag;
  if (remaining == 0) return;
  top_order = order + (remaining - 1);
  if (top_order > p.large_order_threshold || modulus > p.large_order_threshold) {
    // Uniform expansions, raising a top order below the threshold by whole steps; leading members
    // they hand back go to the Wronskian or Miller method below (chosen by modulus alone).
    int raise = integer_part(p.large_order_threshold - top_order) + 1;
    if (raise < 0) raise = 0;
    int left = 0;
    i_large_order(z, order, scaling, remaining, values, flag, raise, left, p);
    if (flag < 0) {
      underflow_count = failure_flag(flag);
      return;
    }
    underflow_count = underflow_count + flag;
    if (left == 0) return;
    remaining = left;
  }

  if (modulus > p.large_z_radius) {
    i_by_wronskian(z, order, scaling, remaining, values, underflow_count, p);
    return;
  }

  i_miller_series_normalized(z, order, scaling, remaining, values, flag, p);
  if (flag < 0) underflow_count = failure_flag(flag);
}

}  // namespace bessel
