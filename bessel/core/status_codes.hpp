// The status codes every entry routine reports (K, I, J, Y, the Hankel functions, Airy Ai, Bi).
#pragma once

#include "bessel/core/complex_pair.hpp"

#include <limits>

namespace bessel {

enum status_code : int {
  status_normal = 0,           // computed; members that underflow are zero and counted
  status_input_error = 1,      // not computed
  status_overflow = 2,         // z too close to 0, order too large for |z|, or overflow
  status_reduced_precision = 3,  // |z| or the top order above sqrt of the size limit; computed
  status_too_large = 4,        // |z| or the top order above the size limit; not computed
  status_no_convergence = 5,   // a termination condition was not met; not computed
};

// True for the two statuses that come with values (0 and 3); after any other status the entries
// leave their outputs unset or partly set, and callers must not read them as numbers.
inline constexpr bool status_has_values(int status) {
  return status == status_normal || status == status_reduced_precision;
}

// The rule for the outputs of a failed call, for the interfaces over the entries (the C
// interface, the K0/K1 entry of libbesselk): after a status without values, members
// 0..count-1 become NaN, so that a value that was not computed never looks like one. Returns
// whether it marked them.
inline bool mark_not_computed(int status, int count, const complex_sequence& values) {
  if (status_has_values(status)) return false;
  const double not_computed = std::numeric_limits<double>::quiet_NaN();
  for (int k = 0; k < count; ++k) values.set(k, {not_computed, not_computed});
  return true;
}

}  // namespace bessel
