// Underflow control for K far out on the right half plane, unscaled.
//
// For Re z above scale_limit the factor exp(-z) of K would underflow on its own, so the members
// are carried as c = K * exp(zs) and only their level-1 form exp(ln c - zs) / tolerance is ever
// formed, through the complex logarithm. Because K grows with the order, the members that
// underflow form a leading block: the routine tests members 1 and 2, and if needed climbs with
// the forward recurrence K(mu+1) = (2 mu / z) K(mu) + K(mu-1) on the carried values until two
// consecutive members are on scale. While climbing, the carried values are rescaled by
// exp(-exp_limit) (and zs lowered by exp_limit) whenever ln|c| reaches exp_limit / 2, so they never
// overflow. A member on scale that is not followed by another one on scale is dropped, so that
// the caller always restarts its recurrence from a trustworthy pair.
#include "bessel/core/k_scaled_recurrence.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/underflow_check.hpp"

#include <cmath>

namespace bessel {
namespace {

// The on-scale test of a carried value. Returns true and the level-1 form in `level_one` when the
// value is on scale; `log_modulus` receives ln|c| in either case.
bool on_scale(const complex_pair& c, const complex_pair& zs, const double& bound,
              const double& tolerance, const double& exp_limit, double& log_modulus,
              complex_pair& level_one) {
  log_modulus = std::log(complex_abs(c));
  if (log_modulus - zs.re < -exp_limit) return false;
  complex_pair lz{};
  int log_error = 0;
  // Cannot fail: c = 0 has log_modulus = -inf and returned above.
  complex_log(c, lz, log_error);
  const double qr = lz.re - zs.re;
  const double qi = lz.im - zs.im;
  const double mag = std::exp(qr) / tolerance;
  level_one = {mag * std::cos(qi), mag * std::sin(qi)};
  int indicator = 0;
  underflow_check(level_one, indicator, bound, tolerance);
  return indicator == 0;
}

void zero_leading(const complex_sequence& values, int members) {
  for (int k = 0; k < members; ++k) values.set(k, {0.0, 0.0});
}

}  // namespace

void k_scaled_recurrence(const complex_pair& zs, const double& order, const int& count,
                         const complex_sequence& values, int& flag, const complex_pair& w,
                         const double& bound, const double& tolerance, const double& exp_limit) {
  flag = 0;
  int last = 0;  // 1-based index of the last member found on scale, 0 for none
  complex_pair carried[2] = {{0.0, 0.0}, {0.0, 0.0}};
  double log_modulus = 0.0;
  complex_pair level_one{};

  const int first_members = count < 2 ? count : 2;
  for (int i = 1; i <= first_members; ++i) {
    carried[i - 1] = values.get(i - 1);
    flag = flag + 1;
    values.set(i - 1, {0.0, 0.0});
    if (on_scale(carried[i - 1], zs, bound, tolerance, exp_limit, log_modulus, level_one)) {
      values.set(i - 1, level_one);
      last = i;
      flag = flag - 1;
    }
  }
  if (count == 1) return;
  if (last <= 1) {
    // Member 2 is not on scale: member 1 cannot start a recurrence alone.
    values.set(0, {0.0, 0.0});
    flag = 2;
  }
  if (count == 2 || flag == 0) return;

  complex_pair ck{(order + 1.0) * w.re, (order + 1.0) * w.im};
  complex_pair s1 = carried[0];
  complex_pair s2 = carried[1];
  const double half = 0.5 * exp_limit;
  const double rescale = std::exp(-exp_limit);
  complex_pair shift = zs;
  for (int i = 3; i <= count; ++i) {
    const complex_pair pt = s2;
    complex_mul(ck, pt, s2);
    s2 = {s2.re + s1.re, s2.im + s1.im};
    s1 = pt;
    ck = {ck.re + w.re, ck.im + w.im};

    flag = flag + 1;
    values.set(i - 1, {0.0, 0.0});
    if (on_scale(s2, shift, bound, tolerance, exp_limit, log_modulus, level_one)) {
      values.set(i - 1, level_one);
      flag = flag - 1;
      if (last == i - 1) {
        flag = i - 2;
        zero_leading(values, i - 2);
        return;
      }
      last = i;
    } else if (log_modulus >= half) {
      shift.re = shift.re - exp_limit;
      s1 = {s1.re * rescale, s1.im * rescale};
      s2 = {s2.re * rescale, s2.im * rescale};
    }
  }
  flag = (last == count) ? count - 1 : count;
  zero_leading(values, flag);
}

}  // namespace bessel
