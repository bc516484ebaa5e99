// I(order + k, z) and J(order + k, z), k = 0..count-1, of complex argument.
#pragma once

#include "bessel/core/complex_pair.hpp"

namespace bessel {

// scaling 2: exp(-|Re z|) I. Status codes as for bessel_k; z = 0 is accepted. Real (imaginary
// part +0.0) on the real axis for x >= 0, and for x < 0 when the order is an integer.
void bessel_i(const complex_pair& z, const double& order, const int& scaling, const int& count,
              const complex_sequence& values, int& underflow_count, int& status);

// scaling 2: exp(-|Im z|) J. Real (imaginary part +0.0) on the real axis for x >= 0, and for
// x < 0 when the order is an integer.
void bessel_j(const complex_pair& z, const double& order, const int& scaling, const int& count,
              const complex_sequence& values, int& underflow_count, int& status);

}  // namespace bessel
