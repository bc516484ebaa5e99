// The argument of the Airy functions: |z|, the region (series for |z| <= 1), the size limit, and
// zeta = (2/3) z sqrt(z) (DLMF 9.6), the variable of Ai and Bi in terms of K and I.
//
// Cut: for Re z < 0 the computed zeta may carry a real part of the wrong sign from the rounding
// of z sqrt(z) near the anti-Stokes lines; it is forced to be <= 0, so that the continuation of K
// or I from -zeta is taken. On the negative real axis zeta is purely imaginary in exact
// arithmetic; its real part is set to 0 exactly, so that the upper side of the cut is seen.
#include "bessel/uniform/airy_argument.hpp"

#include "bessel/core/complex_arithmetic.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr double two_thirds = 0.6666666666666666;

}  // namespace

complex_pair airy_zeta(const complex_pair& z, complex_pair& root) {
  complex_sqrt(z, root);
  complex_pair z_root{};
  complex_mul(z, root, z_root);
  return {two_thirds * z_root.re, two_thirds * z_root.im};
}

bool prepare_airy_argument(const complex_pair& z, const precision_parameters& precision,
                           airy_argument& argument, const bool& to_bessel_limit) {
  argument.modulus = complex_abs(z);
  argument.series = argument.modulus <= 1.0;
  argument.reduced_precision = false;
  if (argument.series) return true;

  const double airy_limit = std::pow(size_limit(precision.tolerance), two_thirds);
  const double limit =
      to_bessel_limit ? std::pow(1.5 * size_limit(precision.tolerance), two_thirds) : airy_limit;
  if (argument.modulus > limit) return false;
  argument.reduced_precision = argument.modulus > std::sqrt(airy_limit);

  argument.zeta = airy_zeta(z, argument.root);
  if (z.re < 0.0) argument.zeta.re = -std::fabs(argument.zeta.re);
  if (z.im == 0.0 && z.re <= 0.0) argument.zeta.re = 0.0;
  return true;
}

}  // namespace bessel
