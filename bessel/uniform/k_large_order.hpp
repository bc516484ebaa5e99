// K(order + k, z), k = 0..count-1, for orders above the large-order threshold, by the uniform
// asymptotic expansions: Debye's away from the turning points z = +-i nu, the Airy-type one
// across them (|Im z| > 1.7321 |Re z|).
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

// values[k] = K(order + k, z), times exp(z) for scaling 2. rotation 0: Re z >= 0; +1 or -1: the
// continuation to Re z < 0 in that direction. flag: >= 0 members zeroed by underflow; -1 overflow.
// shifted (scaling 2 only): the K terms of zt (z moved to Re >= 0) carry e^(-zt), not e^(zt): for
// Re z < 0 the members are still e^z K(nu, z); for Re z >= 0 they are e^(-z) K(nu, z).
void k_large_order(const complex_pair& z, const double& order, const int& scaling,
                   const int& rotation, const int& count, const complex_sequence& values,
                   int& flag, const precision_parameters& precision, const bool& shifted = false);

// The Debye path (|Im z| <= 1.7321 |Re z|) and the Airy path (elsewhere), same arguments.
void k_large_order_debye(const complex_pair& z, const double& order, const int& scaling,
                         const int& rotation, const int& count, const complex_sequence& values,
                         int& flag, const precision_parameters& precision, const bool& shifted);
void k_large_order_airy(const complex_pair& z, const double& order, const int& scaling,
                        const int& rotation, const int& count, const complex_sequence& values,
                        int& flag, const precision_parameters& precision, const bool& shifted);

}  // namespace bessel
