// The exit of the uniform-expansion parameter routines for an argument tiny beside the order.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

#include <cmath>

namespace bessel {

// True when both parts of z are at most nu 1000 D1MACH(1). Then
// zeta1 = 2 |ln(1000 D1MACH(1))| + nu, zeta2 = nu and phi = 1: exponent terms (about 1402.97
// apart) that every caller reads as K overflowing and I underflowing, without taking the square
// root or logarithm of a vanishing quantity.
inline bool tiny_beside_order(const complex_pair& z, const double& nu, complex_pair& zeta1,
                              complex_pair& zeta2, complex_pair& phi) {
  const double smallest = smallest_safe_magnitude();
  const double limit = nu * smallest;
  if (!(std::fabs(z.re) <= limit && std::fabs(z.im) <= limit)) return false;
  zeta1 = {2.0 * std::fabs(std::log(smallest)) + nu, 0.0};
  zeta2 = {nu, 0.0};
  phi = {1.0, 0.0};
  return true;
}

}  // namespace bessel
