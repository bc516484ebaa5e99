// The input tests shared by the entry routines.
#pragma once

#include "bessel/core/complex_pair.hpp"

#include <cmath>

namespace bessel {

// True for a valid request. Otherwise status = 1 (input error): a negative order, a scaling other
// than 1 or 2, a count below 1, z = 0 where the function has a singularity there, or a NaN
// argument or order (which would carry into integer parts and report a meaningless result).
inline bool valid_entry_request(const complex_pair& z, const double& order, const int& scaling,
                                const int& count, bool zero_allowed, int& status) {
  bool valid = true;
  if (!zero_allowed && z.re == 0.0 && z.im == 0.0) valid = false;
  if (order < 0.0) valid = false;
  if (scaling != 1 && scaling != 2) valid = false;
  if (count < 1) valid = false;
  if (std::isnan(z.re) || std::isnan(z.im) || std::isnan(order)) valid = false;
  if (!valid) status = 1;
  return valid;
}

// The input tests of the Airy entries: status 1 for a derivative selector other than 0 or 1, a
// scaling other than 1 or 2, or a NaN argument.
inline bool valid_airy_request(const complex_pair& z, const int& derivative, const int& scaling,
                               int& status) {
  const bool valid = (derivative == 0 || derivative == 1) && (scaling == 1 || scaling == 2) &&
                     !std::isnan(z.re) && !std::isnan(z.im);
  if (!valid) status = 1;
  return valid;
}

}  // namespace bessel
