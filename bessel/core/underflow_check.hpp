// Test of a value in scaled form (true value times 1/tolerance) before it is scaled back.
#pragma once

#include "bessel/core/complex_pair.hpp"

namespace bessel {

// indicator = 1 when the smaller part of y lies at or below `bound` and is still significant
// beside the larger part (max < min / tolerance): scaling back would destroy digits the phase
// depends on. Otherwise indicator = 0.
void underflow_check(const complex_pair& y, int& indicator, const double& bound,
                     const double& tolerance);

}  // namespace bessel
