// I(order + k, z), k = 0..count-1, by the ascending power series, for |z| small beside the orders.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

// values[k] = I(order + k, z), times exp(-Re z) when scaling is 2. flag: 0 all computed; m > 0
// the last m members underflow and are zero; -m < 0 the last m members are zero and the first
// count - m were not computed (another method must supply them).
void i_power_series(const complex_pair& z, const double& order, const int& scaling,
                    const int& count, const complex_sequence& values, int& flag,
                    const precision_parameters& p);

}  // namespace bessel
