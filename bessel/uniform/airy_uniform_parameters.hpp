// Pieces of the uniform expansion of large order in terms of Airy functions, valid across the
// turning point.
#pragma once

#include "bessel/core/complex_pair.hpp"

namespace bessel {

// The pieces of the expansion at one order. The callers form
//   c1 phi (a_sum Ai(airy_argument) + c2 b_sum Ai'(airy_argument)),
// with zeta1 - zeta2 = (2/3) nu zeta^(3/2) for their exponent tests.
struct airy_uniform_pieces {
  complex_pair phi;
  complex_pair airy_argument;
  complex_pair zeta1;
  complex_pair zeta2;
  complex_pair a_sum;
  complex_pair b_sum;
};

// zn in the closed fourth quadrant. parameters_only 1 skips the sums (a_sum, b_sum not
// written); an argument tiny beside the order writes zeta1, zeta2, phi and airy_argument only.
void airy_uniform_parameters(const complex_pair& zn, const double& nu, const int& parameters_only,
                             const double& tolerance, airy_uniform_pieces& pieces);

}  // namespace bessel
