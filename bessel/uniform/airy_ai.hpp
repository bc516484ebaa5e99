// The Airy function Ai(z) and its derivative for complex z, and the single-member continuation of
// K to the left half plane that it uses.
#pragma once

#include "bessel/core/complex_pair.hpp"

namespace bessel {

// airy_value = Ai(z) (derivative 0) or Ai'(z) (derivative 1), times exp((2/3) z^(3/2)) when
// scaling is 2. underflow_count 1 when the result underflowed to 0. status as for the Bessel
// entries: 0 normal, 1 input error, 2 overflow, 3 |z| large (reduced precision, computed),
// 4 |z| too large (not computed), 5 no convergence. Real (imaginary part +0.0) on the real axis,
// except the scaled value for x < 0, where exp(zeta) is complex.
void airy_ai(const complex_pair& z, const int& derivative, const int& scaling,
             complex_pair& airy_value, int& underflow_count, int& status);

// values[0] = K(order, z) for Re z <= 0 (times exp(z) for scaling 2), continued from -z with
// rotation +1 (>= 0) or -1. flag: >= 0 members zeroed by underflow; -1 overflow; -2 no
// convergence.
void airy_continuation(const complex_pair& z, const double& order, const int& scaling,
                       const int& rotation, const int& count, const complex_sequence& values,
                       int& flag, const double& large_z_radius, const double& tolerance,
                       const double& exp_limit, const double& scale_limit);

}  // namespace bessel
