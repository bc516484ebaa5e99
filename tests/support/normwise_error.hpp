// The error measure of the numerical tests: |computed - exact| / scale, |.| the complex modulus,
// with scale |exact| (the relative error) or a size the test states (an envelope, the size of
// terms that cancel near a zero of the function, where the relative error is unbounded).
#pragma once

#include "bessel/core/complex_pair.hpp"

#include <cmath>
#include <limits>

namespace bessel {

// |computed - exact| / scale; NaN (a NaN computed, or 0 / 0) counts as infinite.
inline double normwise_error(const complex_pair& computed, const complex_pair& exact,
                             double scale) {
  const double e = std::hypot(computed.re - exact.re, computed.im - exact.im) / scale;
  return std::isnan(e) ? std::numeric_limits<double>::infinity() : e;
}

// |computed - exact| / |exact|.
inline double relative_error(const complex_pair& computed, const complex_pair& exact) {
  return normwise_error(computed, exact, std::hypot(exact.re, exact.im));
}

}  // namespace bessel
