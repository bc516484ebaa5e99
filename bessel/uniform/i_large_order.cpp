// Large-order I by the uniform expansions, with a raise of the order for sequences whose top
// order lies below the large-order threshold.
//
// Each form evaluates the top two members directly,
//   Debye:  I(nu, z) ~ phi exp(zeta2 - zeta1) sum_k u_k(t)/nu^k        (DLMF 10.41.3),
//   Airy:   I(nu, z) from J(nu, -i z) = i^(-nu) I(nu, z) and the Airy-type expansion of J
//           (DLMF 10.20.4, 10.27.6), on the conjugate problem when Im z <= 0,
// and the rest by the backward recurrence I(nu-1) = I(nu+1) + (2 nu / z) I(nu), carried at
// three scale levels. A whole-sequence test at max(order, 1) decides overflow or underflow of
// everything at once; top members that underflow are zeroed one by one, the pre-test may zero
// more, and once the top order falls below the threshold the remaining members are handed back.
// With a raise, the two members at orders top + raise and top + raise + 1 are evaluated and the
// recurrence runs down through the raised orders to the sequence.
#include "bessel/uniform/i_large_order.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/scale_table.hpp"
#include "bessel/core/underflow_check.hpp"
#include "bessel/uniform/airy_ai.hpp"
#include "bessel/uniform/airy_uniform_parameters.hpp"
#include "bessel/uniform/debye_parameters.hpp"
#include "bessel/uniform/overflow_underflow_pretest.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr double ln_two_root_pi = 1.2655121234846454;
constexpr double half_pi = 1.5707963267948966;
constexpr complex_pair quarter_turns[4] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};

complex_pair mul(const complex_pair& a, const complex_pair& b) {
  complex_pair c{};
  complex_mul(a, b, c);
  return c;
}
complex_pair times(const complex_pair& a, double f) { return {a.re * f, a.im * f}; }
double larger_part(const complex_pair& a) { return std::fmax(std::fabs(a.re), std::fabs(a.im)); }

// 2/z as ((x inv + x inv) inv, (-y inv - y inv) inv).
complex_pair two_over(const complex_pair& z) {
  const double inv = 1.0 / complex_abs(z);
  return {(z.re * inv + z.re * inv) * inv, (-z.im * inv - z.im * inv) * inv};
}

// Exponent zeta2 - zeta1 of I; for scaling 2 it is zeta2 - x - zeta1, with zeta2 - x formed
// as conj(x + zeta2) (nu/|x + zeta2|)^2 without cancellation, plus imag_shift.
complex_pair i_exponent(const complex_pair& zeta1, const complex_pair& zeta2,
                        const complex_pair& x, double nu, int scaling, double imag_shift) {
  if (scaling != 2) return {-zeta1.re + zeta2.re, -zeta1.im + zeta2.im};
  const complex_pair t{x.re + zeta2.re, x.im + zeta2.im};
  const double rr = nu / complex_abs(t);
  return {-zeta1.re + t.re * rr * rr, -zeta1.im - t.im * rr * rr + imag_shift};
}

struct debye_form {
  complex_pair z;
  int scaling;
  double tolerance;
  complex_pair phi{}, zeta1{}, zeta2{}, sum{};
  debye_work work{};

  void parameters(double nu, int parameters_only) {
    int term_count = 0;
    debye_parameters(z, nu, 1, parameters_only, tolerance, term_count, phi, zeta1, zeta2, sum,
                     work.view());
  }
  complex_pair exponent(double nu, bool member) const {
    return i_exponent(zeta1, zeta2, z, nu, scaling, member ? z.im : 0.0);
  }
  double refined(double e_test) const { return e_test + std::log(complex_abs(phi)); }
  complex_pair amplitude() const { return mul(phi, sum); }
  complex_pair finish(const complex_pair& v) { return v; }
  void restart(int) {}
};

