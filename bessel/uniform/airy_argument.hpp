// The argument of the Airy functions for their Bessel representations: |z|, the size limit and
// zeta = (2/3) z^(3/2) on the side of the cut the continuation needs.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

struct airy_argument {
  double modulus;          // |z|
  bool series;             // |z| <= 1: the ascending series; root and zeta are not formed
  bool reduced_precision;  // |z| above the square root of the size limit (computed)
  complex_pair root;       // sqrt z
  complex_pair zeta;       // (2/3) z^(3/2); Re zeta <= 0 for Re z < 0, and 0 for z <= 0
};

// zeta = (2/3) z sqrt(z) as computed, without the correction on the cut; root = sqrt z.
complex_pair airy_zeta(const complex_pair& z, complex_pair& root);

// False when |z| exceeds the size limit min(0.5/tolerance, 0.5 I1MACH(9))^(2/3) (about 1.05e6):
// zeta, which grows like |z|^(3/2), would then exceed the size limit of the Bessel functions.
bool prepare_airy_argument(const complex_pair& z, const precision_parameters& precision,
                           airy_argument& argument);

}  // namespace bessel
