// The status codes every entry routine reports (K, I, J, Y, the Hankel functions, Airy Ai, Bi).
#pragma once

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

}  // namespace bessel
