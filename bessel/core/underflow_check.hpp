// Test of a value in scaled form (true value times 1/tolerance) before it is scaled back.
#pragma once

#include "bessel/core/complex_pair.hpp"

namespace bessel {

// indicator = 1 when both parts of y lie at or below `bound` and the smaller is still
// significant beside the larger (max < min / tolerance): the value is at the underflow limit and
// scaling back would destroy digits its phase depends on. Otherwise indicator = 0.
void underflow_check(const complex_pair& y, int& indicator, const double& bound,
                     const double& tolerance);

}  // namespace bessel
