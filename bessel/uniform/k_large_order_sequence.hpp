// The common course of the large-order K paths, for either uniform expansion.
//
// The expansion is evaluated directly only where it must be:
//   1. the lowest members, until two consecutive members are representable (leading members
//      that underflow are zero and counted; on the left half plane they are zero too, and the
//      member is its continuation's I term, which the I term's own range test decides);
//   2. the highest member, as a range test of the whole sequence;
//   3. the members in between by the forward recurrence K(nu+1) = (2 nu / zt) K(nu) + K(nu-1),
//      carried at one of three scale levels;
//   4. for Re z < 0, the I terms of K(nu, z) = e^(-i pi m nu) K(nu, zt) - i pi m I(nu, zt) from
//      the top down, directly until two consecutive I terms are non-zero, then by the backward
//      recurrence I(nu-1) = I(nu+1) + (2 nu / zt) I(nu), which is stable in that direction.
// The expansion supplies the parameters of a member, its exponent and the complex factor in front
// of the exponential; the two parameter slots keep the stopping pair's parameters for reuse by
// the I terms, a third set those of the highest member.
#pragma once

#include "bessel/continuation/combine_continuation_terms.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/scale_table.hpp"
#include "bessel/core/underflow_check.hpp"

#include <cmath>

namespace bessel {
namespace large_order {

inline complex_pair mul(const complex_pair& a, const complex_pair& b) {
  complex_pair c{};
  complex_mul(a, b, c);
  return c;
}
inline complex_pair times(const complex_pair& a, double f) { return {a.re * f, a.im * f}; }
inline complex_pair plus(const complex_pair& a, const complex_pair& b) {
  return {a.re + b.re, a.im + b.im};
}
inline bool is_zero(const complex_pair& a) { return a.re == 0.0 && a.im == 0.0; }
inline double larger_part(const complex_pair& a) {
  return std::fmax(std::fabs(a.re), std::fabs(a.im));
}

// nu^2 / (x + zeta2) as conj(x + zeta2) q^2 with q = nu / |x + zeta2|: zeta1 - zeta2 + x without
// the cancellation of zeta2 - x (the exponent of the scaled K).
inline complex_pair order_square_over(const complex_pair& x, const complex_pair& zeta2,
                                      double nu) {
  const complex_pair d{x.re + zeta2.re, x.im + zeta2.im};
  const double q = nu / complex_abs(d);
  return {d.re * q * q, -d.im * q * q};
}

struct inputs {
  double order;
  int scaling;
  int rotation;
  int count;
  double tolerance;
  double exp_limit;
  double scale_limit;
  bool left_half_plane;
  complex_pair zt;  // the argument moved to the right half plane
};

inline inputs make_inputs(const complex_pair& z, const double& order, const int& scaling,
                          const int& rotation, const int& count, const double& tolerance,
                          const double& exp_limit, const double& scale_limit) {
  inputs in{};
  in.order = order;
  in.scaling = scaling;
  in.rotation = rotation;
  in.count = count;
  in.tolerance = tolerance;
  in.exp_limit = exp_limit;
  in.scale_limit = scale_limit;
  in.left_half_plane = z.re < 0.0;
  in.zt = (z.re >= 0.0) ? z : complex_pair{-z.re, -z.im};
  return in;
}

// Range classification of a member's exponent E: out of range beyond exp_limit (after adding
// the amplitude's logarithm when beyond scale_limit); the first member of a pair picks the level.
template <class Expansion, class Params>
bool classify(const Expansion& ex, const Params& p, const complex_pair& e, const inputs& in,
              bool first_of_pair, int& level, double& r) {
  r = e.re;
  if (std::fabs(r) > in.exp_limit) return false;
  if (first_of_pair) level = 1;
  if (std::fabs(r) >= in.scale_limit) {
    r = r + ex.log_amplitude(p);
    if (std::fabs(r) > in.exp_limit) return false;
    if (first_of_pair) {
      level = 0;
      if (r >= 0.0) level = 2;
    }
  }
  return true;
}

// factor exp(E) times the scale factor of the level; at level 1 the value must pass the
// underflow test to count as in range.
inline bool scaled_value(const complex_pair& factor, const complex_pair& e, const scale_table& st,
                         int level, double tolerance, complex_pair& v) {
  const double mag = std::exp(e.re) * st.computing[level];
  v = mul(factor, {mag * std::cos(e.im), mag * std::sin(e.im)});
  if (level != 0) return true;
  int indicator = 0;
  underflow_check(v, indicator, st.bound[0], tolerance);
  return indicator == 0;
}

template <class Expansion>
void k_large_order_sequence(Expansion& ex, const inputs& in, const complex_sequence& values,
                            int& flag) {
  using params = typename Expansion::params;
  flag = 0;
  const scale_table st = make_scale_table(in.tolerance);
  const int count = in.count;
  params slot[2]{};
  params top{};
  complex_pair sv[2] = {{0.0, 0.0}, {0.0, 0.0}};
  int pair = 1;
  int j = 1;
  int level = 1;
  double r = 0.0;

  // 1. Lowest members directly, until a pair is in range.
  int i = 1;
  for (; i <= count; ++i) {
    j = 1 - j;
    const double nu = in.order + (i - 1);
    ex.k_parameters(slot[j], nu);
    const complex_pair e = ex.exponent(slot[j], nu, true);
    complex_pair v{};
    bool in_range = classify(ex, slot[j], e, in, pair == 1, level, r);
    if (in_range) in_range = scaled_value(ex.k_factor(slot[j]), e, st, level, in.tolerance, v);
    ex.next_k_member();
    if (in_range) {
      v = ex.finish(v);
      sv[pair - 1] = v;
      values.set(i - 1, times(v, st.storing[level]));
      if (pair == 2) break;
      pair = 2;
      continue;
    }
    if (r > 0.0) {
      flag = -1;
      return;
    }
    values.set(i - 1, {0.0, 0.0});
    flag = flag + 1;
    pair = 1;
    if (i > 1 && !is_zero(values.get(i - 2))) {
      values.set(i - 2, {0.0, 0.0});
      flag = flag + 1;
    }
  }
  if (i > count) i = count;
  const int stopping = i;

  // 2. and 3. Range test of the highest member, then the forward recurrence.
  const double t = 1.0 / complex_abs(in.zt);
  const complex_pair rz{2.0 * in.zt.re * t * t, -2.0 * in.zt.im * t * t};
  complex_pair ck = times(rz, in.order + (stopping - 1));
  bool recur = stopping + 1 <= count;
  if (recur) {
    const double nu = in.order + (count - 1);
    ex.top_parameters(top, nu, in.rotation == 0 ? 1 : 0);
    const complex_pair e = ex.exponent(top, nu, true);
    r = e.re;
    bool in_range = false;
    if (std::fabs(r) > in.exp_limit) {
      in_range = false;
    } else if (std::fabs(r) < in.scale_limit) {
      in_range = true;
    } else {
      r = r + std::log(complex_abs(ex.phi(top)));
      in_range = std::fabs(r) < in.exp_limit;
    }
    if (!in_range) {
      if (r > 0.0) {
        flag = -1;
        return;
      }
      for (int k = 0; k < count; ++k) values.set(k, {0.0, 0.0});
      flag = count;
      if (!in.left_half_plane) return;
      recur = false;  // the members are their I terms alone
    }
  }
  if (recur) {
    complex_pair s1 = sv[0];
    complex_pair s2 = sv[1];
    double c = st.storing[level];
    double bound = st.bound[level];
    for (int m = stopping + 1; m <= count; ++m) {
      const complex_pair previous = s2;
      s2 = plus(mul(ck, previous), s1);
      s1 = previous;
      ck = plus(ck, rz);
      const complex_pair member = times(s2, c);
      values.set(m - 1, member);
      if (level < 2 && larger_part(member) > bound) {
        level = level + 1;
        bound = st.bound[level];
        s1 = times(times(s1, c), st.computing[level]);
        s2 = times(member, st.computing[level]);
        c = st.storing[level];
      }
    }
  }
  if (in.rotation == 0) return;

  // 4. The continuation: I terms from the top down.
  flag = 0;
  const double g_pi = (in.rotation >= 0) ? -3.141592653589793 : 3.141592653589793;
  const int ni = integer_part(in.order);
  const double nuf = in.order - ni;
  complex_pair cp{std::cos(nuf * g_pi), std::sin(nuf * g_pi)};
  if ((ni + count - 1) % 2 != 0) cp = {-cp.re, -cp.im};
  ex.start_continuation(g_pi, ni, nuf, count);
  int counter = 0;
  int kk = count;
  pair = 1;
  const int ib = stopping;
  const int ic = ib - 1;
  int i_level = 1;
  int done = count;
  // Member kk = e^(-i pi m nu) K(nu, zt) + (the I term w), the K term first brought to the
  // result's scale for scaling 2; then the next member down.
  auto join_member = [&](complex_pair w) {
    complex_pair u = values.get(kk - 1);
    if (in.scaling == 2) {
      int indicator = 0;
      combine_continuation_terms(in.zt, u, w, indicator, st.bound[0], in.scale_limit, counter);
      flag = flag + indicator;
    }
    values.set(kk - 1, plus(mul(cp, u), w));
    kk = kk - 1;
    cp = {-cp.re, -cp.im};
  };
  for (int k = 1; k <= count; ++k) {
    const double nu = in.order + (kk - 1);
    params* p = &top;
    if (count <= 2 || kk == ib || kk == ic) {
      p = &slot[j];
      j = 1 - j;
      ex.i_parameters(*p, nu, true);
    } else if (kk == count && ib < count) {
      ex.i_parameters(top, nu, true);
    } else {
      ex.i_parameters(top, nu, false);
    }
    const complex_pair e = ex.exponent(*p, nu, false);
    complex_pair w{0.0, 0.0};
    bool in_range = classify(ex, *p, e, in, pair == 1, i_level, r);
    if (in_range) {
      if (!scaled_value(ex.i_factor(*p), e, st, i_level, in.tolerance, w)) w = {0.0, 0.0};
    } else {
      if (r > 0.0) {
        flag = -1;
        return;
      }
      w = {0.0, 0.0};
    }
    w = ex.finish(w);
    sv[pair - 1] = w;
    const complex_pair c2 = w;
    join_member(times(w, st.storing[i_level]));
    ex.next_i_member();
    if (is_zero(c2)) {
      pair = 1;
    } else if (pair == 2) {
      done = k;
      break;
    } else {
      pair = 2;
    }
  }

  // The rest by the backward recurrence of I.
  const int il = count - done;
  if (il == 0) return;
  complex_pair s1 = sv[0];
  complex_pair s2 = sv[1];
  double c = st.storing[i_level];
  double bound = st.bound[i_level];
  double fn = ni + il;
  for (int m = 0; m < il; ++m) {
    const complex_pair previous = s2;
    s2 = plus(s1, times(mul(rz, previous), fn + nuf));
    s1 = previous;
    fn = fn - 1.0;
    const complex_pair unscaled = times(s2, c);
    join_member(unscaled);
    // Where |zt| < nu the I terms grow as the order descends, and the top member's range test
    // says nothing about the lower ones: a member beyond the largest double (or NaN from an
    // infinite term) is an overflow, not a value.
    if (!(larger_part(values.get(kk)) <= st.bound[2])) {
      flag = -1;
      return;
    }
    if (i_level < 2 && larger_part(unscaled) > bound) {
      i_level = i_level + 1;
      bound = st.bound[i_level];
      s1 = times(times(s1, c), st.computing[i_level]);
      s2 = times(unscaled, st.computing[i_level]);
      c = st.storing[i_level];
    }
  }
}

}  // namespace large_order
}  // namespace bessel
