// K(nu + k, z) for Re z >= 0 and moderate orders: start pair, forward recurrence, underflow guard.
//
// The order is split as n + nu with -1/2 < nu <= 1/2 (n from the single-precision integer part of
// order + 1/2). The pair K(nu, z), K(nu + 1, z) comes from
//   - Temme's series (|z| <= 2): K(nu, z) = sum_j c_j f_j and K(nu+1, z) = (2/z) sum_j c_j
//     (p_j - j f_j), with c_j = (z^2/4)^j / j! and f_j, p_j, q_j Temme's recurrences started from
//     the Gamma-function combinations g1, g2 (DLMF 10.31.1 reorganised; Temme 1975);
//   - the closed form K(±1/2, z) = sqrt(pi / (2z)) exp(-z) (DLMF 10.39.2) for |nu| = 1/2;
//   - otherwise Miller's backward recurrence for the confluent hypergeometric U-ratios, normalised
//     by the sum of its members and the factor sqrt(pi / (2z)) exp(-z) (DLMF 13.2, 10.39.6); the
//     number of backward steps comes from an empirical formula below |z| = r2 and from a trial
//     forward recurrence in real arithmetic above it.
// Then the forward recurrence K(mu + 1) = (2 mu / z) K(mu) + K(mu - 1) climbs to the requested
// orders at one of three scale levels, so that neither overflow nor underflow can occur in
// between. For unscaled values with Re z > scale_limit the factor exp(-z) would underflow by
// itself: it is left out ("guarded mode"), the logarithm of the magnitude is tracked, and
// k_scaled_recurrence decides which leading members underflow.
//
// Hazards: Temme's series needs ln(2/z) and 1/Gamma(1 +- nu); (2/z) K(nu+1) overflows for tiny z
// unless formed at level 3. Miller's step count grows near |z| = 2 and on the imaginary axis.
#include "bessel/core/k_right_half_plane.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/k_scaled_recurrence.hpp"
#include "bessel/core/log_gamma.hpp"
#include "bessel/core/scale_table.hpp"
#include "bessel/core/underflow_check.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr double pi = 3.141592653589793;
constexpr double half_pi = 1.5707963267948966;
constexpr double sqrt_half_pi = 1.2533141373155003;
constexpr double series_radius = 2.0;

// -g1(nu) = tc[0] + tc[1] nu^2 + ... + tc[7] nu^14; tc[0] is Euler's constant. The stored values
// of the classical expansion, used as they stand.
constexpr double temme_coefficients[8] = {
    0.5772156649015329,      -0.04200263503409524,  -0.04219773455554433,
    0.0072189432466631,      -0.00021524167411495098, -2.013485478078824e-05,
    1.133027231981696e-06,   6.116095104481416e-09,
};

// The working state shared by the start-value methods and the recurrences.
struct k_state {
  // Inputs and set-up quantities.
  complex_pair z;
  double order;
  int scaling;
  int count;
  complex_sequence values;
  double tolerance;
  double exp_limit;
  double scale_limit;
  scale_table scales;
  double a;        // |z|
  complex_pair w;  // 2/z
  int n;           // integer part of the order
  double nu;       // fractional part, -1/2 < nu <= 1/2
  double nu2;      // nu^2, or 0 when |nu| <= tolerance
  bool guarded;
  // Recurrence state.
  int level;  // scale level, 0..2
  complex_pair s1;
  complex_pair s2;
  complex_pair ck;
};

complex_pair scaled(const complex_pair& v, double factor) {
  return {v.re * factor, v.im * factor};
}

double larger_part(const complex_pair& v) { return std::fmax(std::fabs(v.re), std::fabs(v.im)); }

// One forward step: s2 <- ck s2 + s1, s1 <- old s2, ck <- ck + w.
void forward_step(k_state& st) {
  const complex_pair previous = st.s2;
  complex_pair product{};
  complex_mul(st.ck, previous, product);
  st.s2 = {product.re + st.s1.re, product.im + st.s1.im};
  st.s1 = previous;
  st.ck = {st.ck.re + st.w.re, st.ck.im + st.w.im};
}

