// I(nu, z) by its ascending series (DLMF 10.25.2)
//   I(nu, z) = (z/2)^nu / Gamma(nu+1) sum_j q^j / (j! (nu+1)...(nu+j)),  q = (z/2)^2.
//
// Region: |z| <= 2, or |z|^2/4 <= top order + 1. Only the two members of highest order are
// summed; the lower ones follow by the backward recurrence I(nu-1) = (2 nu / z) I(nu) + I(nu+1)
// (DLMF 10.29.1), stable in that direction. The leading factor (z/2)^nu / Gamma(nu+1) is formed
// through its logarithm and tested for underflow from the top order down: members that
// underflow are zero and counted. If |z|^2/4 exceeds the order of an underflowing member the
// series is the wrong method for the rest, and the routine hands the remaining members back
// (negative flag).
// Hazards: near the underflow limit the sums are carried times 1/tolerance ("scaled mode") and
// tested with underflow_check so that a member whose phase would be lost counts as underflowed;
// on the imaginary axis the leading factor's phase is the exact order phase, so that the exactly
// real or imaginary value of an integer order gets no spurious other part. The factor's
// logarithm reaches -700 at tiny |z|; its roundings (of ln|z/2| times nu, of the sums, and of the
// top order order + top - 1 times ln|z/2|) would be a relative error of up to 700 eps in the top
// member and, through the recurrence, in every lower one, and ln Gamma's own error (up to 1.5 eps
// ln Gamma) as much. They are found exactly (two-sum, Dekker's product, ln|z/2| split at a
// multiple of ln 2, ln Gamma by Stirling's series in two parts) and the factor corrected by them
// where they exceed 128 eps; elsewhere it is formed as it always was.
//
// Accuracy: 1e-13 + eps |ln|I|| (2e-13 + ... above order 50) against max(|I(nu)|, |I(nu + 1)|),
// orders to 85 (i_accuracy_test.cpp); the factor's logarithm itself within about 128 eps, 2.8e-14
// (tiny |z|: entries_range.txt, i_power_series_test.cpp).
#include "bessel/continuation/i_power_series.hpp"

#include "bessel/continuation/i_backward_recurrence.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/log_gamma.hpp"
#include "bessel/core/order_phase.hpp"
#include "bessel/core/underflow_check.hpp"

#include <cmath>

