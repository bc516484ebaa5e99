// K(order + k, z), k = 0..count-1, for Re z < 0 by analytic continuation from -z.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

// values[k] = K(order + k, z), times exp(z) when scaling is 2. rotation: +1 (any value >= 0)
// continues through the upper half plane, -1 through the lower. flag: >= 0 members zeroed because
// both terms underflow (scaling 2 only); -1 overflow or a failed K routine; -2 no convergence.
void k_analytic_continuation(const complex_pair& z, const double& order, const int& scaling,
                             const int& rotation, const int& count,
                             const complex_sequence& values, int& flag,
                             const precision_parameters& p);

}  // namespace bessel
