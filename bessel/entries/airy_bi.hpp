// The Airy function Bi(z) and its derivative for complex z.
#pragma once

#include "bessel/core/complex_pair.hpp"

namespace bessel {

// result = Bi(z) (derivative 0) or Bi'(z) (1), times exp(-|Re zeta|), zeta = (2/3) z^(3/2), when
// scaling is 2. status: 0 normal, 1 input error, 2 overflow, 3 |z| large (computed), 4 |z| too
// large (not computed), 5 no convergence. Real (imaginary part +0.0) on the real axis.
void airy_bi(const complex_pair& z, const int& derivative, const int& scaling,
             complex_pair& result, int& status);

}  // namespace bessel
