// The common course of the large-order I forms (i_large_order_debye.cpp, i_large_order_airy.cpp).
//
// Method: a whole-sequence test at max(order, 1) decides overflow or underflow of everything at
// once; the top two members are formed directly from the expansion; the rest by the backward
// recurrence I(nu-1) = I(nu+1) + (2 nu / z) I(nu) (DLMF 10.29.1), stable downwards, carried at
// three scale levels. Region: Re z >= 0, orders above large_order_threshold. Hazards: a top member
// that underflows is zeroed, the pre-test may zero more, and once the top order falls below the
// threshold the remaining members are handed back (`left`), since the expansion is not accurate
// there; the direct members are formed through uniform_member.hpp's range test.
//
// The form supplies parameters(nu, parameters_only), exponent(nu, member), refined(log_size),
// amplitude(), finish(value) and restart(remaining).
//
// Accuracy: through I and J, 1e-13 + 12 eps (|z| + order) normwise (entries_accuracy_test.cpp).
#pragma once

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/core/scale_table.hpp"
#include "bessel/core/three_level_recurrence.hpp"
#include "bessel/uniform/overflow_underflow_pretest.hpp"
#include "bessel/uniform/uniform_member.hpp"

#include <cmath>

namespace bessel {
namespace large_order {

// 2/z as ((x inv + x inv) inv, (-y inv - y inv) inv), inv = 1/|z|.
inline complex_pair two_over(const complex_pair& z) {
  const double inverse = 1.0 / complex_abs(z);
  return {(z.re * inverse + z.re * inverse) * inverse,
          (-z.im * inverse - z.im * inverse) * inverse};
}

// Exponent zeta2 - zeta1 of I; for scaling 2 it is zeta2 - x - zeta1, with zeta2 - x formed as
// conj(x + zeta2) (nu/|x + zeta2|)^2 without cancellation, plus imag_shift.
inline complex_pair i_exponent(const complex_pair& zeta1, const complex_pair& zeta2,
                               const complex_pair& x, double nu, int scaling,
                               double imag_shift) {
  if (scaling != 2) return {-zeta1.re + zeta2.re, -zeta1.im + zeta2.im};
  const complex_pair shifted = order_square_over(x, zeta2, nu);
  return {-zeta1.re + shifted.re, -zeta1.im + shifted.im + imag_shift};
}

struct form_inputs {
  double order;
  int scaling;
  int count;
  precision_parameters precision;
};

template <class Form>
void i_large_order_form(Form& form, const complex_pair& z, const form_inputs& in,
                        const complex_sequence& values, int& flag, int& left) {
  flag = 0;
  int remaining = in.count;
  left = 0;
  const precision_parameters& p = in.precision;
  const scale_table scales = make_scale_table(p.tolerance);

  // Whole-sequence test at max(order, 1).
  const double lowest_order = in.order < 1.0 ? 1.0 : in.order;
  form.parameters(lowest_order, 1);
  const complex_pair lowest_exponent = form.exponent(lowest_order, false);
  if (std::fabs(lowest_exponent.re) > p.exp_limit) {
    if (lowest_exponent.re > 0.0) {
      flag = -1;
      return;
    }
    flag = in.count;
    for (int k = 0; k < in.count; ++k) values.set(k, {0.0, 0.0});
    return;
  }

  complex_pair top_pair[2] = {{0.0, 0.0}, {0.0, 0.0}};
  int level = 1;
  const auto refine = [&](double log_size) { return form.refined(log_size); };
  for (;;) {
    // The top members directly.
    double log_size = 0.0;
    bool out_of_range = false;
    const int direct = remaining < 2 ? remaining : 2;
    for (int i = 1; i <= direct; ++i) {
      const int member = remaining - i + 1;
      const double nu = in.order + (remaining - i);
      form.parameters(nu, 0);
      const complex_pair exponent = form.exponent(nu, true);
      complex_pair value{};
      if (!member_in_range(exponent, p, i == 1, refine, level, log_size) ||
          !scaled_member(form.amplitude(), exponent, scales, level, p.tolerance, value)) {
        out_of_range = true;
        break;
      }
      value = form.finish(value);
      top_pair[i - 1] = value;
      values.set(member - 1, scaled(value, scales.storing[level]));
    }
    if (!out_of_range) break;

    // The top member underflows (or overflows): zero it, let the pre-test zero more, and hand the
    // rest back once the top order is below the threshold.
    if (log_size > 0.0) {
      flag = -1;
      return;
    }
    values.set(remaining - 1, {0.0, 0.0});
    flag = flag + 1;
    remaining = remaining - 1;
    if (remaining == 0) return;
    int zeroed = 0;
    const int i_kind = 1;
    overflow_underflow_pretest(z, in.order, in.scaling, i_kind, remaining, values, zeroed, p);
    if (zeroed < 0) {
      flag = -1;
      return;
    }
    remaining = remaining - zeroed;
    flag = flag + zeroed;
    if (remaining == 0) return;
    if (!(in.order + (remaining - 1) >= p.large_order_threshold)) {
      left = remaining;
      return;
    }
    form.restart(remaining);
  }
  if (remaining <= 2) return;

  // The rest by the backward recurrence.
  const complex_pair two_over_z = two_over(z);
  scaled_pair pair{top_pair[0], top_pair[1], level};
  int member = remaining - 2;
  double order_offset = member;
  for (int i = 3; i <= remaining; ++i) {
    backward_step(pair, two_over_z, in.order + order_offset);
    values.set(member - 1, written_member(pair, scales));
    member = member - 1;
    order_offset = order_offset - 1.0;
  }
}

}  // namespace large_order
}  // namespace bessel
