// The common course of the large-order K paths, for either uniform expansion.
//
// Method: the expansion is evaluated directly only where it must be:
//   1. the lowest members, until two consecutive members are representable (leading members
//      that underflow are zero and counted; on the left half plane they are zero too, and the
//      member is its continuation's I term, which the I term's own range test decides);
//   2. the highest member, as a range test of the whole sequence;
//   3. the members in between by the forward recurrence K(nu+1) = (2 nu / zt) K(nu) + K(nu-1)
//      (DLMF 10.29.1), carried at one of three scale levels;
//   4. for Re z < 0, the I terms of the continuation (k_large_order_continuation.hpp).
// Region: orders above large_order_threshold, any z (zt, z moved to the right half plane).
// Hazards: the direct members are formed as factor exp(E) with E tested against the exponent
// range first (uniform_member.hpp); the recurrence is stable upwards for K and needs only the
// level changes near the ends of the range.
//
// The expansion (k_large_order_debye.cpp, k_large_order_airy.cpp) supplies the parameters of a
// member, its exponent, the logarithm of its amplitude and the complex factor in front of the
// exponential; the two parameter slots keep the stopping pair's parameters for reuse by the I
// terms, a third set those of the highest member.
//
// Accuracy: c (top order + |z| + |ln s|) eps, s the member's size, c = 4 (12 near +-i order)
// (k_large_order_accuracy_test.cpp).
#pragma once

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/core/scale_table.hpp"
#include "bessel/core/three_level_recurrence.hpp"
#include "bessel/uniform/k_large_order_continuation.hpp"
#include "bessel/uniform/k_large_order_state.hpp"
#include "bessel/uniform/uniform_member.hpp"

#include <cmath>

namespace bessel {
namespace large_order {

// Step 1. Returns false when the sequence overflows (flag -1).
template <class Expansion>
bool lowest_members(Expansion& ex, const inputs& in, const scale_table& scales,
                    sequence_state<typename Expansion::params>& state,
                    const complex_sequence& values, int& flag) {
  const int count = in.count;
  const double tolerance = in.precision.tolerance;
  int pair_member = 1;
  int member = 1;
  for (; member <= count; ++member) {
    state.slot_index = 1 - state.slot_index;
    auto& slot = state.slot[state.slot_index];
    const double nu = in.order + (member - 1);
    ex.k_parameters(slot, nu);
    const complex_pair exponent = ex.exponent(slot, nu, true);
    complex_pair value{};
    double log_size = 0.0;
    const auto refine = [&](double e) { return e + ex.log_amplitude(slot); };
    bool in_range =
        member_in_range(exponent, in.precision, pair_member == 1, refine, state.level, log_size);
    if (in_range) {
      in_range = scaled_member(ex.k_factor(slot), exponent, scales, state.level, tolerance, value);
    }
    ex.next_k_member();
    if (in_range) {
      value = ex.finish(value);
      state.pair_values[pair_member - 1] = value;
      values.set(member - 1, scaled(value, scales.storing[state.level]));
      if (pair_member == 2) break;
      pair_member = 2;
      continue;
    }
    if (log_size > 0.0) {
      flag = -1;
      return false;
    }
    values.set(member - 1, {0.0, 0.0});
    flag = flag + 1;
    pair_member = 1;
    if (member > 1 && !is_zero(values.get(member - 2))) {
      values.set(member - 2, {0.0, 0.0});
      flag = flag + 1;
    }
  }
  state.stopping = member > count ? count : member;
  return true;
}

// Step 2: the highest member's exponent, with ln|phi| added beyond scale_limit. Returns false
// when it is beyond the range; log_size > 0 then means overflow.
template <class Expansion>
bool top_member_in_range(const Expansion& ex, const inputs& in,
                         sequence_state<typename Expansion::params>& state, double& log_size) {
  const double nu = in.order + (in.count - 1);
  ex.top_parameters(state.top, nu, in.rotation == 0 ? 1 : 0);
  const complex_pair exponent = ex.exponent(state.top, nu, true);
  log_size = exponent.re;
  if (std::fabs(log_size) > in.precision.exp_limit) return false;
  if (std::fabs(log_size) < in.precision.scale_limit) return true;
  log_size = log_size + std::log(complex_abs(ex.phi(state.top)));
  return std::fabs(log_size) < in.precision.exp_limit;
}

// Step 3: members stopping + 1 .. count by the forward recurrence from the stopping pair.
template <class Params>
void forward_recurrence(const inputs& in, const scale_table& scales,
                        const sequence_state<Params>& state, const complex_sequence& values) {
  complex_pair coefficient = scaled(state.two_over_zt, in.order + (state.stopping - 1));
  scaled_pair pair{state.pair_values[0], state.pair_values[1], state.level};
  for (int member = state.stopping + 1; member <= in.count; ++member) {
    forward_step(pair, coefficient, state.two_over_zt);
    values.set(member - 1, written_member(pair, scales));
  }
}

template <class Expansion>
void k_large_order_sequence(Expansion& ex, const inputs& in, const complex_sequence& values,
                            int& flag) {
  flag = 0;
  const scale_table scales = make_scale_table(in.precision.tolerance);
  sequence_state<typename Expansion::params> state{};
  if (!lowest_members(ex, in, scales, state, values, flag)) return;

  const double inverse_modulus = 1.0 / complex_abs(in.zt);
  state.two_over_zt = {2.0 * in.zt.re * inverse_modulus * inverse_modulus,
                       -2.0 * in.zt.im * inverse_modulus * inverse_modulus};
  bool recur = state.stopping + 1 <= in.count;
  if (recur) {
    double log_size = 0.0;
    if (!top_member_in_range(ex, in, state, log_size)) {
      if (log_size > 0.0) {
        flag = -1;
        return;
      }
      for (int k = 0; k < in.count; ++k) values.set(k, {0.0, 0.0});
      flag = in.count;
      if (!in.left_half_plane) return;
      recur = false;  // the members are their I terms alone
    }
  }
  if (recur) forward_recurrence(in, scales, state, values);
  if (in.rotation == 0) return;
  continuation_i_terms(ex, in, scales, state, values, flag);
}

}  // namespace large_order
}  // namespace bessel
