// Y(order + k, z), k = 0..count-1, of complex argument.
#pragma once

#include "bessel/core/complex_pair.hpp"

namespace bessel {

// scaling 2: exp(-|Im z|) Y. work: caller storage of count members, left holding the K values of
// the rotated argument w = |Im z| - i Re z (scaled by exp(w) for scaling 2, unless that overflowed:
// then unscaled). On the positive real axis the values are real (imaginary part +0.0). Status
// codes as for bessel_k.
void bessel_y(const complex_pair& z, const double& order, const int& scaling, const int& count,
              const complex_sequence& values, int& underflow_count,
              const complex_sequence& work, int& status);

}  // namespace bessel
