// Precision parameters of the double format, derived from the machine constants and passed down
// by reference as one value.
//
// Every quantity here depends only on the compiled-in machine constants, so each is computed at
// compile time (constexpr), by the expressions stated below from the same constants. fmax and fmin
// of two numbers are written as comparisons (they are not constexpr in C++17); for these operands,
// none a NaN, the results are the same.
#pragma once

#include "machine/machine_constants.hpp"

namespace bessel {

struct precision_parameters {
  double tolerance;              // relative accuracy; series stop below it; scale factor near the range ends
  double exp_limit;              // |ln|value|| above it: overflow / underflow
  double digits;                 // decimal digits of the significand, at most 18
  double scale_limit;            // |ln|value|| between it and exp_limit: computed in scaled form
  double large_z_radius;         // |z| from which I is taken from its large-argument expansion
  double large_order_threshold;  // order above which the uniform expansions are used
};

namespace precision_detail {

constexpr double larger(double a, double b) { return a > b ? a : b; }
constexpr double smaller(double a, double b) { return a < b ? a : b; }
constexpr int magnitude(int k) { return k < 0 ? -k : k; }

}  // namespace precision_detail

// The relative accuracy the methods aim at: the largest relative spacing of doubles, at least
// 1e-18. Every entry takes its tolerance from here.
constexpr double relative_tolerance() { return precision_detail::larger(D1MACH(4), 1.0e-18); }

// exp_limit = 2.303 (k r - 3) with k the smaller of the two exponent limits and r = log10 2: the
// natural logarithm of the decimal exponent range with three decimal orders of margin. 2.303 is
// used as written, not ln 10. scale_limit takes off the digit count (uncapped), so that values
// within one significand width of the range ends are computed in scaled form.
constexpr precision_parameters derive_precision_parameters() {
  using precision_detail::larger;
  using precision_detail::magnitude;
  using precision_detail::smaller;
  precision_parameters p{};
  p.tolerance = relative_tolerance();
  const int lowest = magnitude(I1MACH(15));
  const int highest = magnitude(I1MACH(16));
  const int exponent_limit = lowest < highest ? lowest : highest;  // std::min

  const double log10_two = D1MACH(5);
  p.exp_limit = 2.303 * (exponent_limit * log10_two - 3.0);
  const double significand_digits = log10_two * (I1MACH(14) - 1);
  p.digits = smaller(significand_digits, 18.0);
  p.scale_limit = p.exp_limit + larger(-2.303 * significand_digits, -41.45);
  p.large_z_radius = 1.2 * p.digits + 3.0;
  p.large_order_threshold = 10.0 + 6.0 * (p.digits - 3.0);
  return p;
}

// tolerance = 2.22e-16, exp_limit ~ 700.92, digits ~ 15.65, scale_limit ~ 664.87,
// large_z_radius ~ 21.78, large_order_threshold ~ 85.92 with the compiled-in constants.
inline constexpr precision_parameters machine_precision = derive_precision_parameters();

constexpr precision_parameters compute_precision_parameters() { return machine_precision; }

// The smallest magnitude the methods form in ordinary arithmetic: 1000 times the smallest normal
// double, three decimal orders above the underflow limit. Below it a value is zero or formed at
// the scale level of 1/tolerance.
constexpr double smallest_safe_magnitude() { return 1000.0 * D1MACH(1); }

// The bound of the lowest scale level: smallest_safe_magnitude() / tolerance. A value carried
// times 1/tolerance whose parts are at or below it is tested by underflow_check.
// Folded at compile time for the machine tolerance.
constexpr double level_one_bound(const double& tolerance) {
  constexpr double machine_bound = smallest_safe_magnitude() / machine_precision.tolerance;
  return (tolerance == machine_precision.tolerance) ? machine_bound
                                                    : smallest_safe_magnitude() / tolerance;
}

// The size limit of the entries: min(0.5/tolerance, 0.5 I1MACH(9)), about 1.07e9.
constexpr double size_limit(const double& tolerance) {
  return precision_detail::smaller(0.5 / tolerance, 0.5 * I1MACH(9));
}

// Size tests of an entry on |z| (modulus) and its top order: false, with status 4, beyond
// size_limit (about 1.07e9); status 3 above its square root (fewer than half the digits can be
// trusted), computation goes on.
bool within_size_limit(double modulus, double top_order, const precision_parameters& p,
                       int& status);

}  // namespace bessel
