// Y from I and K at the rotated argument w = |Im z| - i Re z (DLMF 10.27.11 with 10.27.6):
//   Y(nu, z) = i c I(nu, w) - (2/pi) conj(c) K(nu, w),   c = i^nu,
// for Im z >= 0, and the conjugate of the same expression at conj z below the real axis. The
// factors turn by i and -i per member. In scaled form the K term carries exp(w) and is brought to
// exp(-|Im z|) by e^(i Re z) exp(-2 |Im z|); where that factor is below the exponent range it is
// applied in steps so that the K term of a large order, which dominates there, is kept; each term
// goes through the underflow guard separately. Where K(nu, w) itself is beyond the range (a large
// order), the uniform expansions give e^(-w) K(nu, w), which needs only the phase e^(-i Re z).
// Near the bottom of the range a scaled member's I term may lie below it (the I sequence sets it
// to 0) while it still counts beside a small K term: it is then formed from the unscaled I; a
// member that itself lies below e^(-exp_limit) is 0 and counted.
//
// Accuracy: 1e-13 + 12 eps (|z| + order) normwise, |z| and orders to 1e4
// (entries_accuracy_test.cpp); 1e-12 scaled, orders 700..1000 (exact_values_test.cpp).
#include "bessel/entries/bessel_y.hpp"

#include "bessel/core/bessel_k.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/entry_validation.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/k_sequence_by_region.hpp"
#include "bessel/core/math_constants.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/core/status_codes.hpp"
#include "bessel/entries/bessel_i_j.hpp"
#include "bessel/entries/guarded_rotation.hpp"
#include "bessel/uniform/k_large_order.hpp"

#include <algorithm>
#include <cmath>

namespace bessel {
namespace {

constexpr complex_pair i_powers[4] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};

// x e^(-t), t >= 0, without forming e^(-t) alone, which is below the range once t exceeds
// exp_limit while the product need not be (K of a large order is far above 1): the factor is
// applied in equal steps, each within the range. Once the product is 0 the loop ends; for a
// large t each step is about e^(-exp_limit/2) or smaller, so that takes a few steps.
complex_pair times_exp_minus(complex_pair value, const double& exponent, const double& exp_limit) {
  const double steps = std::ceil(exponent / exp_limit);
  const double factor = std::exp(-exponent / steps);
  for (double step = 0.0; step < steps && std::fabs(value.re) + std::fabs(value.im) > 0.0;
       step = step + 1.0) {
    value = {value.re * factor, value.im * factor};
  }
  return value;
}

// e^(-Re w) I(nu, w) of a member whose scaled I was set to 0 below the range, where it still
// counts beside the member's K term k_term (as it enters the member): where |k_term| lies above
// e^(-exp_limit) and below e^(-exp_limit) / tolerance. It is formed from the unscaled I times
// e^(-Re w) in steps; 0 where the K term alone gives the member to the tolerance, or where the
// unscaled I is beyond the range.
complex_pair i_term_below_range(const complex_pair& w, const double& nu,
                                const complex_pair& k_term, const double& underflow_limit,
                                const double& tolerance, const double& exp_limit) {
  const double k_size = std::fmax(std::fabs(k_term.re), std::fabs(k_term.im));
  if (!(k_size > underflow_limit && k_size < underflow_limit / tolerance)) return {0.0, 0.0};
  double re = 0.0;
  double im = 0.0;
  int underflow = 0;
  int status = status_normal;
  bessel_i(w, nu, 1, 1, {&re, &im}, underflow, status);
  if ((status != status_normal && status != status_reduced_precision) || !std::isfinite(re) ||
      !std::isfinite(im)) {
    return {0.0, 0.0};
  }
  return times_exp_minus({re, im}, w.re, exp_limit);
}

}  // namespace

