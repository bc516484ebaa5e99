// Joining the K term and the I term of a scaled analytic continuation member.
#pragma once

#include "bessel/core/complex_pair.hpp"

namespace bessel {

// v = -z with Re v >= 0. k_term comes in scaled by exp(v) and leaves times e^(-2v) (formed by
// logarithms), or zero when it falls below the scaled range. When the larger of the two terms is
// then at or below `bound`, both are zeroed and indicator = 1 (the member underflows, counter = 0);
// otherwise indicator = 0. counter is incremented each time the K term is formed.
void combine_continuation_terms(const complex_pair& v, complex_pair& k_term, complex_pair& i_term,
                                int& indicator, const double& bound, const double& scale_limit,
                                int& counter);

}  // namespace bessel
