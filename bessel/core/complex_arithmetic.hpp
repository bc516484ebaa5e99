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
//
// Accuracy: 1e-15 (the modulus relative, with parts up to 1e+-300; the rest absolute, at values of
// order 1); the side of the cut exact (complex_arithmetic_test.cpp).
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/math_constants.hpp"

#include <cmath>

namespace bessel {
namespace complex_detail {

inline constexpr double inverse_sqrt2 = 0.7071067811865476;

// Argument of (x, y) for x != 0 and y != 0, in (-pi, pi]. For x < 0 the sign of y, not that of
// atan(y/x), says which side of the cut the point lies on: y/x underflows to +0 for a tiny
// negative y, and the argument must then be -pi, not +pi.
inline double argument_off_axes(double x, double y) {
  double argument = std::atan(y / x);
  if (x < 0.0) argument = (y > 0.0) ? argument + pi : argument - pi;
  return argument;
}

}  // namespace complex_detail

// |a|, without overflow or underflow in an intermediate. Infinite for an infinite part: with both
// parts infinite the quotient is taken as 1 (inf/inf would be NaN and slip past every size test).
inline double complex_abs(const complex_pair& a) {
  const double abs_re = std::fabs(a.re);
  const double abs_im = std::fabs(a.im);
  const double sum = abs_re + abs_im;
  if (sum == 0.0) return 0.0;
  if (abs_re > abs_im) {
    const double q = abs_im / abs_re;
    return abs_re * std::sqrt(1.0 + q * q);
  }
  const double q = (abs_re == abs_im) ? 1.0 : abs_re / abs_im;
  return abs_im * std::sqrt(1.0 + q * q);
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
  const double inverse_modulus = 1.0 / complex_abs(b);
  const double p = b.re * inverse_modulus;
  const double q = b.im * inverse_modulus;
  const double re = (a.re * p + a.im * q) * inverse_modulus;
  const double im = (a.im * p - a.re * q) * inverse_modulus;
  c.re = re;
  c.im = im;
}

// b = principal square root of a for a off both axes, given its argument in (-pi, pi] (as
// argument_off_axes forms it; a caller that has taken it for another use passes it in).
inline void complex_sqrt_of_argument(const complex_pair& a, const double& argument,
                                     complex_pair& b) {
  const double root_modulus = std::sqrt(complex_abs(a));
  const double half_argument = argument * 0.5;
  b = {root_modulus * std::cos(half_argument), root_modulus * std::sin(half_argument)};
}

// b = principal square root of a.
inline void complex_sqrt(const complex_pair& a, complex_pair& b) {
  const double x = a.re;
  const double y = a.im;
  if (x == 0.0) {
    const double root_modulus = std::sqrt(complex_abs(a));
    if (y > 0.0) {
      b = {root_modulus * complex_detail::inverse_sqrt2,
           root_modulus * complex_detail::inverse_sqrt2};
    } else if (y < 0.0) {
      b = {root_modulus * complex_detail::inverse_sqrt2,
           -root_modulus * complex_detail::inverse_sqrt2};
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
  complex_sqrt_of_argument(a, complex_detail::argument_off_axes(x, y), b);
}

// b = exp(a), without a guard against overflow or underflow.
inline void complex_exp(const complex_pair& a, complex_pair& b) {
  const double magnitude = std::exp(a.re);
  const double y = a.im;
  b = {magnitude * std::cos(y), magnitude * std::sin(y)};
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
    b = {std::log(std::fabs(y)), y > 0.0 ? half_pi : -half_pi};
    return;
  }
  if (y == 0.0) {
    if (x > 0.0) {
      b = {std::log(x), 0.0};
    } else {
      b = {std::log(std::fabs(x)), pi};
    }
    return;
  }
  const double argument = complex_detail::argument_off_axes(x, y);
  b = {std::log(complex_abs(a)), argument};
}

// b = principal logarithm of an a that the caller knows is not 0 (it says why where it calls).
inline void complex_log(const complex_pair& a, complex_pair& b) {
  int error_flag = 0;  // 0 for every a != 0
  complex_log(a, b, error_flag);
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
