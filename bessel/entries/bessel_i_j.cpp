// The I and J entries: both reduce to the I driver on the right half plane.
//
//   I(nu, z) = e^(+-i pi nu) I(nu, -z) for Re z < 0 (DLMF 10.34.1; + above the real axis),
//   J(nu, z) = e^(i pi nu/2) I(nu, -i z) for Im z >= 0, e^(-i pi nu/2) I(nu, i z) below
//   (DLMF 10.27.6),
// with the phase formed from the fractional part of the order and turned by a quarter (J) or half
// (I) turn per member, so that integer orders get exact factors. The products use the underflow
// guard, so that members near the underflow limit keep their phase.
//
// Accuracy: 1e-13 + 12 eps (|z| + order) normwise, |z| and orders to 1e4
// (entries_accuracy_test.cpp); real axis: Im exactly +0.0 (exact_values_test.cpp).
#include "bessel/entries/bessel_i_j.hpp"

#include "bessel/continuation/bessel_i_sequence.hpp"
#include "bessel/core/math_constants.hpp"
#include "bessel/core/order_phase.hpp"
#include "bessel/core/status_codes.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/entry_validation.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/entries/guarded_rotation.hpp"

#include <cmath>

namespace bessel {
namespace {

// Validation and size tests shared by both entries; false when the entry is done.
bool start(const complex_pair& z, const double& order, const int& scaling, const int& count,
           precision_parameters& p, int& underflow_count, int& status) {
  underflow_count = 0;
  status = status_normal;
  if (!valid_entry_request(z, order, scaling, count, true, status)) return false;
  p = compute_precision_parameters();
  if (!within_size_limit(complex_abs(z), order + (count - 1), p, status)) {
    underflow_count = 0;
    return false;
  }
  return true;
}

// The I driver on w; false (with the status set) when it failed.
bool i_on_right_half_plane(const complex_pair& w, const double& order, const int& scaling,
                           const int& count, const complex_sequence& values,
                           const precision_parameters& p, int& underflow_count, int& status) {
  int flag = 0;
  bessel_i_sequence(w, order, scaling, count, values, flag, p);
  report_completion(flag, underflow_count, status);
  return flag >= 0;
}

// Every member of the sequence has an integer order.
bool integer_order(const double& order) { return std::floor(order) == order; }

}  // namespace

void bessel_i(const complex_pair& z, const double& order, const int& scaling, const int& count,
              const complex_sequence& values, int& underflow_count, int& status) {
  precision_parameters p{};
  if (!start(z, order, scaling, count, p, underflow_count, status)) return;
  complex_pair w = z;
  complex_pair phase{1.0, 0.0};
  if (z.re < 0.0) {
    w = {-z.re, -z.im};
    phase = half_turn_phase(split_order(order), z.im < 0.0 ? -pi : pi);
  }
  if (!i_on_right_half_plane(w, order, scaling, count, values, p, underflow_count, status)) return;
  if (!(z.re < 0.0)) {
    // On the positive real axis every method works on real numbers: the imaginary parts are
    // exact zeros, of either sign; the value is real, +0.0.
    if (z.im == 0.0) {
      for (int k = 0; k < count; ++k) values.im[k] = 0.0;
    }
    return;
  }
  const int computed = count - underflow_count;
  const double bound = level_one_bound(p.tolerance);
  // I(n, x) = (-1)^n I(n, |x|) is real for an integer order on the real axis.
  const bool real_values = z.im == 0.0 && integer_order(order);
  for (int k = 0; k < computed; ++k) {
    values.set(k, real_values ? guarded_rotation_real(values.get(k), phase, p.tolerance, bound)
                              : guarded_rotation(values.get(k), phase, p.tolerance, bound));
    phase = {-phase.re, -phase.im};
  }
}

void bessel_j(const complex_pair& z, const double& order, const int& scaling, const int& count,
              const complex_sequence& values, int& underflow_count, int& status) {
  precision_parameters p{};
  if (!start(z, order, scaling, count, p, underflow_count, status)) return;
  const int whole_order = integer_part(order);
  const int half_whole_order = whole_order / 2;
  const double theta = (order - 2 * half_whole_order) * half_pi;
  complex_pair phase{std::cos(theta), std::sin(theta)};
  if (half_whole_order % 2 != 0) phase = {-phase.re, -phase.im};
  double turn_sign = 1.0;
  complex_pair w{z.im, -z.re};
  if (z.im < 0.0) {
    w = {-z.im, z.re};
    phase.im = -phase.im;
    turn_sign = -1.0;
  }
  if (!i_on_right_half_plane(w, order, scaling, count, values, p, underflow_count, status)) return;
  const int computed = count - underflow_count;
  const double bound = level_one_bound(p.tolerance);
  // J(nu, x) is real for x >= 0, and J(n, x) = (-1)^n J(n, |x|) for an integer order.
  const bool real_values = z.im == 0.0 && (!(z.re < 0.0) || integer_order(order));
  for (int k = 0; k < computed; ++k) {
    values.set(k, real_values ? guarded_rotation_real(values.get(k), phase, p.tolerance, bound)
                              : guarded_rotation(values.get(k), phase, p.tolerance, bound));
    phase = {-turn_sign * phase.im, turn_sign * phase.re};
  }
}

}  // namespace bessel
