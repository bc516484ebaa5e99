// The analytic continuation of K to the left half plane (DLMF 10.34.2):
//   K(nu, z) = e^(-i pi m nu) K(nu, -z) - i pi m I(nu, -z),
// with m = +1 through the upper half plane (rotation >= 0, which includes Im z = -0.0) and
// m = -1 through the lower. For the scaled functions the I term carries exp(-|Re(-z)|) and is
// brought to the scale of e^z K by e^(i Im z). e^(-i pi m nu) is the exact order phase (its
// sign alternates per unit of order, so integer orders get exactly +-1).
#pragma once

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/complex_pair.hpp"
#include "bessel/core/math_constants.hpp"
#include "bessel/core/order_phase.hpp"

#include <cmath>

namespace bessel {

struct continuation_factors {
  complex_pair k_factor;  // e^(-i pi m nu) of the member in hand
  complex_pair i_factor;  // -i pi m, times e^(i Im z) for scaling 2
};

// The factors of the member of order `order`.
inline continuation_factors make_continuation_factors(const double& order, const int& rotation,
                                                      const int& scaling, const double& z_im) {
  const double signed_pi = (rotation >= 0) ? -pi : pi;
  complex_pair i_factor{0.0, signed_pi};
  if (scaling == 2) complex_mul(i_factor, {std::cos(z_im), std::sin(z_im)}, i_factor);
  return {half_turn_phase(split_order(order), signed_pi), i_factor};
}

// The factors one order up: e^(-i pi m) = -1.
inline void next_order(continuation_factors& factors) {
  factors.k_factor = negated(factors.k_factor);
}

// k_factor k_term + i_factor i_term, summed in the order written.
inline complex_pair continued_member(const continuation_factors& factors,
                                     const complex_pair& k_term, const complex_pair& i_term) {
  const complex_pair& kf = factors.k_factor;
  const complex_pair& jf = factors.i_factor;
  const double re = (kf.re * k_term.re - kf.im * k_term.im + jf.re * i_term.re) - jf.im * i_term.im;
  const double im = (kf.re * k_term.im + kf.im * k_term.re + jf.re * i_term.im) + jf.im * i_term.re;
  return {re, im};
}

// k_factor k_term + i_part, for an I term that already carries its factor.
inline complex_pair continued_member(const complex_pair& k_factor, const complex_pair& k_term,
                                     const complex_pair& i_part) {
  return complex_sum(complex_product(k_factor, k_term), i_part);
}

}  // namespace bessel
