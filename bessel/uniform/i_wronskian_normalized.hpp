// I(order + k, z), k = 0..count-1, for Re z >= 0 from backward ratios normalised by the
// Wronskian of I and K.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

// ratios[k] = I(order + k + 1, z) / I(order + k, z), k = 0..count-1, by a backward recurrence
// started far enough above the top order.
void i_ratios_backward(const complex_pair& z, const double& order, const int& count,
                       const complex_sequence& ratios, const double& tolerance);

// values[k] = I(order + k, z), times exp(-Re z) when scaling is 2. kpair receives K(order, z),
// K(order + 1, z) (scaled as k_right_half_plane does). flag: 0 normal; -1 the K pair underflows
// (the I values would overflow); -2 the K routine did not converge.
void i_wronskian_normalized(const complex_pair& z, const double& order, const int& scaling,
                            const int& count, const complex_sequence& values, int& flag,
                            const complex_sequence& kpair,
                            const precision_parameters& precision);

}  // namespace bessel
