// Overflow and underflow tests of a K sequence of moderate order, shared by the K and Hankel
// entries.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

// Returns false when the entry is done: status 2, or every member underflowed (zeros counted; on
// the left half plane that means the continuation's I terms are beyond the range, status 2).
// count is reduced by the members that underflow.
bool k_sequence_pretest(const complex_pair& z, const double& order, const int& scaling,
                        const complex_sequence& values, const precision_parameters& p,
                        int& count, int& underflow_count, int& status);

}  // namespace bessel
