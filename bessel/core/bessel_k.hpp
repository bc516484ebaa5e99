// K(order + k, z), k = 0..count-1, of complex argument: the package's entry for K.
#pragma once

#include "bessel/core/complex_pair.hpp"

namespace bessel {

// Status codes of the entry routines.
enum status_code : int {
  status_normal = 0,           // computed; members that underflow are zero and counted
  status_input_error = 1,      // not computed
  status_overflow = 2,         // z too close to 0, order too large for |z|, or overflow
  status_reduced_precision = 3,  // |z| or the top order above sqrt of the size limit; computed
  status_too_large = 4,        // |z| or the top order above the size limit; not computed
  status_no_convergence = 5,   // a termination condition was not met; not computed
};

// values[k] = K(order + k, z), times exp(z) when scaling is 2. underflow_count members were set
// to zero because they underflow. values is written only for status 0 and 3.
void bessel_k(const complex_pair& z, const double& order, const int& scaling, const int& count,
              const complex_sequence& values, int& underflow_count, int& status);

}  // namespace bessel
