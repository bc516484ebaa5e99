// Precision parameters of the double format, derived afresh from the machine constants by every
// entry routine and passed down by reference.
#pragma once

#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {

struct precision_parameters {
  double tolerance;              // relative accuracy; series stop below it; scale factor near the range ends
  double exp_limit;              // |ln|value|| above it: overflow / underflow
  double digits;                 // decimal digits of the significand, at most 18
  double scale_limit;            // |ln|value|| between it and exp_limit: computed in scaled form
  double large_z_radius;         // |z| from which I is taken from its large-argument expansion
  double large_order_threshold;  // order above which the uniform expansions are used
};

// The relative accuracy the methods aim at: the largest relative spacing of doubles, at least
// 1e-18. Every entry takes its tolerance from here.
inline double relative_tolerance() { return std::fmax(D1MACH(4), 1.0e-18); }

// The smallest magnitude the methods form in ordinary arithmetic: 1000 times the smallest normal
// double, three decimal orders above the underflow limit. Below it a value is zero or formed at
// the scale level of 1/tolerance.
inline double smallest_safe_magnitude() { return 1000.0 * D1MACH(1); }

// The bound of the lowest scale level: smallest_safe_magnitude() / tolerance. A value carried
// times 1/tolerance whose parts are at or below it is tested by underflow_check.
inline double level_one_bound(const double& tolerance) {
  return smallest_safe_magnitude() / tolerance;
}

// tolerance = 2.22e-16, exp_limit ~ 700.92, digits ~ 15.65, scale_limit ~ 664.87,
// large_z_radius ~ 21.78, large_order_threshold ~ 85.92 with the compiled-in constants.
precision_parameters compute_precision_parameters();

// Size tests of an entry on |z| (modulus) and its top order: false, with status 4, beyond
// min(0.5/tolerance, 0.5 I1MACH(9)) (about 1.07e9); status 3 above its square root (fewer than
// half the digits can be trusted), computation goes on.
bool within_size_limit(double modulus, double top_order, const precision_parameters& p,
                       int& status);

}  // namespace bessel
