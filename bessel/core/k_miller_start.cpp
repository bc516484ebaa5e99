// K(nu, z) and K(nu + 1, z) for Re z >= 0, |z| > 2 or |nu| = 1/2: the closed form, or Miller's
// backward recurrence for the ratios of the confluent hypergeometric U-functions.
//
// Method: K(nu, z) = sqrt(pi / (2z)) e^(-z) U-ratio (DLMF 10.39.6, 13.2). For |nu| = 1/2 the
// ratio is 1 (DLMF 10.39.2). Otherwise the three-term recurrence of the U-functions runs
// backwards from a start index N with seed tolerance; normalising by the sum of its members gives
// K(nu, z), and K(nu + 1, z) = K(nu, z) (1 + (nu + 1/2 - p_1/p_2) / z). N comes from an empirical
// formula below |z| = r2 (r2 from the digit count, about 29) and from a trial forward recurrence
// in real arithmetic above it, corrected for the angle of z.
//
// Hazards: N grows near |z| = 2 and on the imaginary axis; the trial recurrence is given up (no
// convergence) after 30 steps. The normalisation p_2 / sum is formed from 1/|sum| twice so that
// neither factor overflows. For unscaled K with Re z > scale_limit the factor e^(-z) would
// underflow by itself: it is left out and the pair is carried in guarded mode.
//
// Accuracy: 2e-15 relative at the test points (|z| to 50), 2e-13 in guarded mode at Re z = 665..690
// (k_right_half_plane_test.cpp).
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/k_right_half_plane_methods.hpp"
#include "bessel/core/math_constants.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {
namespace {

// The start index N of the backward recurrence (not yet rounded), by formula below |z| = r2 or
// by a trial forward recurrence above it. Returns false when the trial recurrence does not
// settle within 30 steps. cos_pi_nu = |cos(pi nu)|, theta = |arg z|.
// The coefficients of the backward recurrence that depend on the step index k alone, computed at
// compile time by the expressions of the loop: 2/(k + 1) and, for nu = 0 (1/4 - nu^2 = 1/4, the
// orders of K0 and K1), the ratio (k^2 + k) / ((k^2 - k) + 1/4). Every operand is an exact small
// integer (or that plus 1/4), so each entry is the loop's own correctly rounded quotient.
constexpr int miller_table_size = 256;

struct miller_index_table {
  double two_over_next[miller_table_size];
  double quarter_ratio[miller_table_size];
};

constexpr miller_index_table make_miller_index_table() {
  miller_index_table table{};
  for (int k = 0; k < miller_table_size; ++k) {
    const double index = k;
    const double index_squared = index * index;
    table.two_over_next[k] = 2.0 / (index + 1.0);
    table.quarter_ratio[k] = (index_squared + index) / ((index_squared - index) + 0.25);
  }
  return table;
}

inline constexpr miller_index_table miller_table = make_miller_index_table();

bool miller_start_index(const k_problem& problem, const double& cos_pi_nu, const double& theta,
                        double& index) {
  const double tolerance = problem.precision.tolerance;
  const double modulus = problem.modulus;
  double bits = (I1MACH(14) - 1) * D1MACH(5) * 3.321928094;
  if (bits < 12.0) bits = 12.0;
  if (bits > 60.0) bits = 60.0;
  const double r2 = 0.6666666666666666 * bits - 6.0;

  if (r2 > modulus) {
    const double root = std::sqrt(modulus);
    double log_term = 1.8976999933151775 * cos_pi_nu / (tolerance * std::sqrt(root));
    const double alpha = 3.0 * theta / (1.0 + modulus);
    const double beta = 14.7 * theta / (28.0 + modulus);
    log_term = (std::log(log_term) + modulus * std::cos(alpha) / (1.0 + 0.008 * modulus)) /
               std::cos(beta);
    index = 0.12125 * log_term * log_term / modulus + 1.5;
    return true;
  }

  const double target = cos_pi_nu / ((modulus * pi) * tolerance);
  index = 1.0;
  if (target < 1.0) return true;
  double denominator = 2.0;
  double coefficient = modulus + modulus + 2.0;
  double p_lower = 0.0;
  double p_upper = 1.0;
  double numerator = 0.25 - problem.nu_squared;
  bool settled = false;
  for (int step = 0; step < 30; ++step) {
    const double ratio = numerator / denominator;
    const double scaled_coefficient = coefficient / (index + 1.0);
    const double previous = p_upper;
    p_upper = scaled_coefficient * p_upper - p_lower * ratio;
    p_lower = previous;
    coefficient = coefficient + 2.0;
    denominator = denominator + index + index + 2.0;
    numerator = numerator + index + index;
    index = index + 1.0;
    if (target < std::fabs(p_upper) * index) {
      settled = true;
      break;
    }
  }
  if (!settled) return false;
  index = index + 1.909859317102744 * theta * std::sqrt(r2 / modulus);
  return true;
}

// The last two members p_1, p_2 of the backward recurrence and the sum of all its members.
struct miller_members {
  complex_pair p_lower;
  complex_pair p_upper;
  complex_pair sum;
};

// Miller's backward recurrence for the U-ratios, `steps` steps from the index N = steps down to
// 1, seeded with tolerance: p_(k-1) = ((k^2 + k) / (k^2 - k + 1/4 - nu^2)) ((k + z) (2/(k+1)) p_k
// - p_(k+1)).
void miller_backward_recurrence(const complex_pair& z, const int& steps,
                                const double& quarter_minus_nu_squared, const double& tolerance,
                                miller_members& members) {
  double index = steps;
  double index_squared = index * index;
  complex_pair& p_lower = members.p_lower;
  complex_pair& p_upper = members.p_upper;
  complex_pair& sum = members.sum;
  p_lower = {0.0, 0.0};
  p_upper = {tolerance, 0.0};
  sum = p_upper;
  // One backward step at index k: p_upper <- ratio ((k + z) (2/(k+1)) p_upper - p_lower).
  auto step = [&](const double& ratio, const double& two_over_next) {
    const complex_pair coefficient{(index + z.re) * two_over_next, z.im * two_over_next};
    const complex_pair upper = p_upper;
    p_upper = {(upper.re * coefficient.re - upper.im * coefficient.im - p_lower.re) * ratio,
               (upper.im * coefficient.re + upper.re * coefficient.im - p_lower.im) * ratio};
    p_lower = upper;
    sum = complex_sum(sum, p_upper);
  };
  // Above the table the coefficients are computed; index_squared stays the exact k^2 while
  // k^2 < 2^53, so below it (steps < 2^26) the table entries are the loop's own values.
  int k = steps;
  const int first_tabulated = (steps < (1 << 26)) ? miller_table_size - 1 : 0;
  for (; k > first_tabulated; --k) {
    const double lowered = index_squared - index;
    step((index_squared + index) / (lowered + quarter_minus_nu_squared), 2.0 / (index + 1.0));
    index_squared = lowered - index + 1.0;
    index = index - 1.0;
  }
  if (quarter_minus_nu_squared == 0.25) {
    for (; k >= 1; --k) {
      step(miller_table.quarter_ratio[k], miller_table.two_over_next[k]);
      index = index - 1.0;
    }
  } else {
    for (; k >= 1; --k) {
      const double lowered = index_squared - index;
      step((index_squared + index) / (lowered + quarter_minus_nu_squared),
           miller_table.two_over_next[k]);
      index_squared = lowered - index + 1.0;
      index = index - 1.0;
    }
  }
}

}  // namespace

