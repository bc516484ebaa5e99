// Storage for the sequences the numerical tests pass to the routines (and, through
// normwise_error.hpp, the error measure they compare with).
#pragma once

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_pair.hpp"
#include "tests/support/normwise_error.hpp"

#include <vector>

namespace bessel {

// Storage for a sequence of `count` members, initialised to a marker value so that members the
// routine did not write can be told apart.
struct sequence_storage {
  explicit sequence_storage(int count, double marker = 0.0) : re(count, marker), im(count, marker) {}
  complex_sequence view() { return {re.data(), im.data()}; }
  complex_pair operator[](int k) const { return {re[k], im[k]}; }
  std::vector<double> re;
  std::vector<double> im;
};

}  // namespace bessel
