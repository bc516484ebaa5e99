// The Airy function Ai(z) and its derivative for complex z: the entry, and the computation
// behind it that the uniform expansions of large order call as a method.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/uniform/airy_argument.hpp"

namespace bessel {

// airy_value = Ai(z) (derivative 0) or Ai'(z) (derivative 1), times exp((2/3) z^(3/2)) when
// scaling is 2. underflow_count 1 when the result underflowed to 0. status as for the Bessel
// entries: 0 normal, 1 input error, 2 overflow, 3 |z| large (reduced precision, computed),
// 4 |z| too large (not computed), 5 no convergence. Real (imaginary part +0.0) on the real axis,
// except the scaled value for x < 0, where exp(zeta) is complex.
void airy_ai(const complex_pair& z, const int& derivative, const int& scaling,
             complex_pair& airy_value, int& underflow_count, int& status);

// The same value for a valid request whose argument has passed prepare_airy_argument. flag: 0
// computed, 1 underflowed to 0 (computed), -1 overflow, -2 no convergence; airy_value is written
// only for flag >= 0.
void airy_ai_value(const complex_pair& z, const airy_argument& argument, const int& derivative,
                   const int& scaling, const precision_parameters& precision,
                   complex_pair& airy_value, int& flag);

// The scaled Ai(x) and Ai'(x) that the uniform expansions of large order multiply by their sums:
// 0 when both were computed, else the flag of the first that was not (-3 for an argument beyond
// the size limit, |z| above about 7.16e8 in those expansions). A value not computed is left as
// it was.
int scaled_airy_pair(const complex_pair& x, const precision_parameters& precision,
                     complex_pair& ai, complex_pair& ai_prime);

}  // namespace bessel
