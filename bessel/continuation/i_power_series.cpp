// I(nu, z) by its ascending series (DLMF 10.25.2)
//   I(nu, z) = (z/2)^nu / Gamma(nu+1) sum_j q^j / (j! (nu+1)...(nu+j)),  q = (z/2)^2.
//
// Only the two members of highest order are summed; the lower ones follow by the backward
// recurrence I(nu-1) = (2 nu / z) I(nu) + I(nu+1) (DLMF 10.29.1), stable in that direction. The
// leading factor (z/2)^nu / Gamma(nu+1) is formed through its logarithm and tested for underflow
// from the top order down: members that underflow are zero and counted. If |z|^2/4 exceeds the
// order of an underflowing member the series is the wrong method for the rest, and the routine
// hands the remaining members back (negative flag). Near the underflow limit the sums are carried
// times 1/tolerance ("scaled mode") and tested with underflow_check so that a member whose phase
// would be lost counts as underflowed.
#include "bessel/continuation/i_power_series.hpp"

#include "bessel/continuation/i_backward_recurrence.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/log_gamma.hpp"
#include "bessel/core/underflow_check.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {
namespace {

// Members 1..count for |z| below the range where the series can be formed: I(0, z) = 1, every
// other order 0.
void small_argument_fill(const double& order, const int& count, const complex_sequence& values) {
  values.set(0, {order == 0.0 ? 1.0 : 0.0, 0.0});
  for (int k = 1; k < count; ++k) values.set(k, {0.0, 0.0});
}

// mag e^(+-i nu pi/2), the leading factor's phase on the imaginary axis, as i^(+-n) times the
// phase of the fractional part f = nu - n. The rounded product nu pi/2 would give the exactly
// real or imaginary value of an integer order a spurious other part of relative size
// ~ nu eps; in the scaled mode underflow_check would take that part for a lost phase and zero a
// representable member.
complex_pair imaginary_axis_lead(const double& mag, const double& nu, bool upper) {
  constexpr double half_pi = 1.5707963267948966;
  const int n = integer_part(nu);
  const double f = (nu - n) * half_pi;
  const double c = mag * std::cos(f);
  const double s = mag * std::sin(f);
  complex_pair lead{c, s};
  switch (n % 4) {
    case 1: lead = {-s, c}; break;
    case 2: lead = {-c, -s}; break;
    case 3: lead = {s, -c}; break;
    default: break;
  }
  if (!upper) lead.im = -lead.im;
  return lead;
}

}  // namespace

