// The completion flags of the computing routines, and the entry status each failure becomes.
//
// A flag >= 0 counts members set to zero because they underflow; a negative flag is a failure
// and the values are not to be used. Overflow and non-convergence are the common failures; an
// argument beyond a callee's own size limit (the Airy function inside the uniform expansions
// of large order, whose argument grows like |z|^(2/3)) is the third: nothing was computed, and
// the entry reports it as it reports its own arguments beyond the size limit.
#pragma once

#include "bessel/core/status_codes.hpp"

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
  if (flag == flag_overflow) return status_overflow;
  if (flag == flag_too_large) return status_too_large;
  return status_no_convergence;
}

// An entry's result from its method's flag: a flag >= 0 is the underflow count (the status is
// left as it is, 0 or 3); a failure sets its status and an underflow count of 0.
inline void report_completion(int flag, int& underflow_count, int& status) {
  if (flag >= 0) {
    underflow_count = flag;
    return;
  }
  status = status_for_failure(flag);
  underflow_count = 0;
}

}  // namespace bessel
