// The phase e^(i theta nu) of an order nu, exact in the integer part of the order.
//
// theta nu rounded as one product would give an integer order a spurious phase error of relative
// size ~ nu eps (and an exactly real or imaginary value a non-zero other part). Instead the order
// is split as n + f with n its integer part (integer_part: single-precision rounding first), only
// theta f goes through cos and sin, and theta n is applied exactly: (-1)^n for theta = +-pi, i^n
// for theta = pi/2, by swapping and negating parts.
//
// Accuracy: integer orders get exactly +-1, +-i (k_analytic_continuation_test.cpp,
// entries_test.cpp).
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/math_constants.hpp"

#include <cmath>

namespace bessel {

struct order_parts {
  int whole;        // n, the integer part of the order
  double fraction;  // f = order - n
};

inline order_parts split_order(const double& order) {
  const int whole = integer_part(order);
  return {whole, order - whole};
}

// e^(i angle f) (-1)^(n + extra_orders): the phase of the order n + f + extra_orders for
// angle = +-pi (extra_orders shifts the order by whole units, as for a later member).
inline complex_pair half_turn_phase(const order_parts& order, const double& angle,
                                    const int& extra_orders = 0) {
  const double theta = order.fraction * angle;
  complex_pair phase{std::cos(theta), std::sin(theta)};
  if ((order.whole + extra_orders) % 2 != 0) phase = {-phase.re, -phase.im};
  return phase;
}

// v i^k for k >= 0, exactly.
inline complex_pair times_i_power(const complex_pair& v, const int& k) {
  switch (k % 4) {
    case 1: return {-v.im, v.re};
    case 2: return {-v.re, -v.im};
    case 3: return {v.im, -v.re};
    default: return v;
  }
}

// e^(i pi f / 2) i^n: the phase e^(i pi nu / 2) of the order n + f.
inline complex_pair quarter_turn_phase(const order_parts& order) {
  const double theta = order.fraction * half_pi;
  return times_i_power({std::cos(theta), std::sin(theta)}, order.whole);
}

}  // namespace bessel