bool k_miller_start(const k_problem& problem, k_start_pair& start) {
  const complex_pair z = problem.z;
  // atan(Im z / Re z) serves both the square root and the start index (|arg z|, pi/2 on the
  // imaginary axis). Off the axes complex_sqrt would take the same arc tangent (Re z > 0 here).
  double theta = half_pi;
  complex_pair root{};
  if (z.re != 0.0 && z.im != 0.0) {
    const double argument = std::atan(z.im / z.re);
    theta = std::fabs(argument);
    complex_sqrt_of_argument(z, argument, root);
  } else {
    if (z.re != 0.0) theta = 0.0;  // |atan(+-0 / Re z)|
    complex_sqrt(z, root);
  }
  complex_pair factor{};
  complex_div({sqrt_half_pi, 0.0}, root, factor);  // sqrt(pi / (2z))
  start.pair.level = 1;
  start.guarded = false;
  if (problem.scaling == 1) {
    if (z.re > problem.precision.scale_limit) {
      start.guarded = true;
    } else {
      const double magnitude = std::exp(-z.re) * problem.scales.computing[1];
      complex_mul(factor, {magnitude * std::cos(z.im), -magnitude * std::sin(z.im)}, factor);
    }
  }

  // 1/4 - nu^2 enters the recurrence coefficients with its sign. It is >= 0 for |nu| <= 1/2, but
  // an order just below a half-odd integer (1.49999999, say) rounds up in single precision and
  // leaves nu slightly below -1/2, where 1/4 - nu^2 is negative: its absolute value would make
  // the recurrence compute a different function (errors of about |nu + 1/2|).
  const double quarter_minus_nu_squared = 0.25 - problem.nu_squared;
  const double cos_pi_nu = std::fabs(std::cos(pi * problem.nu));
  if (std::fabs(problem.nu) == 0.5 || cos_pi_nu == 0.0 || quarter_minus_nu_squared == 0.0) {
    // K(+-1/2, z) = sqrt(pi / (2z)) exp(-z).
    start.pair.previous = factor;
    start.pair.current = factor;
    start.second_formed = true;
    return true;
  }

  double index = 0.0;
  if (!miller_start_index(problem, cos_pi_nu, theta, index)) return false;

  miller_members members{};
  miller_backward_recurrence(z, integer_part(index), quarter_minus_nu_squared,
                             problem.precision.tolerance, members);
  const complex_pair& p_lower = members.p_lower;
  const complex_pair& p_upper = members.p_upper;
  const complex_pair& sum = members.sum;

  // K(nu) = factor p_2 / sum, with p_2/sum formed as (p_2/|sum|) conj(sum)/|sum| so that neither
  // factor can overflow.
  double modulus = complex_abs(sum);
  complex_pair k_nu = scaled(p_upper, 1.0 / modulus);
  const complex_pair sum_inverse{sum.re / modulus, -sum.im / modulus};
  complex_mul(factor, k_nu, k_nu);
  complex_mul(k_nu, sum_inverse, k_nu);
  start.pair.previous = k_nu;
  start.second_formed = false;
  if (problem.whole == 0 && problem.count == 1) return true;

  // K(nu + 1) = K(nu) (1 + (nu + 1/2 - p_1/p_2) / z).
  modulus = complex_abs(p_upper);
  const complex_pair p_lower_scaled = scaled(p_lower, 1.0 / modulus);
  const complex_pair p_upper_inverse{p_upper.re / modulus, -p_upper.im / modulus};
  complex_pair ratio{};
  complex_mul(p_lower_scaled, p_upper_inverse, ratio);
  complex_pair correction{problem.nu + 0.5 - ratio.re, -ratio.im};
  complex_div(correction, z, correction);
  correction.re = correction.re + 1.0;
  complex_mul(correction, k_nu, start.pair.current);
  start.second_formed = true;
  return true;
}

}  // namespace bessel
