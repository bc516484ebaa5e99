// The completion flags of the computing routines, and the entry status each failure becomes.
//
// A flag >= 0 counts members set to zero because they underflow; a negative flag is a failure
// and the values are not to be used. Overflow and non-convergence are the common failures; an
// argument beyond a callee's own size limit (the Airy function inside the uniform expansions
// of large order, whose argument grows like |z|^(2/3)) is the third: nothing was computed, and
// the entry reports it as it reports its own arguments beyond the size limit.
#pragma once

namespace bessel {

constexpr int flag_overflow = -1;
constexpr int flag_no_convergence = -2;
constexpr int flag_too_large = -3;

// A caller's flag for a callee's negative flag: non-convergence and too large pass on unchanged,
// anything else is overflow.
inline int failure_flag(int callee_flag) {
  return (callee_flag == flag_no_convergence || callee_flag == flag_too_large) ? callee_flag
                                                                               : flag_overflow;
}

// The entry status of a negative flag: 2 for overflow, 4 for an argument too large, 5 otherwise.
inline int status_for_failure(int flag) {
  if (flag == flag_overflow) return 2;
  if (flag == flag_too_large) return 4;
  return 5;
}

// The flag for the status of an entry routine called as a method (the Airy function Ai): 0 for a
// computed value (statuses 0 and 3; an underflowed value is a computed 0), else the failure.
inline int flag_for_status(int status) {
  if (status == 0 || status == 3) return 0;
  if (status == 2) return flag_overflow;
  if (status == 4) return flag_too_large;
  return flag_no_convergence;
}

}  // namespace bessel
