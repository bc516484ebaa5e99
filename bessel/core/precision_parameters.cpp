// The size tests of the entries on |z| and the top order.
//
// The limit min(0.5/tolerance, 0.5 I1MACH(9)) keeps the integer parts of orders and arguments
// within the range of int; above its square root fewer than half the digits can be trusted.
#include "bessel/core/precision_parameters.hpp"

#include "bessel/core/status_codes.hpp"

#include <cmath>

namespace bessel {

bool within_size_limit(double modulus, double top_order, const precision_parameters& p,
                       int& status) {
  // Folded at compile time for the machine tolerance, the one every entry passes.
  const double limit =
      (p.tolerance == machine_precision.tolerance) ? size_limit(machine_precision.tolerance)
                                                   : size_limit(p.tolerance);
  if (modulus > limit || top_order > limit) {
    status = status_too_large;
    return false;
  }
  const double root_limit = std::sqrt(limit);
  if (modulus > root_limit) status = status_reduced_precision;
  if (top_order > root_limit) status = status_reduced_precision;
  return true;
}

}  // namespace bessel