struct airy_form {
  complex_pair z;
  int scaling;
  double tolerance;
  complex_pair zq{}, zb{};
  bool lower = false;  // Im z <= 0: the conjugate problem
  double turn = -1.0;
  int n_int = 0;
  complex_pair base{}, rot{};
  complex_pair phi{}, arg{}, zeta1{}, zeta2{}, a_sum{}, b_sum{};
  int airy_flag = 0;  // the first failure of an Airy evaluation, 0 while there is none

  void setup(const double& order, int count) {
    zq = {z.im, -z.re};
    zb = z;
    n_int = integer_part(order);
    const double ang = half_pi * (order - n_int);
    base = {std::cos(ang), std::sin(ang)};
    lower = z.im <= 0.0;
    if (lower) {
      zq = {-z.im, -z.re};
      zb = {z.re, -z.im};
      turn = 1.0;
    }
    restart(count);
  }
  // The phase i^(nu) of the top member (conjugated for the conjugate problem).
  void restart(int remaining) {
    rot = mul(base, quarter_turns[(n_int + remaining - 1) % 4]);
    if (lower) rot.im = -rot.im;
  }
  void parameters(double nu, int parameters_only) {
    airy_uniform_parameters(zq, nu, parameters_only, tolerance, phi, arg, zeta1, zeta2, a_sum,
                            b_sum);
  }
  complex_pair exponent(double nu, bool member) const {
    return i_exponent(zeta1, zeta2, zb, nu, scaling, member ? std::fabs(z.im) : 0.0);
  }
  double refined(double e_test) const {
    return ((e_test + std::log(complex_abs(phi))) - 0.25 * std::log(complex_abs(arg))) -
           ln_two_root_pi;
  }
  // The amplitude of the member; an Airy value that was not computed (its argument beyond the
  // size limit of Ai, for |z| above about 7.16e8) is noted in airy_flag. An underflow count of
  // 1 means a computed value of 0.
  complex_pair amplitude() {
    complex_pair ai{}, dai{};
    int underflow_count = 0, status = 0;
    const int scaled = 2;
    airy_ai(arg, 0, scaled, ai, underflow_count, status);
    if (airy_flag == 0) airy_flag = flag_for_status(status);
    airy_ai(arg, 1, scaled, dai, underflow_count, status);
    if (airy_flag == 0) airy_flag = flag_for_status(status);
    const complex_pair t = mul(dai, b_sum);
    const complex_pair u = mul(ai, a_sum);
    return mul(phi, {t.re + u.re, t.im + u.im});
  }
  // Back from the conjugate problem, times the phase; the phase turns by i (or -i) per order.
  complex_pair finish(complex_pair v) {
    if (lower) v.im = -v.im;
    v = mul(v, rot);
    rot = {-rot.im * turn, rot.re * turn};
    return v;
  }
};

struct form_inputs {
  double order;
  int scaling;
  int count;
  double large_order_threshold;
  double tolerance;
  double exp_limit;
  double scale_limit;
};

