// K(order + k, x), k = 0..count-1, on the positive real axis in real arithmetic.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

// For z = (x, +-0), x > 0: the values and flag of k_right_half_plane, bit for bit, computed with
// real numbers; true when done. False, with nothing written, where the real path does not apply
// (see k_real_axis.cpp); the complex methods then take the request.
bool k_real_axis(const complex_pair& z, const double& order, const int& scaling, const int& count,
                 const complex_sequence& values, int& flag, const precision_parameters& p);

}  // namespace bessel