// Moves the pair to the next scale level when the just-formed member pv (= s2 times the storing
// factor of the current level) exceeds the level's bound.
void raise_level_if_needed(k_state& st, const complex_pair& pv) {
  if (st.level >= 2) return;
  if (larger_part(pv) <= st.scales.bound[st.level]) return;
  const double u = st.scales.storing[st.level];
  st.level = st.level + 1;
  const double g = st.scales.computing[st.level];
  st.s1 = scaled(scaled(st.s1, u), g);
  st.s2 = scaled(pv, g);
}

// Storing the sequence from the pair (s1, s2) = (K(order), K(order + 1)) at the current level.
void store_sequence(k_state& st) {
  const double u = st.scales.storing[st.level];
  st.values.set(0, scaled(st.s1, u));
  if (st.count == 1) return;
  st.values.set(1, scaled(st.s2, u));
  if (st.count == 2) return;
  for (int i = 3; i <= st.count; ++i) {
    forward_step(st);
    const complex_pair pv = scaled(st.s2, st.scales.storing[st.level]);
    st.values.set(i - 1, pv);
    raise_level_if_needed(st, pv);
  }
}

// The store loop entered at member `first` (1-based) with the pair already at the current level.
void store_from(k_state& st, int first) {
  for (int i = first; i <= st.count; ++i) {
    forward_step(st);
    const complex_pair pv = scaled(st.s2, st.scales.storing[st.level]);
    st.values.set(i - 1, pv);
    raise_level_if_needed(st, pv);
  }
}

// Scaled forward steps i = first..steps, then storing.
void scaled_steps_then_store(k_state& st, int first, int steps) {
  for (int i = first; i <= steps; ++i) {
    forward_step(st);
    raise_level_if_needed(st, scaled(st.s2, st.scales.storing[st.level]));
  }
  if (st.count == 1) st.s1 = st.s2;
  store_sequence(st);
}

// Guarded storing: the first one or two members are carried without exp(-zs); the underflow
// decision is made by k_scaled_recurrence, and the recurrence goes on at level 1 from the first
// pair on scale.
void guarded_store(k_state& st, const complex_pair& zs, int& flag) {
  st.values.set(0, st.s1);
  if (st.count > 1) st.values.set(1, st.s2);
  k_scaled_recurrence(zs, st.order, st.count, st.values, flag, st.w, st.scales.bound[0],
                      st.tolerance, st.exp_limit);
  const int remaining = st.count - flag;
  if (remaining <= 0) return;
  const int k1 = flag + 1;
  st.s1 = st.values.get(k1 - 1);
  st.values.set(k1 - 1, scaled(st.s1, st.tolerance));
  if (remaining == 1) return;
  const int k2 = flag + 2;
  st.s2 = st.values.get(k2 - 1);
  st.values.set(k2 - 1, scaled(st.s2, st.tolerance));
  if (remaining == 2) return;
  const double first_order = st.order + (k2 - 1);
  st.ck = {first_order * st.w.re, first_order * st.w.im};
  st.level = 0;
  store_from(st, k2 + 1);
}

// Guarded forward steps before the first stored member. The carried pair equals the true values
// times exp(zs); each new member is tested on scale through its logarithm, and once two
// consecutive members are on scale the recurrence continues at level 1 in ordinary arithmetic.
void guarded_steps(k_state& st, int steps, int& flag) {
  const double half = 0.5 * st.exp_limit;
  const double rescale = std::exp(-st.exp_limit);
  complex_pair zs = st.z;
  int last = -1;
  int slot = 1;
  complex_pair buffer[2] = {{0.0, 0.0}, {0.0, 0.0}};
  for (int i = 1; i <= steps; ++i) {
    forward_step(st);
    const double l = std::log(complex_abs(st.s2));
    bool member_on_scale = false;
    if (!(-zs.re + l < -st.exp_limit)) {
      complex_pair lz{};
      int log_error = 0;
      // Cannot fail: s2 = 0 has l = -inf and does not pass the test above.
      complex_log(st.s2, lz, log_error);
      const double qr = -zs.re + lz.re;
      const double qi = -zs.im + lz.im;
      const double mag = std::exp(qr) / st.tolerance;
      const complex_pair v{mag * std::cos(qi), mag * std::sin(qi)};
      int indicator = 0;
      underflow_check(v, indicator, st.scales.bound[0], st.tolerance);
      if (indicator == 0) {
        member_on_scale = true;
        slot = 1 - slot;
        buffer[slot] = v;
      }
    }
    if (member_on_scale) {
      if (last == i - 1) {
        st.level = 0;
        st.s2 = buffer[slot];
        st.s1 = buffer[1 - slot];
        // The remaining steps (none when i = steps) continue in ordinary scaled arithmetic.
        scaled_steps_then_store(st, i + 1, steps);
        return;
      }
      last = i;
    } else if (l >= half) {
      zs.re = zs.re - st.exp_limit;
      st.s1 = scaled(st.s1, rescale);
      st.s2 = scaled(st.s2, rescale);
    }
  }
  if (st.count == 1) st.s1 = st.s2;
  guarded_store(st, zs, flag);
}

