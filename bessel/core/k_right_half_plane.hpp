// K(order + k, z), k = 0..count-1, for Re z >= 0 and a moderate order.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

// values[k] = K(order + k, z), times exp(z) when scaling is 2. flag: 0 all computed; m > 0 the
// first m members underflow and are zero (only for scaling 1 with Re z > scale_limit); -2 the
// estimate of the backward-recurrence length did not settle (values not written).
void k_right_half_plane(const complex_pair& z, const double& order, const int& scaling,
                        const int& count, const complex_sequence& values, int& flag,
                        const precision_parameters& p);

}  // namespace bessel