void bessel_y(const complex_pair& z, const double& order, const int& scaling, const int& count,
              const complex_sequence& values, int& underflow_count,
              const complex_sequence& work, int& status) {
  underflow_count = 0;
  status = status_normal;
  if (!valid_entry_request(z, order, scaling, count, false, status)) return;

  const complex_pair w{std::fabs(z.im), -z.re};
  int i_underflow = 0;
  bessel_i(w, order, scaling, count, values, i_underflow, status);
  if (status != status_normal && status != status_reduced_precision) {
    underflow_count = 0;
    return;
  }
  int k_underflow = 0;
  bessel_k(w, order, scaling, count, work, k_underflow, status);
  // The scaled Y needs e^(-|Im z|) K(nu, w) only; e^w K(nu, w) may overflow where that does not
  // (a large order with a large |Im z|), and then K(nu, w) itself is taken.
  const bool k_unscaled = scaling == 2 && status == status_overflow;
  if (k_unscaled) bessel_k(w, order, 1, count, work, k_underflow, status);
  // Both can overflow for a large order (K(nu, w) itself beyond the range, e^(-Re w) K(nu, w)
  // not): the uniform expansions then give e^(-w) K(nu, w) directly.
  const precision_parameters precision = compute_precision_parameters();
  const bool k_shifted =
      k_unscaled && status == status_overflow && order > precision.large_order_threshold;
  if (k_shifted) {
    status = status_normal;
    // Passes as it did in bessel_k; only the status 3 of a large |z| or order is wanted.
    k_argument_in_range(complex_abs(w), order + (count - 1), precision, status);
    int flag = 0;
    const int rotation = 0;
    const bool shifted = true;
    k_large_order(w, order, scaling, rotation, count, work, flag, precision, shifted);
    report_completion(flag, k_underflow, status);
  }
  if (status != status_normal && status != status_reduced_precision) {
    underflow_count = 0;
    return;
  }
  underflow_count = std::min(i_underflow, k_underflow);

  const int whole_order = integer_part(order);
  const double theta = (order - whole_order) * half_pi;
  const complex_pair phase =
      complex_product({std::cos(theta), std::sin(theta)}, i_powers[whole_order % 4]);
  complex_pair i_factor{-phase.im, phase.re};                            // i c
  complex_pair k_factor{phase.re / half_pi, -phase.im / half_pi};        // conj(c) / (pi/2)
  const bool below = z.im < 0.0;
  // Y(nu, x) is real for x > 0: the real parts of the two terms carry it, and their imaginary
  // parts cancel in exact arithmetic (only their rounding would remain), so that part is +0.0.
  const bool real_value = z.im == 0.0 && z.re > 0.0;

  if (scaling == 1) {
    for (int k = 0; k < count; ++k) {
      const complex_pair i_term = complex_product(i_factor, values.get(k));
      const complex_pair k_term = complex_product(k_factor, work.get(k));
      values.set(k, {i_term.re - k_term.re, real_value ? 0.0 : i_term.im - k_term.im});
      i_factor = {-i_factor.im, i_factor.re};
      k_factor = {k_factor.im, -k_factor.re};
    }
    if (below) {
      for (int k = 0; k < count; ++k) values.im[k] = -values.im[k];
    }
    return;
  }

  const complex_pair exp_i_re_z{std::cos(z.re), std::sin(z.re)};
  const double tolerance = precision.tolerance;
  const double exp_limit = precision.exp_limit;
  const double twice_im = std::fabs(2.0 * z.im);
  const double decay = (twice_im < exp_limit) ? std::exp(-twice_im) : 0.0;
  // Where e^(-2|Im z|) is below the range the K term is not negligible for a large order (K
  // grows with the order faster than I falls): it is formed as (q e K) e^(-2|Im z|), or from the
  // unscaled K as (q K) e^(-|Im z|), with the exponential applied in steps.
  // e^(-w) K(nu, w) needs only e^(i Im w) = e^(-i Re z).
  complex_pair q_unit = k_unscaled ? k_factor : complex_product(k_factor, exp_i_re_z);
  const double k_decay = k_unscaled ? std::fabs(z.im) : twice_im;
  const bool stepped_decay = (k_unscaled || decay == 0.0) && !k_shifted;
  k_factor = k_shifted ? complex_product(q_unit, {exp_i_re_z.re, -exp_i_re_z.im})
                      : complex_pair{q_unit.re * decay, q_unit.im * decay};
  underflow_count = 0;
  const double bound = level_one_bound(tolerance);
  const double underflow_limit = std::exp(-exp_limit);
  for (int k = 0; k < count; ++k) {
    const complex_pair k_term =
        stepped_decay ? times_exp_minus(complex_product(q_unit, work.get(k)), k_decay, exp_limit)
                      : guarded_rotation(work.get(k), k_factor, tolerance, bound);
    complex_pair i_member = values.get(k);
    if (i_underflow > 0 && is_zero(i_member)) {
      i_member = i_term_below_range(w, order + k, k_term, underflow_limit, tolerance, exp_limit);
    }
    const complex_pair i_term = guarded_rotation(i_member, i_factor, tolerance, bound);
    complex_pair value{i_term.re - k_term.re, real_value ? 0.0 : i_term.im - k_term.im};
    if (below) value.im = -value.im;
    // A member below e^(-exp_limit) has underflowed: its I term was set to 0 below the range
    // by the I sequence, and what remains (a K term formed in steps far down the range) is not
    // the member's value.
    const double larger = std::fmax(std::fabs(value.re), std::fabs(value.im));
    const bool underflowed = larger > 0.0 && larger < underflow_limit;
    if (underflowed) value = {0.0, 0.0};
    values.set(k, value);
    if (value.re == 0.0 && value.im == 0.0 && (decay == 0.0 || underflowed)) {
      underflow_count = underflow_count + 1;
    }
    i_factor = {-i_factor.im, i_factor.re};
    k_factor = {k_factor.im, -k_factor.re};
    q_unit = {q_unit.im, -q_unit.re};
  }
}

}  // namespace bessel
