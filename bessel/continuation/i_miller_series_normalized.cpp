// I(nu, z) for moderate |z| by Miller's backward recurrence, normalised by the Neumann series
//   e^z (z/2)^f / Gamma(1+f) = I(f, z) + sum_{j>=1} w_j I(f+j, z),
//   w_j = C(j+2f, j) + C(j-1+2f, j-1),  f the fractional part of the order (w_j = 2 for f = 0).
//
// The recurrence I(nu-1) = (2 nu / z) I(nu) + I(nu+1) runs down from a starting index far above
// the wanted orders with a tiny seed; the common factor it leaves open is fixed by the sum. The
// starting index is the larger of two estimates made by running the recurrence forward: one for
// the truncation of the normalising sum, one for the accuracy of the ratio at the top order.
// Region: |z| < large_z_radius with a top order up to 1, or beyond the power series' region
// where neither the uniform expansions nor the Wronskian normalisation are chosen.
// Hazards: the seed D1MACH(1)/tolerance keeps the growing values far from overflow; the
// normalising factor exp(e)/p is formed from 1/|p| so that |p|^2 is never formed; an estimate
// that does not settle within 80 steps is reported as no convergence.
//
// Accuracy: 1e-13 (2e-13 above order 50) against max(|I(nu)|, |I(nu + 1)|) for 2 < |z| < 21.78,
// orders to 85 (i_accuracy_test.cpp).
#include "bessel/continuation/i_miller_series_normalized.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/log_gamma.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr int estimate_step_limit = 80;

// One forward step of the estimate sequence: p_upper <- p_lower - c p_upper, c <- c + 2/z.
void estimate_step(complex_pair& p_lower, complex_pair& p_upper, complex_pair& coefficient,
                   const complex_pair& two_over_z) {
  const complex_pair upper = p_upper;
  const complex_pair product = complex_product(coefficient, upper);
  p_upper = complex_difference(p_lower, product);
  p_lower = upper;
  coefficient = complex_sum(coefficient, two_over_z);
}

// complex_abs(a) > threshold (threshold >= 1), decided from the parts where that is certain:
// complex_abs(a) is max(|Re a|, |Im a|) sqrt(1 + q^2) with q <= 1, never below the larger part and
// below 1.5 times it even after rounding. Only in between (or for a NaN part) is the modulus
// formed, so the result is always that of the modulus.
bool modulus_exceeds(const complex_pair& a, const double& threshold) {
  const double abs_re = std::fabs(a.re);
  const double abs_im = std::fabs(a.im);
  if (abs_re > threshold || abs_im > threshold) {
    if (abs_re == abs_re && abs_im == abs_im) return true;
  } else if (1.5 * abs_re < threshold && 1.5 * abs_im < threshold) {
    return false;
  }
  return complex_abs(a) > threshold;
}

// complex_abs(a) < threshold (threshold >= 1), decided the same way.
bool modulus_below(const complex_pair& a, const double& threshold) {
  const double abs_re = std::fabs(a.re);
  const double abs_im = std::fabs(a.im);
  if (1.5 * abs_re < threshold && 1.5 * abs_im < threshold) return true;
  if ((abs_re >= threshold || abs_im >= threshold) && abs_re == abs_re && abs_im == abs_im) {
    return false;
  }
  return complex_abs(a) < threshold;
}

// The backward recurrence with the running Neumann weights.
struct miller_state {
  complex_pair p_prev;  // I at index + 1 (unnormalised)
  complex_pair p_cur;   // I at index
  complex_pair w_sum;   // sum of w_j I(f + j) so far
  double idx;           // the index j of p_cur
  double weight;        // C(j + 2f, j) at the current index
};

void backward_step(miller_state& state, const complex_pair& two_over_z, const double& f,
                   const double& two_f) {
  const complex_pair upper = state.p_cur;
  const complex_pair product = complex_product(two_over_z, upper);
  const double factor = state.idx + f;
  state.p_cur = {state.p_prev.re + factor * product.re, state.p_prev.im + factor * product.im};
  state.p_prev = upper;
  // C(j - 1 + 2f, j - 1) = C(j + 2f, j) (1 - 2f / (j + 2f)); for an integer order (f = 0) the
  // factor is exactly 1 and the division of 0 by the index is left out.
  double next_weight = state.weight;
  if (two_f != 0.0) next_weight = state.weight * (1.0 - two_f / (state.idx + two_f));
  const double combined_weight = next_weight + state.weight;
  state.w_sum = {state.w_sum.re + combined_weight * state.p_prev.re,
                 state.w_sum.im + combined_weight * state.p_prev.im};
  state.weight = next_weight;
  state.idx = state.idx - 1.0;
}