void i_power_series(const complex_pair& z, const double& order, const int& scaling,
                    const int& count, const complex_sequence& values, int& flag,
                    const double& tolerance, const double& exp_limit, const double& scale_limit) {
  flag = 0;
  const double az = complex_abs(z);
  if (az == 0.0) {
    small_argument_fill(order, count, values);
    return;
  }
  const double tiny = 1000.0 * D1MACH(1);
  const double sqrt_tiny = std::sqrt(tiny);
  double store_scale = 1.0;
  bool scaled_mode = false;
  double up = 1.0;
  double low_bound = 0.0;
  if (az < tiny) {
    flag = (order == 0.0) ? count - 1 : count;
    small_argument_fill(order, count, values);
    return;
  }

  const complex_pair half_z{0.5 * z.re, 0.5 * z.im};
  complex_pair q{0.0, 0.0};
  if (az > sqrt_tiny) complex_mul(half_z, half_z, q);
  const double abs_q = complex_abs(q);
  int top = count;
  complex_pair log_half_z{};
  int log_error = 0;
  // Cannot fail: |z| >= 1000 D1MACH(1) here (smaller |z| returned above), so z/2 is not 0.
  // Neither can log_gamma below: its argument nu + 1 is at least 1.
  complex_log(half_z, log_half_z, log_error);

  complex_pair saved[2] = {{0.0, 0.0}, {0.0, 0.0}};
  for (;;) {
    // Leading factor (z/2)^nu / Gamma(nu+1) of the top member, by its logarithm.
    double nu = order + (top - 1);
    int gamma_error = 0;
    complex_pair lead_log{nu * log_half_z.re, nu * log_half_z.im};
    lead_log.re = lead_log.re - log_gamma(nu + 1.0, gamma_error);
    if (scaling == 2) lead_log.re = lead_log.re - z.re;

    bool underflow = !(lead_log.re > -exp_limit);
    if (!underflow) {
      if (lead_log.re <= -scale_limit) {
        scaled_mode = true;
        up = 1.0 / tolerance;
        store_scale = tolerance;
        low_bound = tiny * up;
      }
      double mag = std::exp(lead_log.re);
      if (scaled_mode) mag = mag * up;
      complex_pair lead{mag * std::cos(lead_log.im), mag * std::sin(lead_log.im)};
      if (z.re == 0.0) lead = imaginary_axis_lead(mag, nu, z.im > 0.0);
      const double stop_level = tolerance * abs_q / (nu + 1.0);
      const int direct = top < 2 ? top : 2;
      for (int i = 1; i <= direct; ++i) {
        const int member = top - i + 1;
        nu = order + (top - i);
        complex_pair sum{1.0, 0.0};
        if (!(abs_q < tolerance * (nu + 1.0))) {
          complex_pair term{1.0, 0.0};
          double inc = nu + 3.0;
          double div = nu + 1.0;
          double est = 2.0;
          do {
            complex_mul(term, q, term);
            term = {term.re * (1.0 / div), term.im * (1.0 / div)};
            sum = {sum.re + term.re, sum.im + term.im};
            const double previous_div = div;
            div = div + inc;
            inc = inc + 2.0;
            est = est * abs_q * (1.0 / previous_div);
          } while (est > stop_level);
        }
        complex_pair val{};
        complex_mul(sum, lead, val);
        saved[i - 1] = val;
        if (scaled_mode) {
          int indicator = 0;
          underflow_check(val, indicator, low_bound, tolerance);
          if (indicator != 0) {
            underflow = true;
            break;
          }
        }
        values.set(member - 1, {val.re * store_scale, val.im * store_scale});
        if (i < direct) {
          complex_div(lead, half_z, lead);
          lead = {lead.re * nu, lead.im * nu};
        }
      }
    }
    if (underflow) {
      // The member in hand underflows: zero the top member and go one order down, unless |z|^2/4
      // is beyond the order, where the series is not the method for the rest.
      flag = flag + 1;
      values.set(top - 1, {0.0, 0.0});
      if (abs_q > nu) {
        flag = -flag;
        return;
      }
      top = top - 1;
      if (top == 0) return;
      continue;
    }
    break;
  }

  if (top <= 2) return;
  int k = top - 2;
  double ord = k;
  const double inv = 1.0 / az;
  const complex_pair g{(2.0 * z.re * inv) * inv, (-2.0 * z.im * inv) * inv};
  int first = 3;
  if (scaled_mode) {
    // Recur on the scaled values until a member is safely above the underflow bound, then go on
    // with the stored, unscaled members.
    complex_pair prev = saved[0];
    complex_pair cur = saved[1];
    bool switched = false;
    for (int l = 3; l <= top; ++l) {
      const complex_pair c = cur;
      complex_pair step{};
      complex_mul({(ord + order) * g.re, (ord + order) * g.im}, c, step);
      cur = {prev.re + step.re, prev.im + step.im};
      prev = c;
      const complex_pair stored{cur.re * store_scale, cur.im * store_scale};
      values.set(k - 1, stored);
      ord = ord - 1.0;
      k = k - 1;
      if (complex_abs(stored) > low_bound) {
        first = l + 1;
        switched = true;
        break;
      }
    }
    if (!switched || first > top) return;
  }
  i_backward_recurrence(g, order, k, ord, top - first + 1, values);
}

}  // namespace bessel
