// The I and J entries: both reduce to the I driver on the right half plane.
//
//   I(nu, z) = e^(+-i pi nu) I(nu, -z) for Re z < 0 (DLMF 10.34.1; + above the real axis),
//   J(nu, z) = e^(i pi nu/2) I(nu, -i z) for Im z >= 0, e^(-i pi nu/2) I(nu, i z) below
//   (DLMF 10.27.6),
// with the phase formed from the fractional part of the order and turned by a quarter (J) or half
// (I) turn per member, so that integer orders get exact factors. The products use the underflow
// guard, so that members near the underflow limit keep their phase.
#include "bessel/entries/bessel_i_j.hpp"

#include "bessel/continuation/bessel_i_sequence.hpp"
#include "bessel/core/bessel_k.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/entry_validation.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/entries/guarded_rotation.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr double pi = 3.141592653589793;
constexpr double half_pi = 1.5707963267948966;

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
  bessel_i_sequence(w, order, scaling, count, values, underflow_count, p.large_z_radius,
                    p.large_order_threshold, p.tolerance, p.exp_limit, p.scale_limit);
  if (underflow_count >= 0) return true;
  status = status_for_failure(underflow_count);
  underflow_count = 0;
  return false;
}

// Every member of the sequence has an integer order.
bool integer_order(const double& order) { return std::floor(order) == order; }

}  // namespace

void bessel_i(const complex_pair& z, const double& order, const int& scaling, const int& count,
              const complex_sequence& values, int& underflow_count, int& status) {
  precision_parameters p{};
  if (!start(z, order, scaling, count, p, underflow_count, status)) return;
  complex_pair w = z;
  complex_pair c{1.0, 0.0};
  if (z.re < 0.0) {
    w = {-z.re, -z.im};
    const int n = integer_part(order);
    double theta = (order - n) * pi;
    if (z.im < 0.0) theta = -theta;
    c = {std::cos(theta), std::sin(theta)};
    if (n % 2 != 0) c = {-c.re, -c.im};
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
  const int m = count - underflow_count;
  const double bound = D1MACH(1) * (1.0 / p.tolerance) * 1000.0;
  // I(n, x) = (-1)^n I(n, |x|) is real for an integer order on the real axis.
  const bool real_values = z.im == 0.0 && integer_order(order);
  for (int k = 0; k < m; ++k) {
    values.set(k, real_values ? guarded_rotation_real(values.get(k), c, p.tolerance, bound)
                              : guarded_rotation(values.get(k), c, p.tolerance, bound));
    c = {-c.re, -c.im};
  }
}

void bessel_j(const complex_pair& z, const double& order, const int& scaling, const int& count,
              const complex_sequence& values, int& underflow_count, int& status) {
  precision_parameters p{};
  if (!start(z, order, scaling, count, p, underflow_count, status)) return;
  const int n = integer_part(order);
  const int h = n / 2;
  const double theta = (order - 2 * h) * half_pi;
  complex_pair c{std::cos(theta), std::sin(theta)};
  if (h % 2 != 0) c = {-c.re, -c.im};
  double s = 1.0;
  complex_pair w{z.im, -z.re};
  if (z.im < 0.0) {
    w = {-z.im, z.re};
    c.im = -c.im;
    s = -1.0;
  }
  if (!i_on_right_half_plane(w, order, scaling, count, values, p, underflow_count, status)) return;
  const int m = count - underflow_count;
  const double bound = D1MACH(1) * (1.0 / p.tolerance) * 1000.0;
  // J(nu, x) is real for x >= 0, and J(n, x) = (-1)^n J(n, |x|) for an integer order.
  const bool real_values = z.im == 0.0 && (!(z.re < 0.0) || integer_order(order));
  for (int k = 0; k < m; ++k) {
    values.set(k, real_values ? guarded_rotation_real(values.get(k), c, p.tolerance, bound)
                              : guarded_rotation(values.get(k), c, p.tolerance, bound));
    c = {-s * c.im, s * c.re};
  }
}

}  // namespace bessel
