// Hankel functions H(kind)(order + k, z), k = 0..count-1, of complex argument.
#pragma once

#include "bessel/core/complex_pair.hpp"

namespace bessel {

// kind 1 or 2. scaling 2: H(1) exp(-i z), resp. H(2) exp(i z). Status codes as for bessel_k.
void bessel_h(const complex_pair& z, const double& order, const int& scaling, const int& kind,
              const int& count, const complex_sequence& values, int& underflow_count,
              int& status);

}  // namespace bessel
