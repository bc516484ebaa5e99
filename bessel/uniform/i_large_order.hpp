// I(order + k, z), k = 0..count-1, Re z >= 0, for large orders or large |z| by the uniform
// asymptotic expansions.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

// values[k] = I(order + k, z), times exp(-Re z) for scaling 2. raise > 0 evaluates two members
// raise orders above the top and recurs down. flag: >= 0 top members zeroed by underflow; -1
// overflow. left > 0: the first `left` members are not computed (another method must supply them).
void i_large_order(const complex_pair& z, const double& order, const int& scaling,
                   const int& count, const complex_sequence& values, int& flag, const int& raise,
                   int& left, const precision_parameters& precision);

// The Debye form (|Im z| <= 1.7321 |Re z|) and the Airy form (elsewhere), without the raise.
void i_large_order_debye(const complex_pair& z, const double& order, const int& scaling,
                         const int& count, const complex_sequence& values, int& flag, int& left,
                         const precision_parameters& precision);
void i_large_order_airy(const complex_pair& z, const double& order, const int& scaling,
                        const int& count, const complex_sequence& values, int& flag, int& left,
                        const precision_parameters& precision);

}  // namespace bessel
