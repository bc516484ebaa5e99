// Overflow and underflow prediction for an I or K sequence from the leading exponential factor of
// the uniform expansions.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

// function_kind 1: I sequence, 2: K sequence. flag: 0 compute everything; -1 overflow predicted
// (nothing written); count: every member underflows (all set to zero); 0 < m < count (I only):
// the m highest members underflow and are zero, the others must still be computed.
void overflow_underflow_pretest(const complex_pair& z, const double& order, const int& scaling,
                                const int& function_kind, const int& count,
                                const complex_sequence& values, int& flag,
                                const precision_parameters& precision);

}  // namespace bessel
