// Complex arithmetic on complex pairs: modulus, product, quotient, principal square root,
// exponential, principal logarithm, and the hyperbolic sine and cosine together.
//
// Every routine reads all of its inputs before writing any output, so the same storage may be
// passed as input and output. The modulus is computed as max(|x|,|y|) sqrt(1 + q^2),
// q = min/max, so it neither overflows for parts near the top of the range nor underflows to 0
// for parts near the bottom; the quotient multiplies by 1/|b| twice instead of dividing by |b|^2
// for the same reason. The argument used by the square root and the logarithm is atan(y/x) moved
// into (-pi, pi] by hand, with fixed results on both axes; +0.0 and -0.0 compare alike, so the
// negative real axis always maps to the upper side of the cut (+pi).
//
// The routines are defined here, inline, because every recurrence of the package calls them in
// its inner loop; the results are the same as those of out-of-line calls (no contraction).
#pragma once

#include "bessel/core/complex_pair.hpp"

#include <cmath>

namespace bessel {
namespace complex_detail {

inline constexpr double pi = 3.141592653589793;
inline constexpr double half_pi = 1.5707963267948966;
inline constexpr double inverse_sqrt2 = 0.7071067811865476;

// Argument of (x, y) for x != 0 and y != 0, in (-pi, pi]. For x < 0 the sign of y, not that of
// atan(y/x), says which side of the cut the point lies on: y/x underflows to +0 for a tiny
// negative y, and the argument must then be -pi, not +pi.
inline double argument_off_axes(double x, double y) {
  double t = std::atan(y / x);
  if (x < 0.0) t = (y > 0.0) ? t + pi : t - pi;
  return t;
}

}  // namespace complex_detail

// |a|, without overflow or underflow in an intermediate. Infinite for an infinite part: with both
// parts infinite the quotient is taken as 1 (inf/inf would be NaN and slip past every size test).
inline double complex_abs(const complex_pair& a) {
  const double u = std::fabs(a.re);
  const double v = std::fabs(a.im);
  const double s = u + v;
  if (s == 0.0) return 0.0;
  if (u > v) {
    const double q = v / u;
    return u * std::sqrt(1.0 + q * q);
  }
  const double q = (u == v) ? 1.0 : u / v;
  return v * std::sqrt(1.0 + q * q);
}

// c = a * b.
inline void complex_mul(const complex_pair& a, const complex_pair& b, complex_pair& c) {
  const double re = a.re * b.re - a.im * b.im;
  const double im = a.re * b.im + a.im * b.re;
  c.re = re;
  c.im = im;
}

// c = a / b, scaled by 1/|b|; b must not be 0 (no test).
inline void complex_div(const complex_pair& a, const complex_pair& b, complex_pair& c) {
  const double m = 1.0 / complex_abs(b);
  const double p = b.re * m;
  const double q = b.im * m;
  const double re = (a.re * p + a.im * q) * m;
  const double im = (a.im * p - a.re * q) * m;
  c.re = re;
  c.im = im;
}

// b = principal square root of a.
inline void complex_sqrt(const complex_pair& a, complex_pair& b) {
  const double x = a.re;
  const double y = a.im;
  const double r = std::sqrt(complex_abs(a));
  if (x == 0.0) {
    if (y > 0.0) {
      b = {r * complex_detail::inverse_sqrt2, r * complex_detail::inverse_sqrt2};
    } else if (y < 0.0) {
      b = {r * complex_detail::inverse_sqrt2, -r * complex_detail::inverse_sqrt2};
    } else {
      b = {0.0, 0.0};
    }
    return;
  }
  if (y == 0.0) {
    if (x > 0.0) {
      b = {std::sqrt(x), 0.0};
    } else {
      b = {0.0, std::sqrt(std::fabs(x))};
    }
    return;
  }
  const double t = complex_detail::argument_off_axes(x, y) * 0.5;
  b = {r * std::cos(t), r * std::sin(t)};
}

// b = exp(a), without a guard against overflow or underflow.
inline void complex_exp(const complex_pair& a, complex_pair& b) {
  const double m = std::exp(a.re);
  const double y = a.im;
  b = {m * std::cos(y), m * std::sin(y)};
}

// b = principal logarithm of a; error_flag = 1 (and b unchanged) for a = 0, else 0.
inline void complex_log(const complex_pair& a, complex_pair& b, int& error_flag) {
  const double x = a.re;
  const double y = a.im;
  error_flag = 0;
  if (x == 0.0) {
    if (y == 0.0) {
      error_flag = 1;
      return;
    }
    b = {std::log(std::fabs(y)), y > 0.0 ? complex_detail::half_pi : -complex_detail::half_pi};
    return;
  }
  if (y == 0.0) {
    if (x > 0.0) {
      b = {std::log(x), 0.0};
    } else {
      b = {std::log(std::fabs(x)), complex_detail::pi};
    }
    return;
  }
  const double t = complex_detail::argument_off_axes(x, y);
  b = {std::log(complex_abs(a)), t};
}

// sh = sinh z, ch = cosh z.
inline void complex_sinh_cosh(const complex_pair& z, complex_pair& sh, complex_pair& ch) {
  const double sinh_x = std::sinh(z.re);
  const double cosh_x = std::cosh(z.re);
  const double sin_y = std::sin(z.im);
  const double cos_y = std::cos(z.im);
  sh = {sinh_x * cos_y, cosh_x * sin_y};
  ch = {cosh_x * cos_y, sinh_x * sin_y};
}

}  // namespace bessel
