// The three-level scaled recurrences: one step of K's forward or I's backward recurrence on a pair
// of consecutive members held at a scale level, and the move up one level when a member grows
// past the level's bound.
//
// A pair at level L holds its true members times scales.computing[L]; a member is written out
// times scales.storing[L]. When the larger part of a member written out exceeds bound[L], the
// pair is brought to level L + 1 (the lower member by storing[L], then both by computing[L + 1]),
// so that neither an overflow nor an underflow can occur between the bottom and the top of a
// sequence. Levels only go up; level 2 (index 2) has no bound to pass. See scale_table.hpp.
#pragma once

#include "bessel/core/complex_operations.hpp"
#include "bessel/core/complex_pair.hpp"
#include "bessel/core/scale_table.hpp"

#include <cmath>

namespace bessel {

struct scaled_pair {
  complex_pair previous;  // the lower member, times computing[level]
  complex_pair current;   // the member just formed, times computing[level]
  int level;              // 0, 1 or 2
};

// The level a recurrence starts at when its member has modulus `modulus`.
inline int starting_level(const double& modulus, const scale_table& scales) {
  if (modulus <= scales.bound[0]) return 0;
  if (modulus >= scales.bound[1]) return 2;
  return 1;
}

// K(mu + 1) = (2 mu / z) K(mu) + K(mu - 1) (DLMF 10.29.1): current <- coefficient current +
// previous, previous <- the old current, coefficient <- coefficient + increment (= 2/z).
inline void forward_step(complex_pair& previous, complex_pair& current, complex_pair& coefficient,
                         const complex_pair& increment) {
  const complex_pair lower = current;
  const complex_pair product = complex_product(coefficient, lower);
  current = {product.re + previous.re, product.im + previous.im};
  previous = lower;
  coefficient = {coefficient.re + increment.re, coefficient.im + increment.im};
}

inline void forward_step(scaled_pair& pair, complex_pair& coefficient,
                         const complex_pair& increment) {
  forward_step(pair.previous, pair.current, coefficient, increment);
}

// I(nu - 1) = (2 nu / z) I(nu) + I(nu + 1) (DLMF 10.29.1), downwards: current <- previous +
// nu (two_over_z current), previous <- the old current.
inline void backward_step(scaled_pair& pair, const complex_pair& two_over_z, const double& nu) {
  const complex_pair upper = pair.current;
  pair.current = complex_sum(pair.previous, scaled(complex_product(two_over_z, upper), nu));
  pair.previous = upper;
}

// True when `member` (written out at `level`) is past that level's bound: larger_part(member) >
// bound, tested part by part without the fmax call (the same result, NaN parts included: fmax
// passes over a NaN part, and a NaN part fails its own comparison).
inline bool exceeds_level_bound(const complex_pair& member, const int& level,
                                const scale_table& scales) {
  if (level >= 2) return false;
  const double bound = scales.bound[level];
  return std::fabs(member.re) > bound || std::fabs(member.im) > bound;
}

// The pair one level up, restarted from `member`, the current member as written out.
inline void move_up_one_level(scaled_pair& pair, const complex_pair& member,
                              const scale_table& scales) {
  const double storing = scales.storing[pair.level];
  pair.level = pair.level + 1;
  const double computing = scales.computing[pair.level];
  pair.previous = scaled(scaled(pair.previous, storing), computing);
  pair.current = scaled(member, computing);
}

// The current member as written out; the pair moves up one level when it exceeds the bound.
inline complex_pair written_member(scaled_pair& pair, const scale_table& scales) {
  const complex_pair member = scaled(pair.current, scales.storing[pair.level]);
  if (exceeds_level_bound(member, pair.level, scales)) move_up_one_level(pair, member, scales);
  return member;
}

}  // namespace bessel