namespace bessel {
namespace {

// Members 1..count for |z| below the range where the series can be formed: I(0, z) = 1, every
// other order 0.
void small_argument_fill(const double& order, const int& count, const complex_sequence& values) {
  values.set(0, {order == 0.0 ? 1.0 : 0.0, 0.0});
  for (int k = 1; k < count; ++k) values.set(k, {0.0, 0.0});
}

// The scaled mode near the underflow limit: sums carried times 1/tolerance, stored times
// tolerance, tested against the level-one bound.
struct series_scale {
  bool scaled_mode = false;
  double up = 1.0;          // the carrying factor
  double store_scale = 1.0;  // the storing factor
  double low_bound = 0.0;
};

// sum_j q^j / (j! (nu+1)...(nu+j)) to the relative accuracy tolerance.
complex_pair series_sum(const complex_pair& q, const double& abs_q, const double& nu,
                        const double& stop_level, const double& tolerance) {
  complex_pair sum{1.0, 0.0};
  if (abs_q < tolerance * (nu + 1.0)) return sum;
  complex_pair term{1.0, 0.0};
  double increment = nu + 3.0;
  double divisor = nu + 1.0;  // j (nu + j)
  double term_estimate = 2.0;
  do {
    complex_mul(term, q, term);
    term = scaled(term, 1.0 / divisor);
    sum = complex_sum(sum, term);
    const double previous_divisor = divisor;
    divisor = divisor + increment;
    increment = increment + 2.0;
    term_estimate = term_estimate * abs_q * (1.0 / previous_divisor);
  } while (term_estimate > stop_level);
  return sum;
}

// The scaled members: recur on them until one is safely above the underflow bound. Returns the
// first member index (of the loop l = 3..top) to go on with in ordinary arithmetic, or 0 when
// none remains.
int scaled_recurrence_until_on_scale(const complex_pair& two_over_z, const double& order,
                                     const int& top, const complex_pair saved[2],
                                     const series_scale& scale, int& k, double& order_offset,
                                     const complex_sequence& values) {
  complex_pair previous = saved[0];
  complex_pair current = saved[1];
  for (int member_step = 3; member_step <= top; ++member_step) {
    const complex_pair upper = current;
    complex_pair step{};
    complex_mul({(order_offset + order) * two_over_z.re, (order_offset + order) * two_over_z.im},
                upper, step);
    current = complex_sum(previous, step);
    previous = upper;
    const complex_pair stored = scaled(current, scale.store_scale);
    values.set(k - 1, stored);
    order_offset = order_offset - 1.0;
    k = k - 1;
    if (complex_abs(stored) > scale.low_bound) {
      return (member_step + 1 > top) ? 0 : member_step + 1;
    }
  }
  return 0;
}

// s + e = a + b exactly, e the rounding of the sum (Knuth's two-sum).
void exact_sum(const double& a, const double& b, double& s, double& e) {
  s = a + b;
  const double b_part = s - a;
  e = (a - (s - b_part)) + (b - b_part);
}

// a = high + low with parts of at most 26 bits, whose products are exact (Veltkamp's split;
// |a| far below the overflow limit).
void split_halves(const double& a, double& high, double& low) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  high = c - (c - a);
  low = a - high;
}

// p + e = a * b exactly, e the rounding of the product (Dekker), for |a b| far from both ends of
// the range.
void exact_product(const double& a, const double& b, double& p, double& e) {
  p = a * b;
  double a_high = 0.0;
  double a_low = 0.0;
  double b_high = 0.0;
  double b_low = 0.0;
  split_halves(a, a_high, a_low);
  split_halves(b, b_high, b_low);
  e = ((a_high * b_high - p) + a_high * b_low + a_low * b_high) + a_low * b_low;
}

// ln 2 = ln2_high + ln2_low: ln2_high has 42 significant bits, so that k ln2_high is exact for
// |k| < 2048; ln2_low is the double nearest to the rest (mpmath).
constexpr double ln2_high = 0x1.62e42fefa38p-1;
constexpr double ln2_low = 0x1.ef35793c7673p-45;
constexpr double inverse_ln2 = 0x1.71547652b82fep+0;

// ln a - high for high = log(a), a > 0 normal: the rounding of the logarithm, to about eps/4
// absolute (not eps |ln a|). ln a = k ln 2 + ln m with k the nearest integer to high / ln 2 and
// m = a 2^-k within about (0.7, 1.42) (exact), so |ln m| <= 0.35; k ln2_high - high is exact
// where both lie within a factor 2 of each other (every k but +-1 near the ends of the interval,
// and there its rounding is below 3e-17).
double log_rounding(const double& a, const double& high) {
  const double multiple = high * inverse_ln2;
  const int k = integer_part(multiple >= 0.0 ? multiple + 0.5 : multiple - 0.5);
  const double m = std::ldexp(a, -k);
  const double reduced = k * ln2_high - high;
  return (reduced + std::log(m)) + k * ln2_low;
}

// ln sqrt(2 pi) = half_ln_two_pi_high + half_ln_two_pi_low (mpmath).
constexpr double half_ln_two_pi_high = 0x1.d67f1c864beb5p-1;
constexpr double half_ln_two_pi_low = -0x1.65b5a1b7ff5dfp-55;

// lg - ln Gamma(x) for lg = log_gamma(x), x >= 8: ln Gamma's own rounding (up to 1.5 eps ln Gamma),
// to about (x - 1/2) eps/4 absolute. Stirling's series (x - 1/2) ln x - x + ln sqrt(2 pi) +
// sum_k B(2k) / (2k (2k - 1) x^(2k - 1)), k = 1..12 (the rest below 1e-19 at x = 8), with its
// large terms in two parts as above; x - 1/2 is exact.
double log_gamma_rounding(const double& x, const double& lg) {
  const double log_x = std::log(x);
  const double log_x_low = log_rounding(x, log_x);
  const double t = x - 0.5;
  double product = 0.0;
  double product_rounding = 0.0;
  exact_product(t, log_x, product, product_rounding);
  double difference = 0.0;
  double difference_rounding = 0.0;
  exact_sum(product, -x, difference, difference_rounding);
  double high = 0.0;
  double sum_rounding = 0.0;
  exact_sum(difference, half_ln_two_pi_high, high, sum_rounding);
  const double inverse = 1.0 / x;
  const double inverse_square = inverse * inverse;
  double series = stirling_coefficients[11];
  for (int k = 10; k >= 0; --k) series = series * inverse_square + stirling_coefficients[k];
  series = series * inverse;
  const double low = ((((product_rounding + t * log_x_low) + difference_rounding) + sum_rounding) +
                      half_ln_two_pi_low) +
                     series;
  return (lg - high) - low;  // lg - high exact: they agree to about 1e-13 relative
}

// What the members share: the request, z/2, q = (z/2)^2 and ln(z/2).
struct series_setup {
  complex_pair z;
  double order;
  int scaling;
  complex_pair half_z;
  complex_pair q;
  double abs_q;
  complex_pair log_half_z;
  double log_half_z_rounding;  // ln|z/2| - log_half_z.re
};

// The rounding r of the real part l = nu ln|z/2| - ln Gamma(nu + 1) (- Re z) of the top member's
// leading-factor logarithm as top_members forms it (the same operations, so that l is the same
// double), for the exact order nu = order + top - 1: the roundings of ln|z/2| (times nu), of the
// product, of the differences and of the order nu itself (times d l / d nu = ln|z/2| - psi(nu + 1),
// with psi(x) ~ ln(x - 1/2), within 0.12 for x >= 1, ample for a correction of one rounding),
// each found exactly, and ln Gamma's own error for arguments from 8 (measured up to 1.5 eps
// ln Gamma there; below 8 at most 3.3e-15, left in). The lower members inherit the top member's
// relative error through the recurrence, and its order: a rounded top order would shift all of
// them by that rounding times ln|z/2|, up to 700 times it. 0 where |r| is at most 128 eps: there
// the factor's other errors (its phase, the sums, the recurrence) can be of that size, and it is
// formed as it always was.
double lead_log_rounding(const series_setup& setup, const int& top, const double& log_gamma_term,
                         const precision_parameters& p) {
  double nu = 0.0;
  double order_rounding = 0.0;
  exact_sum(setup.order, static_cast<double>(top - 1), nu, order_rounding);
  double gamma_argument = 0.0;
  double gamma_argument_rounding = 0.0;
  exact_sum(nu, 1.0, gamma_argument, gamma_argument_rounding);
  double product = 0.0;
  double product_rounding = 0.0;
  exact_product(nu, setup.log_half_z.re, product, product_rounding);
  double lead = 0.0;
  double first_difference_rounding = 0.0;
  exact_sum(product, -log_gamma_term, lead, first_difference_rounding);
  double second_difference_rounding = 0.0;
  if (setup.scaling == 2) {
    const double before = lead;
    exact_sum(before, -setup.z.re, lead, second_difference_rounding);
  }
  double rounding = ((product_rounding + nu * setup.log_half_z_rounding) +
                     first_difference_rounding) +
                    second_difference_rounding;
  if (order_rounding != 0.0 || gamma_argument_rounding != 0.0) {
    const double psi = std::log(gamma_argument - 0.5);
    rounding = rounding + (order_rounding * setup.log_half_z.re -
                           (order_rounding + gamma_argument_rounding) * psi);
  }
  if (gamma_argument >= 8.0) {
    rounding = rounding + log_gamma_rounding(gamma_argument, log_gamma_term);
  }
  return std::fabs(rounding) > 128.0 * p.tolerance ? rounding : 0.0;
}

// The leading factor (z/2)^nu / Gamma(nu+1) of order nu from its logarithm lead_log, at the
// carrying scale; the scaled mode is switched on when the factor nears the underflow limit.
complex_pair leading_factor(const complex_pair& z, const double& nu, const complex_pair& lead_log,
                            const double& lead_log_rounding, const precision_parameters& p,
                            series_scale& scale) {
  if (lead_log.re <= -p.scale_limit) {
    scale.scaled_mode = true;
    scale.up = 1.0 / p.tolerance;
    scale.store_scale = p.tolerance;
    scale.low_bound = smallest_safe_magnitude() * scale.up;
  }
  double magnitude = std::exp(lead_log.re);
  // exp(l + r) = exp(l) (1 + r) for the rounding r of the logarithm l, |r| ~ eps |l|.
  if (lead_log_rounding != 0.0) magnitude = magnitude * (1.0 + lead_log_rounding);
  if (scale.scaled_mode) magnitude = magnitude * scale.up;
  complex_pair lead{magnitude * std::cos(lead_log.im), magnitude * std::sin(lead_log.im)};
  if (z.re == 0.0) {
    // mag e^(+-i nu pi/2) on the imaginary axis, exact in the integer part of nu.
    lead = scaled(quarter_turn_phase(split_order(nu)), magnitude);
    if (!(z.im > 0.0)) lead.im = -lead.im;
  }
  return lead;
}

// The top one or two members of orders order + top - 1 (and order + top - 2) by the series,
// stored and kept in saved (at the carrying scale). Returns false when the member in hand
// underflows; nu is left at its order.
bool top_members(const series_setup& setup, const int& top, const precision_parameters& p,
                 series_scale& scale, complex_pair saved[2], const complex_sequence& values,
                 double& nu) {
  const complex_pair& z = setup.z;
  const double& order = setup.order;
  // Leading factor (z/2)^nu / Gamma(nu+1) of the top member, by its logarithm.
  nu = order + (top - 1);
  complex_pair lead_log{nu * setup.log_half_z.re, nu * setup.log_half_z.im};
  const double log_gamma_term = log_gamma(nu + 1.0);  // cannot fail: nu + 1 >= 1
  lead_log.re = lead_log.re - log_gamma_term;
  if (setup.scaling == 2) lead_log.re = lead_log.re - z.re;
  if (!(lead_log.re > -p.exp_limit)) return false;

  complex_pair lead = leading_factor(z, nu, lead_log,
                                     lead_log_rounding(setup, top, log_gamma_term, p), p, scale);
  const double stop_level = p.tolerance * setup.abs_q / (nu + 1.0);
  const int direct = top < 2 ? top : 2;
  for (int i = 1; i <= direct; ++i) {
    const int member = top - i + 1;
    nu = order + (top - i);
    const complex_pair sum = series_sum(setup.q, setup.abs_q, nu, stop_level, p.tolerance);
    const complex_pair value = complex_product(sum, lead);
    saved[i - 1] = value;
    if (scale.scaled_mode) {
      int indicator = 0;
      underflow_check(value, indicator, scale.low_bound, p.tolerance);
      if (indicator != 0) return false;
    }
    values.set(member - 1, scaled(value, scale.store_scale));
    if (i < direct) {
      complex_div(lead, setup.half_z, lead);
      lead = scaled(lead, nu);
    }
  }
  return true;
}

}  // namespace