template <class Form>
void i_large_order_form(Form& form, const complex_pair& z, const form_inputs& in,
                        const complex_sequence& values, int& flag, int& left) {
  flag = 0;
  int remaining = in.count;
  left = 0;
  scale_table st = make_scale_table(in.tolerance);

  // Whole-sequence test at max(order, 1).
  const double nu1 = in.order < 1.0 ? 1.0 : in.order;
  form.parameters(nu1, 1);
  const complex_pair e1 = form.exponent(nu1, false);
  if (std::fabs(e1.re) > in.exp_limit) {
    if (e1.re > 0.0) {
      flag = -1;
      return;
    }
    flag = in.count;
    for (int k = 0; k < in.count; ++k) values.set(k, {0.0, 0.0});
    return;
  }

  complex_pair pair[2] = {{0.0, 0.0}, {0.0, 0.0}};
  int level = 1;
  for (;;) {
    // The top members directly.
    double e_test = 0.0;
    bool out_of_range = false;
    const int direct = remaining < 2 ? remaining : 2;
    for (int i = 1; i <= direct; ++i) {
      const int member = remaining - i + 1;
      const double nu = in.order + (remaining - i);
      form.parameters(nu, 0);
      const complex_pair e = form.exponent(nu, true);
      e_test = e.re;
      if (std::fabs(e_test) > in.exp_limit) {
        out_of_range = true;
        break;
      }
      if (i == 1) level = 1;
      if (std::fabs(e_test) >= in.scale_limit) {
        e_test = form.refined(e_test);
        if (std::fabs(e_test) > in.exp_limit) {
          out_of_range = true;
          break;
        }
        if (i == 1) {
          level = 0;
          if (e_test >= 0.0) level = 2;
        }
      }
      const double mag = std::exp(e.re) * st.computing[level];
      complex_pair val = mul(form.amplitude(), {mag * std::cos(e.im), mag * std::sin(e.im)});
      if (level == 0) {
        int indicator = 0;
        underflow_check(val, indicator, st.bound[0], in.tolerance);
        if (indicator != 0) {
          out_of_range = true;
          break;
        }
      }
      val = form.finish(val);
      pair[i - 1] = val;
      values.set(member - 1, times(val, st.storing[level]));
    }
    if (!out_of_range) break;

    // The top member underflows (or overflows): zero it, let the pre-test zero more, and hand the
    // rest back once the top order is below the threshold.
    if (e_test > 0.0) {
      flag = -1;
      return;
    }
    values.set(remaining - 1, {0.0, 0.0});
    flag = flag + 1;
    remaining = remaining - 1;
    if (remaining == 0) return;
    int m = 0;
    const int i_kind = 1;
    overflow_underflow_pretest(z, in.order, in.scaling, i_kind, remaining, values, m,
                               in.tolerance, in.exp_limit, in.scale_limit);
    if (m < 0) {
      flag = -1;
      return;
    }
    remaining = remaining - m;
    flag = flag + m;
    if (remaining == 0) return;
    if (!(in.order + (remaining - 1) >= in.large_order_threshold)) {
      left = remaining;
      return;
    }
    form.restart(remaining);
  }
  if (remaining <= 2) return;

  // The rest by the backward recurrence.
  const complex_pair g = two_over(z);
  complex_pair prev = pair[0];
  complex_pair cur = pair[1];
  double out = st.storing[level];
  double cur_bound = st.bound[level];
  int k = remaining - 2;
  double j = k;
  for (int i = 3; i <= remaining; ++i) {
    const complex_pair t = cur;
    const complex_pair step = times(mul(g, t), in.order + j);
    cur = {prev.re + step.re, prev.im + step.im};
    prev = t;
    const complex_pair tt = times(cur, out);
    values.set(k - 1, tt);
    k = k - 1;
    j = j - 1.0;
    if (level < 2 && larger_part(tt) > cur_bound) {
      level = level + 1;
      cur_bound = st.bound[level];
      prev = times(times(prev, out), st.computing[level]);
      cur = times(tt, st.computing[level]);
      out = st.storing[level];
    }
  }
}

form_inputs make_inputs(const double& order, const int& scaling, const int& count,
                        const double& large_order_threshold, const double& tolerance,
                        const double& exp_limit, const double& scale_limit) {
  return {order, scaling, count, large_order_threshold, tolerance, exp_limit, scale_limit};
}

}  // namespace

void i_large_order_debye(const complex_pair& z, const double& order, const int& scaling,
                         const int& count, const complex_sequence& values, int& flag, int& left,
                         const double& large_order_threshold, const double& tolerance,
                         const double& exp_limit, const double& scale_limit) {
  debye_form form{};
  form.z = z;
  form.scaling = scaling;
  form.tolerance = tolerance;
  i_large_order_form(form, z,
                     make_inputs(order, scaling, count, large_order_threshold, tolerance,
                                 exp_limit, scale_limit),
                     values, flag, left);
}

