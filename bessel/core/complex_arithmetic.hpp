// Complex arithmetic on complex pairs: modulus, product, quotient, principal square root,
// exponential, principal logarithm, and the hyperbolic sine and cosine together.
//
// Every routine reads all of its inputs before writing any output, so the same storage may be
// passed as input and output. Arguments of the logarithm and the square root lie in (-pi, pi];
// on the negative real axis both take the upper side (+pi), whatever the sign of a zero
// imaginary part.
#pragma once

#include "bessel/core/complex_pair.hpp"

namespace bessel {

// |a|, formed as max * sqrt(1 + (min/max)^2) so that no intermediate overflows or underflows.
double complex_abs(const complex_pair& a);

// c = a * b.
void complex_mul(const complex_pair& a, const complex_pair& b, complex_pair& c);

// c = a / b, scaled by 1/|b| so that no intermediate overflows. b must not be 0.
void complex_div(const complex_pair& a, const complex_pair& b, complex_pair& c);

// b = principal square root of a.
void complex_sqrt(const complex_pair& a, complex_pair& b);

// b = exp(a). No guard against overflow or underflow.
void complex_exp(const complex_pair& a, complex_pair& b);

// b = principal logarithm of a; error_flag = 1 (and b unchanged) for a = 0, else 0.
void complex_log(const complex_pair& a, complex_pair& b, int& error_flag);

// sh = sinh z, ch = cosh z.
void complex_sinh_cosh(const complex_pair& z, complex_pair& sh, complex_pair& ch);

}  // namespace bessel
