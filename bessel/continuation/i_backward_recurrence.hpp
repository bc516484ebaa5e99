// Backward recurrence of an I sequence, I(nu - 1, z) = (2 nu / z) I(nu, z) + I(nu + 1, z)
// (DLMF 10.29.1), stable in the direction of decreasing order.
#pragma once

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_pair.hpp"

namespace bessel {

// g = 2/z. Fills `steps` members from member k (1-based) downwards, each from the two above it,
// with the order of member k + 1 being `order` + ord; k and ord are left at the next member.
inline void i_backward_recurrence(const complex_pair& g, const double& order, int& k, double& ord,
                                  const int& steps, const complex_sequence& values) {
  for (int step = 0; step < steps; ++step) {
    complex_pair product{};
    complex_mul({(ord + order) * g.re, (ord + order) * g.im}, values.get(k), product);
    const complex_pair above = values.get(k + 1);
    values.set(k - 1, {product.re + above.re, product.im + above.im});
    ord = ord - 1.0;
    k = k - 1;
  }
}

}  // namespace bessel
