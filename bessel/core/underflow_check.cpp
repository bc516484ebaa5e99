// Underflow test of a scaled complex value.
//
// Near the bottom of the exponent range values are formed times 1/tolerance and multiplied back
// by tolerance when stored. A value whose parts are both at or below the bound lies at the
// underflow limit, and would lose digits of its phase to gradual underflow on the way back; that
// only matters when the smaller part is significant beside the larger one, i.e. when
// max(|re|, |im|) < min(|re|, |im|) / tolerance. A value whose larger part is above the bound
// passes: scaled back, its smaller part loses at most the spacing of the subnormals, far below
// tolerance times the value (normwise, the value keeps its digits). A value with a negligible (or
// exactly zero) smaller part passes however small that part is.
//
// Accuracy: exact, a comparison without rounding (underflow_check_test.cpp).
#include "bessel/core/underflow_check.hpp"

#include <cmath>

namespace bessel {

void underflow_check(const complex_pair& y, int& indicator, const double& bound,
                     const double& tolerance) {
  indicator = 0;
  const double abs_re = std::fabs(y.re);
  const double abs_im = std::fabs(y.im);
  const double smaller = std::fmin(abs_re, abs_im);
  if (smaller > bound) return;
  const double larger = std::fmax(abs_re, abs_im);
  if (larger > bound) return;
  if (larger < smaller / tolerance) indicator = 1;
}

}  // namespace bessel
