// K(order + k, z), k = 0..count-1, of complex argument: the package's entry for K.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/status_codes.hpp"

namespace bessel {

// values[k] = K(order + k, z), times exp(z) when scaling is 2. underflow_count members were set
// to zero because they underflow. values is written only for status 0 and 3.
void bessel_k(const complex_pair& z, const double& order, const int& scaling, const int& count,
              const complex_sequence& values, int& underflow_count, int& status);

}  // namespace bessel
