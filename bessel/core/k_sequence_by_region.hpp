// The K sequence of an entry by the method of its region: the part of the K driver that the
// Hankel entry shares, at its rotated argument.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

// The size tests of a K request on |z| (modulus) and its top order: false, with the status set
// (4 too large, 2 for |z| below 1000 D1MACH(1), where K overflows), when nothing is to be
// computed; status 3 above the square root of the size limit.
bool k_argument_in_range(const double& modulus, const double& top_order,
                         const precision_parameters& p, int& status);

// values[k] = K(order + k, w), times exp(w) for scaling 2: by the uniform expansions for an
// order above large_order_threshold, else after the pre-test by the right half plane methods
// (rotation 0) or the continuation from -w (rotation +1 or -1). count: the members asked for;
// on return those computed (the pre-test zeroes the others). False when the entry is done:
// status and underflow_count are then final; true with underflow_count set otherwise.
bool k_sequence_by_region(const complex_pair& w, const double& order, const int& scaling,
                          const int& rotation, int& count, const complex_sequence& values,
                          const precision_parameters& p, int& underflow_count, int& status);

}  // namespace bessel
