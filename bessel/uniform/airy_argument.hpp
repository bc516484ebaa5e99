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

// False when |z| exceeds the size limit min(0.5/tolerance, 0.5 I1MACH(9))^(2/3) (about 1.05e6;
// |zeta| is then up to 2/3 of the size limit of the Bessel functions), or with `to_bessel_limit`
// (the Airy factors of the large-order expansions, whose argument grows like (3/2 |z|)^(2/3))
// (3/2 size limit)^(2/3) (about 1.37e6: |zeta| up to the size limit itself). Either way the K of
// order 1/3 and 2/3 at zeta is within the range its routines take.
bool prepare_airy_argument(const complex_pair& z, const precision_parameters& precision,
                           airy_argument& argument, const bool& to_bessel_limit = false);

}  // namespace bessel