// From the start pair (nu, nu + 1) to the first requested member, then storing.
void forward_to_first_member(k_state& st, int& flag) {
  st.ck = scaled(st.w, st.nu + 1.0);
  const int steps = (st.count == 1) ? st.n - 1 : st.n;
  if (steps <= 0) {
    if (st.count <= 1) st.s1 = st.s2;
    if (st.guarded) {
      guarded_store(st, st.z, flag);
    } else {
      store_sequence(st);
    }
    return;
  }
  if (st.guarded) {
    guarded_steps(st, steps, flag);
    return;
  }
  scaled_steps_then_store(st, 1, steps);
}

// Temme's series for |z| <= 2 and |nu| != 1/2.
void temme_series(k_state& st, int& flag) {
  const double nu = st.nu;
  const double tolerance = st.tolerance;
  complex_pair lw{};
  int log_error = 0;
  // Cannot fail: w = 2/z with 0 < |z| <= 2 is finite and not 0.
  complex_log(st.w, lw, log_error);
  const complex_pair mw = scaled(lw, nu);
  complex_pair sh{}, ch{};
  complex_sinh_cosh(mw, sh, ch);

  double fc = 1.0;
  if (nu != 0.0) {
    fc = nu * pi;
    fc = fc / std::sin(fc);
    lw = {sh.re / nu, sh.im / nu};
  }
  int gamma_error = 0;
  // Cannot fail: |nu| < 1/2 here, so 1 + nu > 1/2.
  const double t2 = std::exp(-log_gamma(1.0 + nu, gamma_error));  // 1/Gamma(1 + nu)
  const double t1 = 1.0 / (t2 * fc);                               // 1/Gamma(1 - nu)

  double g1 = 0.0;
  if (std::fabs(nu) > 0.1) {
    g1 = (t1 - t2) / (nu + nu);
  } else {
    // Near nu = 0 the difference t1 - t2 cancels; sum the even series of -g1 instead.
    double s = temme_coefficients[0];
    double u = 1.0;
    for (int k = 1; k < 8; ++k) {
      u = u * st.nu2;
      const double term = temme_coefficients[k] * u;
      s = s + term;
      if (std::fabs(term) < tolerance) break;
    }
    g1 = -s;
  }
  const double g2 = (t1 + t2) * 0.5;

  complex_pair f{fc * (ch.re * g1 + lw.re * g2), fc * (ch.im * g1 + lw.im * g2)};
  complex_pair e{};
  complex_exp(mw, e);
  complex_pair p{0.5 * e.re / t2, 0.5 * e.im / t2};
  complex_pair q{};
  complex_div({0.5, 0.0}, e, q);
  q = {q.re / t1, q.im / t1};

  complex_pair s1 = f;
  complex_pair s2 = p;
  complex_pair c{1.0, 0.0};
  double d = 1.0;
  double a1 = 1.0;
  double bk = 1.0 - st.nu2;
  const bool one_member = (st.n == 0 && st.count == 1);

  if (st.a >= tolerance) {
    complex_pair zq{};
    complex_mul(st.z, st.z, zq);
    zq = scaled(zq, 0.25);
    const double h = 0.25 * st.a * st.a;
    do {
      f = {(f.re * d + p.re + q.re) / bk, (f.im * d + p.im + q.im) / bk};
      p = scaled(p, 1.0 / (d - nu));
      q = scaled(q, 1.0 / (d + nu));
      complex_mul(c, zq, c);
      c = scaled(c, 1.0 / d);
      complex_pair term{};
      complex_mul(c, f, term);
      s1 = {s1.re + term.re, s1.im + term.im};
      if (!one_member) {
        complex_mul(c, {p.re - d * f.re, p.im - d * f.im}, term);
        s2 = {s2.re + term.re, s2.im + term.im};
      }
      a1 = a1 * h * (1.0 / d);
      bk = ((bk + d) + d) + 1.0;
      d = d + 1.0;
    } while (a1 > tolerance);
  }

  if (one_member) {
    if (st.scaling == 2) {
      complex_pair ez{};
      complex_exp(st.z, ez);
      complex_mul(s1, ez, s1);
    }
    st.values.set(0, s1);
    return;
  }

  // (2/z) K(nu + 1) grows like (|z|/2)^-(order+1): form it at level 3 when that approaches the
  // overflow limit.
  st.level = 1;
  if ((st.order + 1.0) * std::fabs(lw.re) > st.scale_limit) st.level = 2;
  const double g = st.scales.computing[st.level];
  complex_mul(scaled(s2, g), st.w, s2);
  s1 = scaled(s1, g);
  if (st.scaling == 2) {
    complex_pair ez{};
    complex_exp(st.z, ez);
    complex_mul(s1, ez, s1);
    complex_mul(s2, ez, s2);
  }
  st.s1 = s1;
  st.s2 = s2;
  st.guarded = false;
  forward_to_first_member(st, flag);
}

