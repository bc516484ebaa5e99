// Precision parameters from the machine constants.
//
// exp_limit = 2.303 (k r - 3) with k the smaller of the two exponent limits and r = log10 2: the
// natural logarithm of the decimal exponent range with three decimal orders of margin. 2.303 is
// used as written, not ln 10. scale_limit takes off the digit count (uncapped), so that values
// within one significand width of the range ends are computed in scaled form.
#include "bessel/core/precision_parameters.hpp"

#include "bessel/core/status_codes.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>
#include <algorithm>
#include <cstdlib>

namespace bessel {

precision_parameters compute_precision_parameters() {
  precision_parameters p{};
  p.tolerance = relative_tolerance();
  const int exponent_limit = std::min(std::abs(I1MACH(15)), std::abs(I1MACH(16)));
  const double log10_two = D1MACH(5);
  p.exp_limit = 2.303 * (exponent_limit * log10_two - 3.0);
  const double significand_digits = log10_two * (I1MACH(14) - 1);
  p.digits = std::fmin(significand_digits, 18.0);
  p.scale_limit = p.exp_limit + std::fmax(-2.303 * significand_digits, -41.45);
  p.large_z_radius = 1.2 * p.digits + 3.0;
  p.large_order_threshold = 10.0 + 6.0 * (p.digits - 3.0);
  return p;
}

bool within_size_limit(double modulus, double top_order, const precision_parameters& p,
                       int& status) {
  const double size_limit = std::fmin(0.5 / p.tolerance, 0.5 * I1MACH(9));
  if (modulus > size_limit || top_order > size_limit) {
    status = status_too_large;
    return false;
  }
  const double root_limit = std::sqrt(size_limit);
  if (modulus > root_limit) status = status_reduced_precision;
  if (top_order > root_limit) status = status_reduced_precision;
  return true;
}

}  // namespace bessel
