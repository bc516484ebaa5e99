// The two ascending power series of the Airy functions in z^3 (DLMF 9.4.1, 9.4.3).
#pragma once

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_pair.hpp"

#include <algorithm>

namespace bessel {

// For the functions (fd = 0) the series f(z) = 1 + z^3/(2 3) + z^6/(2 3 5 6) + ... and
// g(z)/z = 1 + z^3/(3 4) + z^6/(3 4 6 7) + ...; for the derivatives (fd = 1) those with the
// divisors 3 5, 6 8, ... and 1 3, 4 6, .... s1 and s2 start at 1; at most 25 terms are added,
// until the bound term |z|^(3k) / (product of divisors) is below tol times the next divisor.
// |z| = az <= 1; the sums are left at 1 when |z|^2 < tol / |z|.
inline void airy_power_series(const complex_pair& z, double az, double fd, double tol,
                              complex_pair& s1, complex_pair& s2) {
  s1 = {1.0, 0.0};
  s2 = {1.0, 0.0};
  const double aa = az * az;
  if (aa < tol / az) return;
  complex_pair trm1{1.0, 0.0};
  complex_pair trm2{1.0, 0.0};
  double atrm = 1.0;
  complex_pair z3{};
  complex_mul({z.re * z.re - z.im * z.im, 2.0 * z.re * z.im}, z, z3);
  const double az3 = az * aa;
  double ak = 2.0 + fd;
  double bk = 3.0 - fd - fd;
  const double ck = 4.0 - fd;
  const double dk = 3.0 + fd + fd;
  double d1 = ak * dk;
  double d2 = bk * ck;
  double ad = std::min(d1, d2);
  ak = 24.0 + 9.0 * fd;
  bk = 30.0 - 9.0 * fd;
  for (int k = 1; k <= 25; ++k) {
    complex_mul(trm1, z3, trm1);
    trm1 = {trm1.re / d1, trm1.im / d1};
    s1 = {s1.re + trm1.re, s1.im + trm1.im};
    complex_mul(trm2, z3, trm2);
    trm2 = {trm2.re / d2, trm2.im / d2};
    s2 = {s2.re + trm2.re, s2.im + trm2.im};
    atrm = atrm * az3 / ad;
    d1 = d1 + ak;
    d2 = d2 + bk;
    ad = std::min(d1, d2);
    if (atrm < tol * ad) break;
    ak = ak + 18.0;
    bk = bk + 18.0;
  }
}

}  // namespace bessel
