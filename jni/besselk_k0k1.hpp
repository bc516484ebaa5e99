// K0(z) and K1(z) in one call of the K driver.
#pragma once

#include "bessel/core/complex_pair.hpp"

namespace bessel {

// k0 = K0(z), k1 = K1(z), unscaled; status is the K driver's. k0 and k1 carry values only for
// status 0 and 3; for every other status all four parts are NaN.
void besselk_k0k1(const complex_pair& z, complex_pair& k0, complex_pair& k1, int& status);

}  // namespace bessel
