// Hankel functions from K by the connection formulas (DLMF 10.27.8)
//   H(1)(nu, z) = (2 / (pi i)) e^(-i pi nu/2) K(nu, -i z),
//   H(2)(nu, z) = -(2 / (pi i)) e^(i pi nu/2) K(nu, i z),
// with K obtained by the K driver's choice of method (k_sequence_by_region) at the rotated
// argument w = -i e z, e = +1 for the first kind and -1 for the second. On the imaginary axis of
// w with Im w < 0, the second kind takes K by continuation so that the cut is approached from
// the side the formula needs. The rotation factor turns by -i e per member and multiplies each
// member under the underflow guard, so that members near the underflow limit keep their phase.
//
// Accuracy: 1e-13 + 12 eps (|z| + order) normwise, |z| and orders to 1e4
// (entries_accuracy_test.cpp).
#include "bessel/entries/bessel_h.hpp"

#include "bessel/core/math_constants.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/entry_validation.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/k_sequence_by_region.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/core/status_codes.hpp"
#include "bessel/entries/guarded_rotation.hpp"

#include <cmath>

namespace bessel {

void bessel_h(const complex_pair& z, const double& order, const int& scaling, const int& kind,
              const int& count, const complex_sequence& values, int& underflow_count,
              int& status) {
  underflow_count = 0;
  status = status_normal;
  const bool valid = valid_entry_request(z, order, scaling, count, false, status);
  if (kind != 1 && kind != 2) status = status_input_error;
  if (!valid || status == status_input_error) return;

  const precision_parameters p = compute_precision_parameters();
  const double kind_sign = 3 - 2 * kind;
  const complex_pair w{kind_sign * z.im, -kind_sign * z.re};
  if (!k_argument_in_range(complex_abs(z), order + (count - 1), p, status)) return;
  // w on the negative imaginary axis: the second kind needs K continued to it.
  const bool continued = w.re < 0.0 || (w.re == 0.0 && w.im < 0.0 && kind == 2);
  const int rotation = continued ? static_cast<int>(-kind_sign) : 0;
  int computed = count;
  if (!k_sequence_by_region(w, order, scaling, rotation, computed, values, p, underflow_count,
                            status)) {
    return;
  }

  // (2/(pi i)) e^(-i pi order/2) for the first kind, its mirror for the second.
  const double signed_half_pi = -kind_sign * half_pi;
  const int whole_order = integer_part(order);
  const int half_whole_order = whole_order / 2;
  const double theta = (order - 2 * half_whole_order) * signed_half_pi;
  complex_pair factor{-std::sin(theta) / signed_half_pi, std::cos(theta) / signed_half_pi};
  if (half_whole_order % 2 != 0) factor = {-factor.re, -factor.im};
  const double bound = level_one_bound(p.tolerance);
  for (int k = 0; k < computed; ++k) {
    values.set(k, guarded_rotation(values.get(k), factor, p.tolerance, bound));
    factor = {kind_sign * factor.im, -kind_sign * factor.re};
  }
}

}  // namespace bessel
