// K(nu, z) for Re z < 0 by the continuation formula (DLMF 10.34.2)
//   K(nu, z) = e^(-i pi m nu) K(nu, v) - i pi m I(nu, v),  v = -z,  z = v e^(i pi m),
// with m = +1 above the negative real axis (also for Im z = -0.0) and m = -1 below it
// (continuation_formula.hpp).
//
// I(nu, v) for all members comes from the I driver; K(nu, v) from the right-half-plane routine
// for the first two members and by the forward recurrence K(mu+1) = (2 mu / v) K(mu) + K(mu-1)
// for the rest, carried at one of three scale levels. For scaling 2 the K term carries exp(v) and
// must be multiplied by e^(-2v): that is done by logarithms in combine_continuation_terms, which
// also drops members whose two terms both underflow. Once three K terms in a row have been formed
// that way, the recurrence restarts from the combined terms and needs no further combination.
//
// Hazard: the level test looks at the K term as combined (the value that enters the member),
// while the recurrence restarts from the uncombined K member until the restart above.
//
// Accuracy: 1e-13 (2e-13 above order 50, + eps |ln s| scaled) against the larger term, up to
// |z| = 3e4 (k_continuation_accuracy_test.cpp).
#include "bessel/continuation/k_analytic_continuation.hpp"

#include "bessel/continuation/bessel_i_sequence.hpp"
#include "bessel/continuation/combine_continuation_terms.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/continuation_formula.hpp"
#include "bessel/core/k_right_half_plane.hpp"
#include "bessel/core/scale_table.hpp"
#include "bessel/core/three_level_recurrence.hpp"

namespace bessel {

void k_analytic_continuation(const complex_pair& z, const double& order, const int& scaling,
                             const int& rotation, const int& count,
                             const complex_sequence& values, int& flag,
                             const precision_parameters& p) {
  flag = 0;
  const complex_pair v{-z.re, -z.im};

  int i_flag = 0;
  bessel_i_sequence(v, order, scaling, count, values, i_flag, p);
  if (i_flag < 0) {
    flag = failure_flag(i_flag);
    return;
  }

  double k_re[2] = {0.0, 0.0};
  double k_im[2] = {0.0, 0.0};
  const int k_count = count < 2 ? count : 2;
  int k_flag = 0;
  k_right_half_plane(v, order, scaling, k_count, {k_re, k_im}, k_flag, p);
  // A positive flag counts K members of v that underflow and are 0: they contribute nothing and
  // the member is its I term (|K(nu, v) I(nu, v)| is about 1/(2 |v|), so beside that I term an
  // underflowed K term is far below the rounding of the sum).
  if (k_flag < 0) {
    flag = failure_flag(k_flag);
    return;
  }
  const complex_pair k_first{k_re[0], k_im[0]};
  const complex_pair k_second{k_re[1], k_im[1]};

  continuation_factors factors = make_continuation_factors(order, rotation, scaling, z.im);
  const double low_bound = level_one_bound(p.tolerance);
  int formed = 0;  // K terms in a row combined by logarithms; < 0 once the recurrence carries them
  int indicator = 0;

  complex_pair k_term = k_first;
  complex_pair i_term = values.get(0);
  if (scaling == 2) {
    combine_continuation_terms(v, k_term, i_term, indicator, low_bound, p.scale_limit, formed);
    flag = flag + indicator;
  }
  values.set(0, continued_member(factors, k_term, i_term));
  if (count == 1) return;

  next_order(factors);
  k_term = k_second;
  i_term = values.get(1);
  if (scaling == 2) {
    combine_continuation_terms(v, k_term, i_term, indicator, low_bound, p.scale_limit, formed);
    flag = flag + indicator;
  }
  complex_pair combined_last = k_term;
  complex_pair combined_before{0.0, 0.0};
  values.set(1, continued_member(factors, k_term, i_term));
  if (count == 2) return;

  next_order(factors);
  const double inverse = 1.0 / complex_abs(v);
  const complex_pair two_over_v{(2.0 * v.re * inverse) * inverse, (-2.0 * v.im * inverse) * inverse};
  complex_pair coefficient = scaled(two_over_v, order + 1.0);

  scale_table storage;
  const scale_table& scales = scale_table_for(p.tolerance, storage);
  scaled_pair pair{};
  pair.level = starting_level(complex_abs(k_second), scales);
  pair.previous = scaled(k_first, scales.computing[pair.level]);
  pair.current = scaled(k_second, scales.computing[pair.level]);

  for (int i = 3; i <= count; ++i) {
    forward_step(pair, coefficient, two_over_v);
    k_term = scaled(pair.current, scales.storing[pair.level]);
    complex_pair k_member = k_term;
    i_term = values.get(i - 1);
    if (scaling == 2 && formed >= 0) {
      combine_continuation_terms(v, k_term, i_term, indicator, low_bound, p.scale_limit, formed);
      flag = flag + indicator;
      combined_before = combined_last;
      combined_last = k_term;
      if (formed == 3) {
        // Three K terms in a row carry e^(-2v) now: recur on them from here on.
        formed = -4;
        pair.previous = scaled(combined_before, scales.computing[pair.level]);
        pair.current = scaled(combined_last, scales.computing[pair.level]);
        k_member = combined_last;
      }
    }
    values.set(i - 1, continued_member(factors, k_term, i_term));
    next_order(factors);
    if (exceeds_level_bound(k_term, pair.level, scales)) move_up_one_level(pair, k_member, scales);
  }
}

}  // namespace bessel