// Number of backward Miller steps, by formula below |z| = r2 or by a trial forward recurrence
// above it. Returns false when the trial recurrence does not settle within 30 steps.
bool miller_step_estimate(const k_state& st, double ak, double& fk) {
  const double tolerance = st.tolerance;
  const double a = st.a;
  double t = (I1MACH(14) - 1) * D1MACH(5) * 3.321928094;
  if (t < 12.0) t = 12.0;
  if (t > 60.0) t = 60.0;
  const double r2 = 0.6666666666666666 * t - 6.0;
  const double theta = (st.z.re == 0.0) ? half_pi : std::fabs(std::atan(st.z.im / st.z.re));

  if (r2 > a) {
    const double s = std::sqrt(a);
    double u = 1.8976999933151775 * ak / (tolerance * std::sqrt(s));
    const double alpha = 3.0 * theta / (1.0 + a);
    const double beta = 14.7 * theta / (28.0 + a);
    u = (std::log(u) + a * std::cos(alpha) / (1.0 + 0.008 * a)) / std::cos(beta);
    fk = 0.12125 * u * u / a + 1.5;
    return true;
  }

  const double et = ak / ((a * pi) * tolerance);
  fk = 1.0;
  if (et < 1.0) return true;
  double kq = 2.0;
  double ck = a + a + 2.0;
  double p1 = 0.0;
  double p2 = 1.0;
  double q4 = 0.25 - st.nu2;
  bool settled = false;
  for (int step = 0; step < 30; ++step) {
    const double r = q4 / kq;
    const double cb = ck / (fk + 1.0);
    const double pt = p2;
    p2 = cb * p2 - p1 * r;
    p1 = pt;
    ck = ck + 2.0;
    kq = kq + fk + fk + 2.0;
    q4 = q4 + fk + fk;
    fk = fk + 1.0;
    if (et < std::fabs(p2) * fk) {
      settled = true;
      break;
    }
  }
  if (!settled) return false;
  fk = fk + 1.909859317102744 * theta * std::sqrt(r2 / a);
  return true;
}

