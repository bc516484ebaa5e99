// Hankel functions from K by the connection formulas (DLMF 10.27.8)
//   H(1)(nu, z) = (2 / (pi i)) e^(-i pi nu/2) K(nu, -i z),
//   H(2)(nu, z) = -(2 / (pi i)) e^(i pi nu/2) K(nu, i z),
// with K obtained as the K driver does (right half plane, continuation, or large order) at the
// rotated argument w = -i e z, e = +1 for the first kind and -1 for the second. On the imaginary
// axis of w with Im w < 0, the second kind takes K by continuation so that the cut is approached
// from the side the formula needs. The rotation factor turns by -i e per member and multiplies
// each member under the underflow guard.
#include "bessel/entries/bessel_h.hpp"

#include "bessel/continuation/k_analytic_continuation.hpp"
#include "bessel/core/bessel_k.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/entry_validation.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/k_right_half_plane.hpp"
#include "bessel/core/k_sequence_pretest.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/entries/guarded_rotation.hpp"
#include "bessel/uniform/k_large_order.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {

void bessel_h(const complex_pair& z, const double& order, const int& scaling, const int& kind,
              const int& count, const complex_sequence& values, int& underflow_count,
              int& status) {
  constexpr double half_pi = 1.5707963267948966;
  underflow_count = 0;
  status = status_normal;
  const bool valid = valid_entry_request(z, order, scaling, count, false, status);
  if (kind != 1 && kind != 2) status = status_input_error;
  if (!valid || status == status_input_error) return;

  const precision_parameters p = compute_precision_parameters();
  int m = count;
  const double e = 3 - 2 * kind;
  complex_pair w{e * z.im, -e * z.re};
  const double f = order + (m - 1);
  const double a = complex_abs(z);
  if (!within_size_limit(a, f, p, status)) {
    underflow_count = 0;
    return;
  }
  const double u = D1MACH(1) * 1000.0;
  if (a < u) {
    status = status_overflow;
    underflow_count = 0;
    return;
  }

  // w on the negative imaginary axis: the second kind needs K continued to it.
  const bool continued = w.re < 0.0 || (w.re == 0.0 && w.im < 0.0 && kind == 2);
  const int rotation = continued ? static_cast<int>(-e) : 0;
  int flag = 0;
  if (order > p.large_order_threshold) {
    if (w.re == 0.0 && w.im < 0.0 && kind == 2) w = {-w.re, -w.im};
    k_large_order(w, order, scaling, rotation, m, values, flag, p.tolerance, p.exp_limit,
                  p.scale_limit);
    if (flag < 0) {
      status = status_for_failure(flag);
      underflow_count = 0;
      return;
    }
    underflow_count = underflow_count + flag;
  } else {
    if (f > 1.0 &&
        !k_sequence_pretest(w, order, scaling, values, p, a, f, m, underflow_count, status)) {
      return;
    }
    if (continued) {
      k_analytic_continuation(w, order, scaling, rotation, m, values, flag, p.large_z_radius,
                              p.large_order_threshold, p.tolerance, p.exp_limit, p.scale_limit);
    } else {
      k_right_half_plane(w, order, scaling, m, values, flag, p.tolerance, p.exp_limit,
                         p.scale_limit);
    }
    if (flag < 0) {
      status = status_for_failure(flag);
      underflow_count = 0;
      return;
    }
    underflow_count = flag;
  }

  // (2/(pi i)) e^(-i pi order/2) for the first kind, its mirror for the second.
  const double g = -e * half_pi;
  const int n = integer_part(order);
  const int h = n / 2;
  const double theta = (order - 2 * h) * g;
  complex_pair c{-std::sin(theta) / g, std::cos(theta) / g};
  if (h % 2 != 0) c = {-c.re, -c.im};
  const double bound = u * (1.0 / p.tolerance);
  for (int k = 0; k < m; ++k) {
    values.set(k, guarded_rotation(values.get(k), c, p.tolerance, bound));
    c = {e * c.im, -e * c.re};
  }
}

}  // namespace bessel
