// One member of K(nu, z), Re z <= 0, by the continuation (DLMF 10.34.2)
//   K(nu, z) = e^(-i pi m nu) K(nu, -z) - i pi m I(nu, -z),   m = +1 (rotation >= 0) or -1,
// for the Airy function Ai, whose order is 1/3 or 2/3. I(nu, -z) comes from the power series
// (|z| <= 2 or |z|^2/4 <= nu + 1), Miller's recurrence normalised by the Neumann series, or the
// large-|z| expansion; K(nu, -z) from the right half plane routine. For scaling 2 the I term is
// brought to the scale of e^z K by e^(i Im z), and combine_continuation_terms joins the two terms
// so that a K term far below the I term underflows cleanly instead of spoiling the sum.
//
// Accuracy: as Ai's, 1.5e-13 + 3 |zeta| eps (airy_ai_accuracy_test.cpp).
#include "bessel/uniform/airy_continuation.hpp"

#include "bessel/continuation/combine_continuation_terms.hpp"
#include "bessel/continuation/i_asymptotic_large_z.hpp"
#include "bessel/continuation/i_miller_series_normalized.hpp"
#include "bessel/continuation/i_power_series.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/continuation_formula.hpp"
#include "bessel/core/k_right_half_plane.hpp"

#include <cmath>

namespace bessel {

void airy_continuation(const complex_pair& z, const double& order, const int& scaling,
                       const int& rotation, const int& count, const complex_sequence& values,
                       int& flag, const precision_parameters& precision) {
  flag = 0;
  const double tolerance = precision.tolerance;
  const double scale_limit = precision.scale_limit;
  const complex_pair reflected{-z.re, -z.im};
  const double modulus = complex_abs(z);
  const double top_order = order + (count - 1);
  int callee_flag = 0;
  if (modulus <= 2.0 || (modulus * modulus) * 0.25 <= top_order + 1.0) {
    // Its flag is not needed: for one member of order 1/3 or 2/3 at 2/3 < |z| <= 2.6 (|zeta| of
    // Airy arguments beyond 1) I neither underflows nor is handed to another method.
    i_power_series(reflected, order, scaling, count, values, callee_flag, precision);
  } else if (modulus < precision.large_z_radius) {
    i_miller_series_normalized(reflected, order, scaling, count, values, callee_flag, precision);
    if (callee_flag < 0) {
      flag = failure_flag(callee_flag);
      return;
    }
  } else {
    i_asymptotic_large_z(reflected, order, scaling, count, values, callee_flag, precision);
    if (callee_flag < 0) {
      flag = failure_flag(callee_flag);
      return;
    }
  }
  double k_re[1] = {0.0};
  double k_im[1] = {0.0};
  const int one = 1;
  k_right_half_plane(reflected, order, scaling, one, {k_re, k_im}, callee_flag, precision);
  // An underflowed K term (flag 1) is 0 and contributes nothing: the member is the I term.
  if (callee_flag < 0) {
    flag = failure_flag(callee_flag);
    return;
  }

  const continuation_factors factors = make_continuation_factors(order, rotation, scaling, z.im);
  complex_pair k_term{k_re[0], k_im[0]};
  complex_pair i_term = values.get(0);
  if (scaling != 1) {
    int counter = 0;
    int indicator = 0;
    const double bound = level_one_bound(tolerance);
    combine_continuation_terms(reflected, k_term, i_term, indicator, bound, scale_limit, counter);
    flag = flag + indicator;
  }
  values.set(0, continued_member(factors, k_term, i_term));
}

}  // namespace bessel
