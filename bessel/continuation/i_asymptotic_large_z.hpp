// I(order + k, z), k = 0..count-1, by the asymptotic expansion for large |z|.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

// values[k] = I(order + k, z), times exp(-Re z) when scaling is 2. flag: 0 normal; -1 exp(z)
// overflows (nothing stored); -2 the expansion did not meet its test within its term limit.
void i_asymptotic_large_z(const complex_pair& z, const double& order, const int& scaling,
                          const int& count, const complex_sequence& values, int& flag,
                    const precision_parameters& p);

}  // namespace bessel
