// The methods behind k_real_axis: the real problem they share, the real start pair, and the
// steps in real arithmetic (Temme's series of order 0, Miller's backward recurrence and the closed
// form, the forward recurrence), each the real part of its complex counterpart operation for
// operation.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/core/scale_table.hpp"

namespace bessel {

// K(order + k, x), k = 0..count-1, for x > 0, with what every method derives from it.
struct k_real_problem {
  double x;
  double order;
  int scaling;
  int count;
  complex_sequence values;
  const precision_parameters& precision;
  const scale_table& scales;
  double two_over_x;  // Re 2/z, formed as the complex path forms it
  int whole;          // n, the integer part of order + 1/2
  double nu;          // order - n
  double nu_squared;  // nu^2, or 0 when |nu| <= tolerance
};

// K(nu, x) and K(nu + 1, x), times computing[level], as the start methods leave them.
struct k_real_pair {
  double previous;
  double current;
  int level;
};

// The outcome of a start method.
enum class k_real_start { pair_formed, member_stored, no_convergence, not_real };

// Temme's series for order nu = +0 and x <= 2.
k_real_start k_real_temme_start(const k_real_problem& problem, k_real_pair& start,
                                bool& second_formed);

// The closed form for |nu| = 1/2, else Miller's backward recurrence, for x > 2 (or |nu| = 1/2),
// not in guarded mode. not_real when a quantity whose imaginary zero the complex path would carry
// with another sign turns up (a member of the backward recurrence that is not positive, or
// 1/4 - nu^2 < 0).
k_real_start k_real_miller_start(const k_real_problem& problem, k_real_pair& start,
                                 bool& second_formed);

// From the start pair to the requested members at their scale levels, storing them with
// imaginary parts +0. False when the top member overflowed, where the complex recurrence's
// imaginary parts would be NaN.
bool k_real_forward_to_members(const k_real_problem& problem, k_real_pair& start,
                               const bool& second_formed);

}  // namespace bessel