void i_power_series(const complex_pair& z, const double& order, const int& scaling,
                    const int& count, const complex_sequence& values, int& flag,
                    const precision_parameters& p) {
  flag = 0;
  const double modulus = complex_abs(z);
  if (modulus == 0.0) {
    small_argument_fill(order, count, values);
    return;
  }
  const double tiny = smallest_safe_magnitude();
  const double sqrt_tiny = std::sqrt(tiny);
  series_scale scale{};
  if (modulus < tiny) {
    flag = (order == 0.0) ? count - 1 : count;
    small_argument_fill(order, count, values);
    return;
  }

  series_setup setup{};
  setup.z = z;
  setup.order = order;
  setup.scaling = scaling;
  setup.half_z = {0.5 * z.re, 0.5 * z.im};
  setup.q = {0.0, 0.0};
  if (modulus > sqrt_tiny) complex_mul(setup.half_z, setup.half_z, setup.q);
  setup.abs_q = complex_abs(setup.q);
  // Cannot fail: |z| >= 1000 D1MACH(1) here (smaller |z| returned above), so z/2 is not 0.
  // Neither can log_gamma below: its argument nu + 1 is at least 1.
  complex_log(setup.half_z, setup.log_half_z);
  setup.log_half_z_rounding = log_rounding(complex_abs(setup.half_z), setup.log_half_z.re);

  complex_pair saved[2] = {{0.0, 0.0}, {0.0, 0.0}};
  int top = count;
  double nu = 0.0;
  while (!top_members(setup, top, p, scale, saved, values, nu)) {
    // The member in hand underflows: zero the top member and go one order down, unless |z|^2/4
    // is beyond the order, where the series is not the method for the rest.
    flag = flag + 1;
    values.set(top - 1, {0.0, 0.0});
    if (setup.abs_q > nu) {
      flag = -flag;
      return;
    }
    top = top - 1;
    if (top == 0) return;
  }

  if (top <= 2) return;
  int k = top - 2;
  double order_offset = k;
  const double inverse = 1.0 / modulus;
  const complex_pair two_over_z{(2.0 * z.re * inverse) * inverse,
                                (-2.0 * z.im * inverse) * inverse};
  int first = 3;
  if (scale.scaled_mode) {
    // Recur on the scaled values until a member is safely above the underflow bound, then go on
    // with the stored, unscaled members.
    first = scaled_recurrence_until_on_scale(two_over_z, order, top, saved, scale, k,
                                             order_offset, values);
    if (first == 0) return;
  }
  i_backward_recurrence(two_over_z, order, k, order_offset, top - first + 1, values);
}

}  // namespace bessel
