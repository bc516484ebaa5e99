// I(nu, z) for moderate |z| by Miller's backward recurrence, normalised by the Neumann series
//   e^z (z/2)^f / Gamma(1+f) = I(f, z) + sum_{j>=1} w_j I(f+j, z),
//   w_j = C(j+2f, j) + C(j-1+2f, j-1),  f the fractional part of the order (w_j = 2 for f = 0).
//
// The recurrence I(nu-1) = (2 nu / z) I(nu) + I(nu+1) runs down from a starting index far above
// the wanted orders with a tiny seed; the common factor it leaves open is fixed by the sum. The
// starting index is the larger of two estimates made by running the recurrence forward: one for
// the truncation of the normalising sum, one for the accuracy of the ratio at the top order.
// The seed D1MACH(1)/tolerance keeps the growing values far from overflow; the normalising factor
// exp(e)/p is formed from 1/|p| so that |p|^2 is never formed.
#include "bessel/continuation/i_miller_series_normalized.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/log_gamma.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr int estimate_step_limit = 80;

// One forward step of the estimate sequence: p_cur <- p_prev - c p_cur, c <- c + g.
void estimate_step(complex_pair& p_prev, complex_pair& p_cur, complex_pair& c,
                   const complex_pair& g) {
  const complex_pair t = p_cur;
  complex_pair product{};
  complex_mul(c, t, product);
  p_cur = {p_prev.re - product.re, p_prev.im - product.im};
  p_prev = t;
  c = {c.re + g.re, c.im + g.im};
}

// The backward recurrence with the running Neumann weights.
struct miller_state {
  complex_pair p_prev;
  complex_pair p_cur;
  complex_pair w_sum;
  double idx;
  double weight;
};

void backward_step(miller_state& s, const complex_pair& g, const double& f, const double& tf) {
  const complex_pair t = s.p_cur;
  complex_pair product{};
  complex_mul(g, t, product);
  const double factor = s.idx + f;
  s.p_cur = {s.p_prev.re + factor * product.re, s.p_prev.im + factor * product.im};
  s.p_prev = t;
  const double r = 1.0 - tf / (s.idx + tf);
  const double next_weight = s.weight * r;
  const double w = next_weight + s.weight;
  s.w_sum = {s.w_sum.re + w * s.p_prev.re, s.w_sum.im + w * s.p_prev.im};
  s.weight = next_weight;
  s.idx = s.idx - 1.0;
}

}  // namespace

void i_miller_series_normalized(const complex_pair& z, const double& order, const int& scaling,
                                const int& count, const complex_sequence& values, int& flag,
                                const double& tolerance) {
  const double seed = D1MACH(1) / tolerance;
  flag = 0;
  const double az = complex_abs(z);
  const int int_abs = integer_part(az);
  const int int_order = integer_part(order);
  const int int_top = int_order + count - 1;
  const double inv = 1.0 / az;
  const double x = z.re * inv;
  const double y = -z.im * inv;
  const complex_pair g{(x + x) * inv, (y + y) * inv};

  // First estimate: truncation of the normalising sum.
  double a = int_abs + 1;
  complex_pair c{x * a * inv, y * a * inv};
  complex_pair p_prev{0.0, 0.0};
  complex_pair p_cur{1.0, 0.0};
  double s = (a + 1.0) * inv;
  double rho = s + std::sqrt(s * s - 1.0);
  const double r2 = rho * rho;
  double test = (r2 + r2) / ((r2 - 1.0) * (rho - 1.0));
  test = test / tolerance;
  double v = a;
  int i = 0;
  bool settled = false;
  for (i = 1; i <= estimate_step_limit; ++i) {
    estimate_step(p_prev, p_cur, c, g);
    if (complex_abs(p_cur) > (test * v) * v) {
      settled = true;
      break;
    }
    v = v + 1.0;
  }
  if (!settled) {
    flag = -2;
    return;
  }
  i = i + 1;
  int k = 0;

  if (int_top >= int_abs) {
    // Second estimate: accuracy of the ratios at the top order.
    p_prev = {0.0, 0.0};
    p_cur = {1.0, 0.0};
    a = int_top + 1;
    c = {x * a * inv, y * a * inv};
    s = a * inv;
    test = std::sqrt(s / tolerance);
    bool tightened = false;
    settled = false;
    for (k = 1; k <= estimate_step_limit; ++k) {
      estimate_step(p_prev, p_cur, c, g);
      const double mod = complex_abs(p_cur);
      if (mod < test) continue;
      if (tightened) {
        settled = true;
        break;
      }
      s = complex_abs(c);
      const double root_est = s + std::sqrt(s * s - 1.0);
      const double ratio_est = mod / complex_abs(p_prev);
      rho = (ratio_est < root_est) ? ratio_est : root_est;
      test = test * std::sqrt(rho / (rho * rho - 1.0));
      tightened = true;
    }
    if (!settled) {
      flag = -2;
      return;
    }
  }

  k = k + 1;
  const int n_start = (i + int_abs > k + int_top) ? i + int_abs : k + int_top;
  miller_state st{{0.0, 0.0}, {seed, 0.0}, {0.0, 0.0}, static_cast<double>(n_start), 0.0};
  const double f = order - int_order;
  const double tf = f + f;
  int gamma_error = 0;
  // Cannot fail: idx >= 0 and tf = 2 f > -1 (f is the fraction of the order, at worst a rounding
  // below 0), so every argument is positive.
  st.weight = std::exp(log_gamma((st.idx + tf) + 1.0, gamma_error) -
                       log_gamma(st.idx + 1.0, gamma_error) - log_gamma(tf + 1.0, gamma_error));

  for (int step = 0; step < n_start - int_top; ++step) backward_step(st, g, f, tf);
  values.set(count - 1, st.p_cur);
  for (int member = count - 1; member >= 1; --member) {
    backward_step(st, g, f, tf);
    values.set(member - 1, st.p_cur);
  }
  for (int step = 0; step < int_order; ++step) backward_step(st, g, f, tf);

  // exp(e) = e^z (z/2)^f / Gamma(1+f), with e^(i Im z) in place of e^z for scaling 2.
  complex_pair e = z;
  if (scaling == 2) e.re = 0.0;
  complex_pair l{};
  int log_error = 0;
  // Cannot fail: g = 2/z with |z| below large_z_radius is not 0, and 1 + f > 0 as above.
  complex_log(g, l, log_error);
  e = {-f * l.re + e.re, -f * l.im + e.im};
  e.re = e.re - log_gamma(1.0 + f, gamma_error);

  st.p_cur = {st.p_cur.re + st.w_sum.re, st.p_cur.im + st.w_sum.im};
  const double r = 1.0 / complex_abs(st.p_cur);
  complex_pair h{};
  complex_exp(e, h);
  complex_pair norm{};
  complex_mul({h.re * r, h.im * r}, {st.p_cur.re * r, -st.p_cur.im * r}, norm);
  for (int member = 0; member < count; ++member) {
    complex_pair value = values.get(member);
    complex_mul(value, norm, value);
    values.set(member, value);
  }
}

}  // namespace bessel