// Start pair for |z| > 2 or |nu| = 1/2: closed form or Miller's backward recurrence.
void miller_start(k_state& st, int& flag) {
  const complex_pair z = st.z;
  complex_pair root{};
  complex_sqrt(z, root);
  complex_pair cf{};
  complex_div({sqrt_half_pi, 0.0}, root, cf);  // sqrt(pi / (2z))
  st.level = 1;
  if (st.scaling == 1) {
    if (z.re > st.scale_limit) {
      st.guarded = true;
    } else {
      const double m = std::exp(-z.re) * st.scales.computing[1];
      complex_mul(cf, {m * std::cos(z.im), -m * std::sin(z.im)}, cf);
    }
  }

  // 1/4 - nu^2 enters the recurrence coefficients with its sign. It is >= 0 for |nu| <= 1/2, but
  // an order just below a half-odd integer (1.49999999, say) rounds up in single precision and
  // leaves nu slightly below -1/2, where 1/4 - nu^2 is negative: its absolute value would make
  // the recurrence compute a different function (errors of about |nu + 1/2|).
  const double q4_start = 0.25 - st.nu2;
  const double ak = std::fabs(std::cos(pi * st.nu));
  if (std::fabs(st.nu) == 0.5 || ak == 0.0 || q4_start == 0.0) {
    // K(+-1/2, z) = sqrt(pi / (2z)) exp(-z).
    st.s1 = cf;
    st.s2 = cf;
    forward_to_first_member(st, flag);
    return;
  }

  double fk = 0.0;
  if (!miller_step_estimate(st, ak, fk)) {
    flag = -2;
    return;
  }

  const int steps = integer_part(fk);
  fk = steps;
  const double q4 = q4_start;
  double kq = fk * fk;
  complex_pair p1{0.0, 0.0};
  complex_pair p2{st.tolerance, 0.0};
  complex_pair sm = p2;
  for (int i = 0; i < steps; ++i) {
    const double a1 = kq - fk;
    const double r = (kq + fk) / (a1 + q4);
    const double rk = 2.0 / (fk + 1.0);
    const complex_pair cb{(fk + z.re) * rk, z.im * rk};
    const complex_pair pt = p2;
    p2 = {(pt.re * cb.re - pt.im * cb.im - p1.re) * r, (pt.im * cb.re + pt.re * cb.im - p1.im) * r};
    p1 = pt;
    sm = {sm.re + p2.re, sm.im + p2.im};
    kq = a1 - fk + 1.0;
    fk = fk - 1.0;
  }

  // s1 = cf p2 / sm, with p2/sm formed as (p2/|sm|) conj(sm)/|sm| so that neither factor can
  // overflow.
  double tm = complex_abs(sm);
  complex_pair s1 = scaled(p2, 1.0 / tm);
  const complex_pair sm_inverse{sm.re / tm, -sm.im / tm};
  complex_mul(cf, s1, s1);
  complex_mul(s1, sm_inverse, s1);
  st.s1 = s1;

  if (st.n > 0 || st.count > 1) {
    // K(nu + 1) = K(nu) (1 + (nu + 1/2 - p1/p2) / z).
    tm = complex_abs(p2);
    const complex_pair p1_scaled = scaled(p1, 1.0 / tm);
    const complex_pair p2_inverse{p2.re / tm, -p2.im / tm};
    complex_pair ratio{};
    complex_mul(p1_scaled, p2_inverse, ratio);
    complex_pair correction{st.nu + 0.5 - ratio.re, -ratio.im};
    complex_div(correction, z, correction);
    correction.re = correction.re + 1.0;
    complex_mul(correction, st.s1, st.s2);
    forward_to_first_member(st, flag);
    return;
  }

  if (st.guarded) {
    guarded_store(st, z, flag);
  } else {
    store_sequence(st);
  }
}

}  // namespace

void k_right_half_plane(const complex_pair& z, const double& order, const int& scaling,
                        const int& count, const complex_sequence& values, int& flag,
                        const double& tolerance, const double& exp_limit,
                        const double& scale_limit) {
  k_state st{};
  st.z = z;
  st.order = order;
  st.scaling = scaling;
  st.count = count;
  st.values = values;
  st.tolerance = tolerance;
  st.exp_limit = exp_limit;
  st.scale_limit = scale_limit;
  flag = 0;
  st.guarded = false;

  st.a = complex_abs(z);
  st.scales = make_scale_table(tolerance);
  const double r = 1.0 / st.a;
  st.w = {(z.re * r + z.re * r) * r, (-z.im * r + (-z.im * r)) * r};
  st.n = integer_part(order + 0.5);
  st.nu = order - st.n;
  if (std::fabs(st.nu) == 0.5) {
    st.nu2 = st.nu * st.nu;
    miller_start(st, flag);
    return;
  }
  st.nu2 = (std::fabs(st.nu) > tolerance) ? st.nu * st.nu : 0.0;
  if (st.a > series_radius) {
    miller_start(st, flag);
    return;
  }
  temme_series(st, flag);
}

}  // namespace bessel
