// I(order + k, z), k = 0..count-1, for moderate |z| by Miller's backward recurrence normalised
// with the Neumann series of e^z.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

// values[k] = I(order + k, z), times exp(-Re z) when scaling is 2. flag: 0 normal; -2 an
// estimate of the starting index did not settle within 80 steps (nothing written).
void i_miller_series_normalized(const complex_pair& z, const double& order, const int& scaling,
                                const int& count, const complex_sequence& values, int& flag,
                    const precision_parameters& p);

}  // namespace bessel
