// Backward recurrence of an I sequence, I(nu - 1, z) = (2 nu / z) I(nu, z) + I(nu + 1, z)
// (DLMF 10.29.1), stable in the direction of decreasing order.
#pragma once

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_pair.hpp"

namespace bessel {

// Fills `steps` members from member k (1-based) downwards, each from the two above it, with the
// order of member k + 1 being order + order_offset; k and order_offset are left at the next member.
inline void i_backward_recurrence(const complex_pair& two_over_z, const double& order, int& k,
                                  double& order_offset, const int& steps,
                                  const complex_sequence& values) {
  for (int step = 0; step < steps; ++step) {
    const double nu = order_offset + order;
    complex_pair product{};
    complex_mul({nu * two_over_z.re, nu * two_over_z.im}, values.get(k), product);
    const complex_pair upper = values.get(k + 1);
    values.set(k - 1, {product.re + upper.re, product.im + upper.im});
    order_offset = order_offset - 1.0;
    k = k - 1;
  }
}

}  // namespace bessel
