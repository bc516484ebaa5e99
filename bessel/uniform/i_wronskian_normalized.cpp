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
//
// Accuracy: 1e-14 relative over up to four members, ratios 4e-15 (i_wronskian_normalized_test.cpp).
#include "bessel/uniform/i_wronskian_normalized.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/k_right_half_plane.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {

void i_ratios_backward(const complex_pair& z, const double& order, const int& count,
                       const complex_sequence& ratios, const double& tolerance) {
  const double modulus = complex_abs(z);
  const int whole_order = integer_part(order);
  const int top_whole_order = whole_order + count - 1;
  const int whole_modulus = integer_part(modulus);
  const double start_order =
      (whole_modulus + 1 > top_whole_order) ? whole_modulus + 1 : top_whole_order;
  int shortfall = top_whole_order - whole_modulus - 1;
  if (shortfall > 0) shortfall = 0;

  const double inverse_modulus = 1.0 / modulus;
  const complex_pair two_over_z{((z.re + z.re) * inverse_modulus) * inverse_modulus,
                                -((z.im + z.im) * inverse_modulus) * inverse_modulus};

  // Forward run from start_order until the recurrence has grown past the test value.
  complex_pair coefficient{two_over_z.re * start_order, two_over_z.im * start_order};
  complex_pair current{-coefficient.re, -coefficient.im};
  complex_pair previous{1.0, 0.0};
  coefficient = {coefficient.re + two_over_z.re, coefficient.im + two_over_z.im};
  double current_modulus = complex_abs(current);
  double previous_modulus = complex_abs(previous);
  const double first_test =
      std::sqrt((current_modulus + current_modulus) / (previous_modulus * tolerance));
  double growth_test = first_test;
  const double normal = 1.0 / previous_modulus;
  previous = {previous.re * normal, previous.im * normal};
  current = {current.re * normal, current.im * normal};
  current_modulus = current_modulus * normal;
  int steps = 1;
  for (int pass = 1; pass <= 2; ++pass) {
    do {
      steps = steps + 1;
      previous_modulus = current_modulus;
      const complex_pair held = current;
      complex_pair product{};
      complex_mul(coefficient, held, product);
      current = {previous.re - product.re, previous.im - product.im};
      previous = held;
      coefficient = {coefficient.re + two_over_z.re, coefficient.im + two_over_z.im};
      current_modulus = complex_abs(current);
    } while (previous_modulus <= growth_test);
    if (pass == 1) {
      // Sharpen the test with the observed growth rate, bounded by the dominant root.
      const double half_modulus = complex_abs(coefficient) * 0.5;
      const double lambda = half_modulus + std::sqrt(half_modulus * half_modulus - 1.0);
      const double growth = current_modulus / previous_modulus;
      const double rho = (growth < lambda) ? growth : lambda;
      growth_test = first_test * std::sqrt(rho / (rho * rho - 1.0));
    }
  }

  // Backward run of kk steps from above the top order.
  const int backward_steps = steps + 1 - shortfall;
  double offset = backward_steps;
  const double top = order + (count - 1);
  previous = {1.0 / current_modulus, 0.0};
  current = {0.0, 0.0};
  for (int step = 0; step < backward_steps; ++step) {
    const complex_pair held = previous;
    const complex_pair term{two_over_z.re * (top + offset), two_over_z.im * (top + offset)};
    complex_pair product{};
    complex_mul(held, term, product);
    previous = {product.re + current.re, product.im + current.im};
    current = held;
    offset = offset - 1.0;
  }
  if (previous.re == 0.0 && previous.im == 0.0) previous = {tolerance, tolerance};
  complex_pair ratio{};
  complex_div(current, previous, ratio);
  ratios.set(count - 1, ratio);
  if (count == 1) return;

  offset = count - 1;
  const complex_pair order_term{order * two_over_z.re, order * two_over_z.im};
  for (int member = count - 1; member >= 1; --member) {
    const complex_pair above = ratios.get(member);
    complex_pair held{order_term.re + offset * two_over_z.re + above.re,
                      order_term.im + offset * two_over_z.im + above.im};
    double modulus_sum = complex_abs(held);
    if (modulus_sum == 0.0) {
      held = {tolerance, tolerance};
      modulus_sum = tolerance * 1.4142135623730951;
    }
    const double inverse_sum = 1.0 / modulus_sum;
    ratios.set(member - 1,
               {inverse_sum * held.re * inverse_sum, -inverse_sum * held.im * inverse_sum});
    offset = offset - 1.0;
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

  const double k_modulus = complex_abs(kpair.get(1));
  const double bound = level_one_bound(tolerance);
  double scale = 1.0;
  if (k_modulus <= bound) {
    scale = 1.0 / tolerance;
  } else if (k_modulus >= 1.0 / bound) {
    scale = tolerance;
  }
  const complex_pair k_lower{kpair.re[0] * scale, kpair.im[0] * scale};
  const complex_pair k_upper{kpair.re[1] * scale, kpair.im[1] * scale};
  complex_pair ratio = values.get(0);

  // c / (z (ratio k_lower + k_upper)), formed from 1/|.| without squaring the modulus.
  complex_pair sum{};
  complex_mul(ratio, k_lower, sum);
  sum = {sum.re + k_upper.re, sum.im + k_upper.im};
  complex_pair denominator{};
  complex_mul(z, sum, denominator);
  const double inverse_modulus = 1.0 / complex_abs(denominator);
  complex_mul({c.re * inverse_modulus, c.im * inverse_modulus},
              {denominator.re * inverse_modulus, -denominator.im * inverse_modulus}, c);
  values.set(0, {c.re * scale, c.im * scale});
  for (int k = 2; k <= count; ++k) {
    complex_mul(ratio, c, c);
    ratio = values.get(k - 1);
    values.set(k - 1, {c.re * scale, c.im * scale});
  }
}

}  // namespace bessel