// The start index N of the backward recurrence, or 0 when an estimate does not settle within
// estimate_step_limit steps. Two forward runs of the recurrence (in the direction where it
// grows): one for the truncation of the normalising sum, from |z|, and one (for a top order at
// or above |z|) for the accuracy of the ratio at the top order.
int miller_start_index(const double& modulus, const int& whole_modulus, const int& whole_top,
                       const complex_pair& unit_conjugate, const complex_pair& two_over_z,
                       const double& tolerance) {
  const double inverse = 1.0 / modulus;
  const double x = unit_conjugate.re;
  const double y = unit_conjugate.im;

  // First estimate: truncation of the normalising sum.
  double index = whole_modulus + 1;
  complex_pair coefficient{x * index * inverse, y * index * inverse};
  complex_pair p_lower{0.0, 0.0};
  complex_pair p_upper{1.0, 0.0};
  double ratio_bound = (index + 1.0) * inverse;
  double rho = ratio_bound + std::sqrt(ratio_bound * ratio_bound - 1.0);
  const double rho_squared = rho * rho;
  double test = (rho_squared + rho_squared) / ((rho_squared - 1.0) * (rho - 1.0));
  test = test / tolerance;
  double step_order = index;
  int sum_steps = 0;
  bool settled = false;
  for (sum_steps = 1; sum_steps <= estimate_step_limit; ++sum_steps) {
    estimate_step(p_lower, p_upper, coefficient, two_over_z);
    if (modulus_exceeds(p_upper, (test * step_order) * step_order)) {
      settled = true;
      break;
    }
    step_order = step_order + 1.0;
  }
  if (!settled) return 0;
  sum_steps = sum_steps + 1;
  int ratio_steps = 0;

  if (whole_top >= whole_modulus) {
    // Second estimate: accuracy of the ratios at the top order.
    p_lower = {0.0, 0.0};
    p_upper = {1.0, 0.0};
    index = whole_top + 1;
    coefficient = {x * index * inverse, y * index * inverse};
    ratio_bound = index * inverse;
    test = std::sqrt(ratio_bound / tolerance);
    bool tightened = false;
    settled = false;
    for (ratio_steps = 1; ratio_steps <= estimate_step_limit; ++ratio_steps) {
      estimate_step(p_lower, p_upper, coefficient, two_over_z);
      if (modulus_below(p_upper, test)) continue;
      if (tightened) {
        settled = true;
        break;
      }
      const double upper_modulus = complex_abs(p_upper);
      ratio_bound = complex_abs(coefficient);
      const double root_estimate = ratio_bound + std::sqrt(ratio_bound * ratio_bound - 1.0);
      const double ratio_estimate = upper_modulus / complex_abs(p_lower);
      rho = (ratio_estimate < root_estimate) ? ratio_estimate : root_estimate;
      test = test * std::sqrt(rho / (rho * rho - 1.0));
      tightened = true;
    }
    if (!settled) return 0;
  }

  ratio_steps = ratio_steps + 1;
  return (sum_steps + whole_modulus > ratio_steps + whole_top) ? sum_steps + whole_modulus
                                                               : ratio_steps + whole_top;
}

}  // namespace

void i_miller_series_normalized(const complex_pair& z, const double& order, const int& scaling,
                                const int& count, const complex_sequence& values, int& flag,
                                const precision_parameters& p) {
  const double seed = D1MACH(1) / p.tolerance;
  flag = 0;
  const double modulus = complex_abs(z);
  const int whole_modulus = integer_part(modulus);
  const int whole_order = integer_part(order);
  const int whole_top = whole_order + count - 1;
  const double inverse = 1.0 / modulus;
  const complex_pair unit_conjugate{z.re * inverse, -z.im * inverse};  // conj(z) / |z|
  const complex_pair two_over_z{(unit_conjugate.re + unit_conjugate.re) * inverse,
                                (unit_conjugate.im + unit_conjugate.im) * inverse};

  const int start_index = miller_start_index(modulus, whole_modulus, whole_top, unit_conjugate,
                                             two_over_z, p.tolerance);
  if (start_index == 0) {
    flag = flag_no_convergence;
    return;
  }
  miller_state state{{0.0, 0.0}, {seed, 0.0}, {0.0, 0.0}, static_cast<double>(start_index), 0.0};
  const double f = order - whole_order;
  const double two_f = f + f;
  // Cannot fail: idx >= 0 and 2f > -1 (f is the fraction of the order, at worst a rounding
  // below 0), so every argument is positive.
  state.weight = std::exp(log_gamma((state.idx + two_f) + 1.0) -
                          log_gamma(state.idx + 1.0) -
                          log_gamma(two_f + 1.0));

  for (int step = 0; step < start_index - whole_top; ++step) {
    backward_step(state, two_over_z, f, two_f);
  }
  values.set(count - 1, state.p_cur);
  for (int member = count - 1; member >= 1; --member) {
    backward_step(state, two_over_z, f, two_f);
    values.set(member - 1, state.p_cur);
  }
  for (int step = 0; step < whole_order; ++step) backward_step(state, two_over_z, f, two_f);

  // exp(e) = e^z (z/2)^f / Gamma(1+f), with e^(i Im z) in place of e^z for scaling 2.
  complex_pair exponent = z;
  if (scaling == 2) exponent.re = 0.0;
  complex_pair log_two_over_z{};
  // Cannot fail: 2/z with |z| below large_z_radius is not 0, and 1 + f > 0 as above.
  complex_log(two_over_z, log_two_over_z);
  exponent = {-f * log_two_over_z.re + exponent.re, -f * log_two_over_z.im + exponent.im};
  exponent.re = exponent.re - log_gamma(1.0 + f);

  state.p_cur = complex_sum(state.p_cur, state.w_sum);
  const double inverse_sum = 1.0 / complex_abs(state.p_cur);
  complex_pair exp_exponent{};
  complex_exp(exponent, exp_exponent);
  const complex_pair normaliser = complex_product(
      scaled(exp_exponent, inverse_sum), {state.p_cur.re * inverse_sum, -state.p_cur.im * inverse_sum});
  for (int member = 0; member < count; ++member) {
    values.set(member, complex_product(values.get(member), normaliser));
  }
}

}  // namespace bessel
