// Step 4 of the large-order K sequence for Re z < 0: the I terms of the continuation
//   K(nu, z) = e^(-i pi m nu) K(nu, zt) - i pi m I(nu, zt)   (DLMF 10.34.2, zt = -z),
// joined to the K members already in `values`.
//
// Method: the I terms are formed from the top order down, directly from the expansion until two
// consecutive I terms are non-zero, then by the backward recurrence
// I(nu-1) = I(nu+1) + (2 nu / zt) I(nu), which is stable in that direction, at three scale
// levels. The direct terms reuse the parameters of the stopping pair and of the highest member
// where they are stored. Hazard: for scaling 2 a K term far below its I term is brought to the
// I term's scale by combine_continuation_terms before the two are added, so that it underflows
// cleanly instead of leaving a denormal in the sum (unless the K terms were formed at that scale,
// e^(-zt) K, already). For a large order both terms of an ordinary member can lie far down the
// exponent range (e^(-zt) I(nu, zt) is e^(-697) for nu = 1249, zt = 1024.7): a member is dropped
// as underflowed only when both of its terms lie below e^(-exp_limit), the library's underflow
// threshold, not merely below the bound of the lowest scale level (about e^(-665)); and a term
// below that threshold is still formed, down to tolerance times it, where the other term lifts
// the member into the range and the small one counts beside it. Where |zt| < nu the I terms
// grow downwards:
// a recurred member beyond the largest double ends the sequence as an overflow.
//
// Accuracy: on Re z < 0 too, c (top order + |z| + |ln s|) eps (k_large_order_accuracy_test.cpp).
#pragma once

#include "bessel/continuation/combine_continuation_terms.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/continuation_formula.hpp"
#include "bessel/core/math_constants.hpp"
#include "bessel/core/order_phase.hpp"
#include "bessel/core/scale_table.hpp"
#include "bessel/core/three_level_recurrence.hpp"
#include "bessel/uniform/k_large_order_state.hpp"
#include "bessel/uniform/uniform_member.hpp"

#include <cmath>

namespace bessel {
namespace large_order {

// Joins the I terms to the members from the top down; `next` is the 1-based member to join.
struct continuation_join {
  const inputs& in;
  const complex_sequence& values;
  complex_pair k_factor;  // e^(-i pi m nu) of member `next`
  int next;
  // e^(-exp_limit): a member whose two terms are both below it has underflowed.
  double underflow_limit = std::exp(-in.precision.exp_limit);
  // -ln of the smallest K term formed: exp_limit - ln(tolerance).
  double lowest_k_term = in.precision.exp_limit - std::log(in.precision.tolerance);
  int counter = 0;

  // Member `next` = k_factor K term + i_part, the K term first brought to the result's scale
  // for scaling 2; then the member below (k_large_order_continuation.cpp).
  void join(const complex_pair& i_part, int& flag);
};

// True when, for scaling 2, an I term of size e^log_i below the exponent range (or failing the
// underflow test at the lowest level) still counts in its member (k_large_order_continuation.cpp).
bool i_term_significant(const inputs& in, const complex_pair& k_term, double log_i);

// factor exp(E) times 1/tolerance for E below the exponent range (k_large_order_continuation.cpp).
complex_pair term_below_range(const complex_pair& factor, const complex_pair& exponent,
                              double tolerance);

template <class Expansion>
void continuation_i_terms(Expansion& ex, const inputs& in, const scale_table& scales,
                          sequence_state<typename Expansion::params>& state,
                          const complex_sequence& values, int& flag) {
  using params = typename Expansion::params;
  const int count = in.count;
  flag = 0;
  const double signed_pi = (in.rotation >= 0) ? -pi : pi;
  const order_parts order = split_order(in.order);
  continuation_join joiner{in, values,
                           half_turn_phase(order, signed_pi, count - 1), count};
  ex.start_continuation(signed_pi, order.whole, order.fraction, count);
  const int stopping = state.stopping;
  int pair_member = 1;
  int i_level = 1;
  int done = count;
  for (int k = 1; k <= count; ++k) {
    const int member = joiner.next;
    const double nu = in.order + (member - 1);
    params* parameters = &state.top;
    if (count <= 2 || member == stopping || member == stopping - 1) {
      parameters = &state.slot[state.slot_index];
      state.slot_index = 1 - state.slot_index;
      ex.i_parameters(*parameters, nu, true);
    } else if (member == count && stopping < count) {
      ex.i_parameters(state.top, nu, true);
    } else {
      ex.i_parameters(state.top, nu, false);
    }
    const complex_pair exponent = ex.exponent(*parameters, nu, false);
    complex_pair i_term{0.0, 0.0};
    double log_size = 0.0;
    // ln of the amplitude in front of the exponential, for the range tests (formed once: the
    // test below the range needs it as well).
    const double log_amplitude = ex.log_amplitude(*parameters);
    const auto refine = [&](double e) { return e + log_amplitude; };
    const bool in_range =
        member_in_range(exponent, in.precision, pair_member == 1, refine, i_level, log_size);
    if (!in_range && log_size > 0.0) {
      flag = -1;
      return;
    }
    // Below the range, the term is still formed where it counts beside the member's K term.
    const bool below_range = !in_range && (pair_member == 1 || i_level == 0) &&
                             i_term_significant(in, values.get(member - 1), refine(exponent.re));
    if (in_range || below_range) {
      const complex_pair factor = ex.i_factor(*parameters);
      if (below_range) {
        i_level = 0;
        i_term = term_below_range(factor, exponent, in.precision.tolerance);
      } else if (!scaled_member(factor, exponent, scales, i_level, in.precision.tolerance,
                                i_term) &&
                 !i_term_significant(in, values.get(member - 1), log_size)) {
        i_term = {0.0, 0.0};
      }
    }
    i_term = ex.finish(i_term);
    state.pair_values[pair_member - 1] = i_term;
    joiner.join(scaled(i_term, scales.storing[i_level]), flag);
    ex.next_i_member();
    if (is_zero(i_term)) {
      pair_member = 1;
    } else if (pair_member == 2) {
      done = k;
      break;
    } else {
      pair_member = 2;
    }
  }

  // The rest by the backward recurrence of I.
  const int remaining = count - done;
  if (remaining == 0) return;
  scaled_pair pair{state.pair_values[0], state.pair_values[1], i_level};
  double whole_order = order.whole + remaining;
  for (int m = 0; m < remaining; ++m) {
    backward_step(pair, state.two_over_zt, whole_order + order.fraction);
    whole_order = whole_order - 1.0;
    joiner.join(written_member(pair, scales), flag);
    // Where |zt| < nu the I terms grow as the order descends, and the top member's range test
    // says nothing about the lower ones: a member beyond the largest double (or NaN from an
    // infinite term) is an overflow, not a value.
    if (!(larger_part(values.get(joiner.next)) <= scales.bound[2])) {
      flag = -1;
      return;
    }
  }
}

}  // namespace large_order
}  // namespace bessel
