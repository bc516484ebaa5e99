// K(nu, z) of one member for Re z <= 0 by continuation from -z: the K that Ai needs left of the
// anti-Stokes lines.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

// values[0] = K(order, z) for Re z <= 0 (times exp(z) for scaling 2), continued from -z with
// rotation +1 (>= 0) or -1. flag: >= 0 members zeroed by underflow; -1 overflow; -2 no
// convergence.
void airy_continuation(const complex_pair& z, const double& order, const int& scaling,
                       const int& rotation, const int& count, const complex_sequence& values,
                       int& flag, const precision_parameters& precision);

}  // namespace bessel
