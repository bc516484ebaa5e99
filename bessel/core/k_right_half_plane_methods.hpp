// The methods behind k_right_half_plane: the problem they share, the start pair they hand on, and
// the three steps (Temme's series, Miller's backward recurrence, the forward recurrence).
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/core/scale_table.hpp"
#include "bessel/core/three_level_recurrence.hpp"

namespace bessel {

// K(order + k, z), k = 0..count-1, for Re z >= 0, with what every method derives from it.
struct k_problem {
  complex_pair z;
  double order;
  int scaling;
  int count;
  complex_sequence values;
  const precision_parameters& precision;
  const scale_table& scales;
  double modulus;           // |z|
  complex_pair two_over_z;  // 2/z
  int whole;                // n, the integer part of order + 1/2
  double nu;                // order - n, -1/2 < nu <= 1/2
  double nu_squared;        // nu^2, or 0 when |nu| <= tolerance
};

// K(nu, z) and K(nu + 1, z) at pair.level, as the start methods leave them.
struct k_start_pair {
  scaled_pair pair;
  bool guarded;        // carried without exp(-z) (unscaled, Re z > scale_limit)
  bool second_formed;  // false when only K(nu, z) was needed (order nu, one member)
};

// Temme's series for |z| <= 2, |nu| < 1/2. Returns false when the one member asked for (order
// nu, count 1) has been stored and nothing is left to do.
bool k_temme_start(const k_problem& problem, k_start_pair& start);

// The closed form for |nu| = 1/2, else Miller's backward recurrence for |z| > 2. Returns false
// when the estimate of the number of backward steps does not settle.
bool k_miller_start(const k_problem& problem, k_start_pair& start);

// From the start pair to the requested members at their scale levels, storing them; flag > 0
// counts leading members that underflow (guarded mode only).
void k_forward_to_members(const k_problem& problem, k_start_pair& start, int& flag);

}  // namespace bessel
