// Underflow decision for K members carried without their factor exp(-zs).
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

// In: values[0] (and values[1] if count >= 2) in carried form (true value = carried * exp(-zs)).
// Out: flag leading members are zero; values[flag] and values[flag + 1] (where they exist) hold
// level-1 values (true value / tolerance); later members are not written.
void k_scaled_recurrence(const complex_pair& zs, const double& order, const int& count,
                         const complex_sequence& values, int& flag, const complex_pair& w,
                         const precision_parameters& p);

}  // namespace bessel
