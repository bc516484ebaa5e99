// Y(order + k, z), k = 0..count-1, of complex argument.
#pragma once

#include "bessel/core/complex_pair.hpp"

namespace bessel {

// scaling 2: exp(-|Im z|) Y. work: caller storage of count members, left holding the K values of
// the rotated argument. Status codes as for bessel_k.
void bessel_y(const complex_pair& z, const double& order, const int& scaling, const int& count,
              const complex_sequence& values, int& underflow_count,
              const complex_sequence& work, int& status);

}  // namespace bessel
