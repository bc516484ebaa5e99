// K driver: validation, size limits, the small-|z| overflow estimate and the choice of method.
//
//   Re z >= 0, order <= large_order_threshold   k_right_half_plane (Temme / Miller + recurrence)
//   Re z <  0, order <= large_order_threshold   analytic continuation from -z through I
//   order > large_order_threshold              uniform asymptotic expansions (Debye, Airy)
//
// Sequences whose highest order exceeds 2 pass an overflow/underflow pre-test first; for a top
// order between 1 and 2 and |z| below tolerance, K grows like (|z|/2)^-order and the logarithm
// of that growth is compared with exp_limit. A NaN argument or order is an input error: nothing
// computed from it would mean anything.
#include "bessel/core/bessel_k.hpp"

#include "bessel/continuation/k_analytic_continuation.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/entry_validation.hpp"
#include "bessel/core/k_right_half_plane.hpp"
#include "bessel/core/k_sequence_pretest.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/uniform/k_large_order.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {

void bessel_k(const complex_pair& z, const double& order, const int& scaling, const int& count,
              const complex_sequence& values, int& underflow_count, int& status) {
  underflow_count = 0;
  status = status_normal;
  if (!valid_entry_request(z, order, scaling, count, false, status)) return;

  const precision_parameters p = compute_precision_parameters();
  int m = count;

  const double az = complex_abs(z);
  const double fn = order + (m - 1);
  if (!within_size_limit(az, fn, p, status)) {
    underflow_count = 0;
    return;
  }

  if (az < 1000.0 * D1MACH(1)) {
    status = status_overflow;
    underflow_count = 0;
    return;
  }

  int flag = 0;
  if (order > p.large_order_threshold) {
    // Uniform asymptotic expansions, on either half plane; no pre-test on this path.
    const int rotation = (z.re >= 0.0) ? 0 : ((z.im < 0.0) ? -1 : 1);
    k_large_order(z, order, scaling, rotation, count, values, flag, p.tolerance, p.exp_limit,
                  p.scale_limit);
  } else {
    if (!k_sequence_pretest(z, order, scaling, values, p, az, fn, m, underflow_count, status)) {
      return;
    }
    if (z.re < 0.0) {
      // Continue from -z through the upper half plane when Im z >= 0 (also -0.0), else the
      // lower.
      const int rotation = (z.im < 0.0) ? -1 : 1;
      k_analytic_continuation(z, order, scaling, rotation, m, values, flag, p.large_z_radius,
                              p.large_order_threshold, p.tolerance, p.exp_limit, p.scale_limit);
    } else {
      k_right_half_plane(z, order, scaling, m, values, flag, p.tolerance, p.exp_limit,
                         p.scale_limit);
    }
  }
  if (flag >= 0) {
    underflow_count = flag;
    return;
  }
  status = status_for_failure(flag);
  underflow_count = 0;
}

}  // namespace bessel
