// One member of a uniform expansion of large order, formed as factor * exp(E): the test of its
// exponent E against the exponent range, and its value at a scale level.
//
// Method: Re E alone decides a member beyond exp_limit; between scale_limit and exp_limit the
// logarithm of the amplitude in front of the exponential is added first (the expansion supplies
// that refinement). The first member of a pair picks the scale level of the pair: level 1 (as it
// is) inside scale_limit, level 0 (times 1/tolerance) below, level 2 (times tolerance) above.
// Hazard: a member at level 0 may still underflow in its parts once formed; it counts as in range
// only when it passes underflow_check, so that no zero or denormal is taken for a value.
//
// Accuracy: that of the large-order paths using it (k_large_order_accuracy_test.cpp).
#pragma once

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/core/scale_table.hpp"
#include "bessel/core/underflow_check.hpp"

#include <cmath>

namespace bessel {

// nu^2 / (x + zeta2) as conj(x + zeta2) q^2 with q = nu / |x + zeta2|: zeta1 - zeta2 + x without
// the cancellation of zeta2 - x (the exponent of the scaled K).
inline complex_pair order_square_over(const complex_pair& x, const complex_pair& zeta2,
                                      double nu) {
  const complex_pair sum{x.re + zeta2.re, x.im + zeta2.im};
  const double q = nu / complex_abs(sum);
  return {sum.re * q * q, -sum.im * q * q};
}

// True when the member with exponent `exponent` is within the exponent range; log_size receives
// Re E, refined by `refine` (a callable taking and returning a double) beyond scale_limit. The
// first member of a pair sets `level`.
template <class Refine>
bool member_in_range(const complex_pair& exponent, const precision_parameters& p,
                     bool first_of_pair, Refine refine, int& level, double& log_size) {
  log_size = exponent.re;
  if (std::fabs(log_size) > p.exp_limit) return false;
  if (first_of_pair) level = 1;
  if (std::fabs(log_size) >= p.scale_limit) {
    log_size = refine(log_size);
    if (std::fabs(log_size) > p.exp_limit) return false;
    if (first_of_pair) {
      level = 0;
      if (log_size >= 0.0) level = 2;
    }
  }
  return true;
}

// value = factor exp(E) times the scale factor of the level; false when a member at level 0
// fails the underflow test.
inline bool scaled_member(const complex_pair& factor, const complex_pair& exponent,
                          const scale_table& scales, int level, double tolerance,
                          complex_pair& value) {
  const double magnitude = std::exp(exponent.re) * scales.computing[level];
  value = complex_product(factor,
                          {magnitude * std::cos(exponent.im), magnitude * std::sin(exponent.im)});
  if (level != 0) return true;
  int indicator = 0;
  underflow_check(value, indicator, scales.bound[0], tolerance);
  return indicator == 0;
}

}  // namespace bessel