void i_large_order_airy(const complex_pair& z, const double& order, const int& scaling,
                        const int& count, const complex_sequence& values, int& flag, int& left,
                        const double& large_order_threshold, const double& tolerance,
                        const double& exp_limit, const double& scale_limit) {
  airy_form form{};
  form.z = z;
  form.scaling = scaling;
  form.tolerance = tolerance;
  form.setup(order, count);
  i_large_order_form(form, z,
                     make_inputs(order, scaling, count, large_order_threshold, tolerance,
                                 exp_limit, scale_limit),
                     values, flag, left);
  // A member formed from an Airy value that was not computed is not a value either.
  if (form.airy_flag != 0) flag = form.airy_flag;
}

void i_large_order(const complex_pair& z, const double& order, const int& scaling,
                   const int& count, const complex_sequence& values, int& flag, const int& raise,
                   int& left, const double& large_order_threshold, const double& tolerance,
                   const double& exp_limit, const double& scale_limit) {
  flag = 0;
  const bool airy = std::fabs(z.im) > 1.7321 * std::fabs(z.re);
  auto form = airy ? i_large_order_airy : i_large_order_debye;
  int form_flag = 0;
  if (raise == 0) {
    form(z, order, scaling, count, values, form_flag, left, large_order_threshold, tolerance,
         exp_limit, scale_limit);
    flag = form_flag < 0 ? failure_flag(form_flag) : form_flag;
    return;
  }

  // Two members raise orders above the top, then down by recurrence.
  const double top = order + (count - 1);
  const double high = top + raise;
  double pair_re[2] = {0.0, 0.0};
  double pair_im[2] = {0.0, 0.0};
  const int two = 2;
  form(z, high, scaling, two, {pair_re, pair_im}, form_flag, left, large_order_threshold,
       tolerance, exp_limit, scale_limit);
  if (form_flag < 0) {
    flag = failure_flag(form_flag);
    return;
  }
  if (form_flag > 0) {
    left = count;
    flag = 0;
    return;
  }

  const double bound1 = 1000.0 * D1MACH(1) / tolerance;
  const double bounds[3] = {bound1, 1.0 / bound1, 1.0 / bound1};
  const complex_pair first{pair_re[0], pair_im[0]};
  const complex_pair second{pair_re[1], pair_im[1]};
  const double a = complex_abs(first);
  int level = 1;
  double scale = 1.0;
  if (a <= bounds[0]) {
    level = 0;
    scale = 1.0 / tolerance;
  } else if (a >= bounds[1]) {
    level = 2;
    scale = tolerance;
  }
  double cur_bound = bounds[level];
  double unscale = 1.0 / scale;
  complex_pair prev = times(second, scale);
  complex_pair cur = times(first, scale);
  const complex_pair g = two_over(z);

  // One step of I(nu-1) = (2 nu / z) I(nu) + I(nu+1) with the rescale test.
  auto step = [&](double nu) {
    const complex_pair t = cur;
    const complex_pair product = times(mul(g, t), nu);
    cur = {product.re + prev.re, product.im + prev.im};
    prev = t;
    const complex_pair tt = times(cur, unscale);
    if (level < 2 && larger_part(tt) > cur_bound) {
      level = level + 1;
      cur_bound = bounds[level];
      prev = times(prev, unscale);
      cur = tt;
      scale = scale * tolerance;
      unscale = 1.0 / scale;
      prev = times(prev, scale);
      cur = times(cur, scale);
    }
    return tt;
  };

  double j = raise;
  for (int s = 0; s < raise; ++s) {
    step(top + j);
    j = j - 1.0;
  }
  values.set(count - 1, times(cur, unscale));
  if (count == 1) return;
  j = count - 1;
  int k = count - 1;
  for (int s = 0; s < count - 1; ++s) {
    values.set(k - 1, step(order + j));
    j = j - 1.0;
    k = k - 1;
  }
}

}  // namespace bessel
