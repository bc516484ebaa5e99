// I(order + k, z), k = 0..count-1, for Re z >= 0: the choice among the I methods.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

// values[k] = I(order + k, z), times exp(-Re z) when scaling is 2. underflow_count: >= 0 members
// set to zero because they underflow; -1 overflow; -2 a method's termination condition was not
// met (values then not to be used).
void bessel_i_sequence(const complex_pair& z, const double& order, const int& scaling,
                       const int& count, const complex_sequence& values, int& underflow_count,
                       const precision_parameters& p);

}  // namespace bessel
