// The mathematical constants of the numerical code, each the double nearest to its value.
//
// Literals that the methods use as written (1.7321 for the sector of the Airy-type expansion,
// 2.303 in the exponent limit) are not these constants and are not replaced by them.
#pragma once

namespace bessel {

inline constexpr double pi = 3.141592653589793;
inline constexpr double half_pi = 1.5707963267948966;      // pi / 2
inline constexpr double sqrt_half_pi = 1.2533141373155003;  // sqrt(pi / 2)

}  // namespace bessel
