// The three scale levels of the forward recurrences near the ends of the exponent range.
//
// Level 1 carries values times 1/tolerance (members near underflow), level 2 as they are,
// level 3 times tolerance (members near overflow). A value at level L is stored internally as its
// true value times computing[L], and multiplied by storing[L] when written out. bound[L] is the
// largest true magnitude (larger absolute part) that level L holds; a recurrence moves up one
// level when a member exceeds it and never moves down. Levels are indexed 0, 1, 2 here.
#pragma once

#include "bessel/core/precision_parameters.hpp"
#include "machine/machine_constants.hpp"

namespace bessel {

struct scale_table {
  double computing[3];
  double storing[3];
  double bound[3];
};

constexpr scale_table compute_scale_table(const double& tolerance) {
  const double lowest_bound = level_one_bound(tolerance);
  return scale_table{{1.0 / tolerance, 1.0, tolerance},
                     {tolerance, 1.0, 1.0 / tolerance},
                     {lowest_bound, 1.0 / lowest_bound, D1MACH(2)}};
}

// The table of the machine tolerance, computed at compile time.
inline constexpr scale_table machine_scale_table = compute_scale_table(machine_precision.tolerance);

// The table for `tolerance`: the compile-time one for the machine tolerance (the one every entry
// passes), else computed.
inline scale_table make_scale_table(const double& tolerance) {
  if (tolerance == machine_precision.tolerance) return machine_scale_table;
  return compute_scale_table(tolerance);
}

// The same without a copy: the compile-time table, or `storage` filled for another tolerance.
inline const scale_table& scale_table_for(const double& tolerance, scale_table& storage) {
  if (tolerance == machine_precision.tolerance) return machine_scale_table;
  storage = compute_scale_table(tolerance);
  return storage;
}

}  // namespace bessel
