// The product of a computed member with a rotation factor, safe near the underflow limit.
#pragma once

#include "bessel/core/complex_pair.hpp"

#include <cmath>

namespace bessel {

// (p + i q)(u + i v). When both parts of the member are at most `bound` (about 1e-289), the member
// is raised by 1/tolerance first and the product lowered by tolerance after, so that the small
// parts of the product keep their digits instead of underflowing.
inline complex_pair guarded_rotation(const complex_pair& member, const complex_pair& factor,
                                     const double& tolerance, const double& bound) {
  double p = member.re;
  double q = member.im;
  double restore = 1.0;
  if (std::fmax(std::fabs(p), std::fabs(q)) <= bound) {
    const double raise = 1.0 / tolerance;
    p = p * raise;
    q = q * raise;
    restore = tolerance;
  }
  return {(p * factor.re - q * factor.im) * restore, (p * factor.im + q * factor.re) * restore};
}

// The same product where it is real by the mathematics (a real function on the real axis): the
// member's phase and the factor's cancel exactly, so only the real part (p u - q v) carries the
// value; the imaginary part would be the rounding of two phases and is +0.0 by definition.
inline complex_pair guarded_rotation_real(const complex_pair& member, const complex_pair& factor,
                                          const double& tolerance, const double& bound) {
  return {guarded_rotation(member, factor, tolerance, bound).re, 0.0};
}

}  // namespace bessel
