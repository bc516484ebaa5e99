// Y from I and K at the rotated argument w = |Im z| - i Re z (DLMF 10.27.11 with 10.27.6):
//   Y(nu, z) = i c I(nu, w) - (2/pi) conj(c) K(nu, w),   c = i^nu,
// for Im z >= 0, and the conjugate of the same expression at conj z below the real axis. The
// factors turn by i and -i per member. In scaled form the K term carries exp(w) and is brought to
// exp(-|Im z|) by e^(i Re z) exp(-2 |Im z|); where that factor is below the exponent range it is
// applied in steps so that the K term of a large order, which dominates there, is kept; each term
// goes through the underflow guard separately.
#include "bessel/entries/bessel_y.hpp"

#include "bessel/core/bessel_k.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/entry_validation.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/entries/bessel_i_j.hpp"
#include "bessel/entries/guarded_rotation.hpp"
#include "machine/machine_constants.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace bessel {
namespace {

constexpr double half_pi = 1.5707963267948966;
constexpr complex_pair i_powers[4] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};

complex_pair mul(const complex_pair& a, const complex_pair& b) {
  complex_pair c{};
  complex_mul(a, b, c);
  return c;
}

// x e^(-t), t >= 0, without forming e^(-t) alone, which is below the range once t exceeds
// exp_limit while the product need not be (K of a large order is far above 1): the factor is
// applied in equal steps, each within the range. Once the product is 0 the loop ends; for a
// large t each step is about e^(-exp_limit/2) or smaller, so that takes a few steps.
complex_pair times_exp_minus(complex_pair x, const double& t, const double& exp_limit) {
  const double steps = std::ceil(t / exp_limit);
  const double factor = std::exp(-t / steps);
  for (double i = 0.0; i < steps && std::fabs(x.re) + std::fabs(x.im) > 0.0; i = i + 1.0) {
    x = {x.re * factor, x.im * factor};
  }
  return x;
}

}  // namespace

void bessel_y(const complex_pair& z, const double& order, const int& scaling, const int& count,
              const complex_sequence& values, int& underflow_count,
              const complex_sequence& work, int& status) {
  underflow_count = 0;
  status = status_normal;
  if (!valid_entry_request(z, order, scaling, count, false, status)) return;

  const complex_pair w{std::fabs(z.im), -z.re};
  int u1 = 0;
  bessel_i(w, order, scaling, count, values, u1, status);
  if (status != status_normal && status != status_reduced_precision) {
    underflow_count = 0;
    return;
  }
  int u2 = 0;
  bessel_k(w, order, scaling, count, work, u2, status);
  // The scaled Y needs e^(-|Im z|) K(nu, w) only; e^w K(nu, w) may overflow where that does not
  // (a large order with a large |Im z|), and then K(nu, w) itself is taken.
  const bool k_unscaled = scaling == 2 && status == status_overflow;
  if (k_unscaled) bessel_k(w, order, 1, count, work, u2, status);
  if (status != status_normal && status != status_reduced_precision) {
    underflow_count = 0;
    return;
  }
  underflow_count = std::min(u1, u2);

  const int n = integer_part(order);
  const double theta = (order - n) * half_pi;
  const complex_pair c = mul({std::cos(theta), std::sin(theta)}, i_powers[n % 4]);
  complex_pair p{-c.im, c.re};                            // i c
  complex_pair q{c.re / half_pi, -c.im / half_pi};        // conj(c) / (pi/2)
  const bool below = z.im < 0.0;
  // Y(nu, x) is real for x > 0: the real parts of the two terms carry it, and their imaginary
  // parts cancel in exact arithmetic (only their rounding would remain), so that part is +0.0.
  const bool real_value = z.im == 0.0 && z.re > 0.0;

  if (scaling == 1) {
    for (int k = 0; k < count; ++k) {
      const complex_pair i_term = mul(p, values.get(k));
      const complex_pair k_term = mul(q, work.get(k));
      values.set(k, {i_term.re - k_term.re, real_value ? 0.0 : i_term.im - k_term.im});
      p = {-p.im, p.re};
      q = {q.im, -q.re};
    }
    if (below) {
      for (int k = 0; k < count; ++k) values.im[k] = -values.im[k];
    }
    return;
  }

  const complex_pair e{std::cos(z.re), std::sin(z.re)};
  const double tolerance = std::fmax(D1MACH(4), 1.0e-18);
  const int kk = std::min(std::abs(I1MACH(15)), std::abs(I1MACH(16)));
  const double exp_limit = 2.303 * (D1MACH(5) * kk - 3.0);
  const double twice_im = std::fabs(2.0 * z.im);
  const double d = (twice_im < exp_limit) ? std::exp(-twice_im) : 0.0;
  // Where e^(-2|Im z|) is below the range the K term is not negligible for a large order (K
  // grows with the order faster than I falls): it is formed as (q e K) e^(-2|Im z|), or from the
  // unscaled K as (q K) e^(-|Im z|), with the exponential applied in steps.
  complex_pair q_unit = k_unscaled ? q : mul(q, e);
  const double k_decay = k_unscaled ? std::fabs(z.im) : twice_im;
  const bool stepped_decay = k_unscaled || d == 0.0;
  q = {q_unit.re * d, q_unit.im * d};
  underflow_count = 0;
  const double bound = D1MACH(1) * (1.0 / tolerance) * 1000.0;
  for (int k = 0; k < count; ++k) {
    const complex_pair i_term = guarded_rotation(values.get(k), p, tolerance, bound);
    const complex_pair k_term =
        stepped_decay ? times_exp_minus(mul(q_unit, work.get(k)), k_decay, exp_limit)
                      : guarded_rotation(work.get(k), q, tolerance, bound);
    complex_pair value{i_term.re - k_term.re, real_value ? 0.0 : i_term.im - k_term.im};
    if (below) value.im = -value.im;
    values.set(k, value);
    if (value.re == 0.0 && value.im == 0.0 && d == 0.0) underflow_count = underflow_count + 1;
    p = {-p.im, p.re};
    q = {q.im, -q.re};
    q_unit = {q_unit.im, -q_unit.re};
  }
}

}  // namespace bessel
