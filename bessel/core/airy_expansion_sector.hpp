// Where the uniform expansions of large order switch from Debye's form to the Airy type.
//
// Debye's expansion (DLMF 10.41) fails near the turning points z = +-i nu; there the Airy-type
// expansion (DLMF 10.20) takes over. The sector |Im z| > 1.7321 |Re z| (an angle of about 60
// degrees from the real axis) is the Airy type's; 1.7321 is used as written, not sqrt(3).
#pragma once

#include "bessel/core/complex_pair.hpp"

#include <cmath>

namespace bessel {

inline constexpr double airy_sector_slope = 1.7321;

inline bool in_airy_sector(const complex_pair& z) {
  return std::fabs(z.im) > airy_sector_slope * std::fabs(z.re);
}

}  // namespace bessel
