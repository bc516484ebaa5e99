// K driver: validation, the precision parameters, the size limits, the direction of the
// continuation, and the choice of method (k_sequence_by_region.cpp):
//
//   Re z >= 0, order <= large_order_threshold   k_right_half_plane (Temme / Miller + recurrence)
//   Re z <  0, order <= large_order_threshold   analytic continuation from -z through I
//   order > large_order_threshold              uniform asymptotic expansions (Debye, Airy)
//
// A NaN argument or order is an input error: nothing computed from it would mean anything.
//
// Accuracy: 1e-13 normwise (2e-13 for top orders above 50) for orders to 85.92 and
// 1e-300 <= |z| <= 3e4, on Re z < 0 against the larger continuation term (k_accuracy_test.cpp).
#include "bessel/core/bessel_k.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/entry_validation.hpp"
#include "bessel/core/k_sequence_by_region.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {

void bessel_k(const complex_pair& z, const double& order, const int& scaling, const int& count,
              const complex_sequence& values, int& underflow_count, int& status) {
  underflow_count = 0;
  status = status_normal;
  if (!valid_entry_request(z, order, scaling, count, false, status)) return;

  const precision_parameters p = compute_precision_parameters();
  if (!k_argument_in_range(complex_abs(z), order + (count - 1), p, status)) return;
  // Continue from -z through the upper half plane when Im z >= 0 (also -0.0), else the lower.
  const int rotation = (z.re >= 0.0) ? 0 : ((z.im < 0.0) ? -1 : 1);
  int computed = count;
  k_sequence_by_region(z, order, scaling, rotation, computed, values, p, underflow_count, status);
}

}  // namespace bessel
