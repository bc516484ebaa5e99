// Value-returning forms of the complex operations the recurrences and series write most often:
// product, sum, difference, scaling by a real factor, negation, conjugation, the larger part.
//
// Each is the plain textbook expression, in the order written, so that replacing a hand-written
// expression by its call keeps every bit (no contraction: the build uses -ffp-contract=off).
#pragma once

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_pair.hpp"

#include <cmath>

namespace bessel {

// a * b, as complex_mul forms it.
inline complex_pair complex_product(const complex_pair& a, const complex_pair& b) {
  complex_pair c{};
  complex_mul(a, b, c);
  return c;
}

inline complex_pair complex_sum(const complex_pair& a, const complex_pair& b) {
  return {a.re + b.re, a.im + b.im};
}

inline complex_pair complex_difference(const complex_pair& a, const complex_pair& b) {
  return {a.re - b.re, a.im - b.im};
}

// factor * a for a real factor.
inline complex_pair scaled(const complex_pair& a, double factor) {
  return {a.re * factor, a.im * factor};
}

inline complex_pair negated(const complex_pair& a) { return {-a.re, -a.im}; }

inline complex_pair conjugate(const complex_pair& a) { return {a.re, -a.im}; }

inline bool is_zero(const complex_pair& a) { return a.re == 0.0 && a.im == 0.0; }

// max(|Re a|, |Im a|): the magnitude the scale levels compare with their bounds.
inline double larger_part(const complex_pair& a) {
  return std::fmax(std::fabs(a.re), std::fabs(a.im));
}

}  // namespace bessel
