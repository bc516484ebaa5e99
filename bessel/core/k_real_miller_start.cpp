// K(nu, x) and K(nu + 1, x) for x > 2 or |nu| = 1/2 on the positive real axis, in real
// arithmetic: the closed form, or Miller's backward recurrence for the U-ratios.
//
// Method: the real parts of k_miller_start.cpp, operation for operation (DLMF 10.39.6, 13.2;
// 10.39.2 for |nu| = 1/2). On the real axis arg z = 0, so the start index needs no angle
// (cos 0 = 1, and the trial recurrence's angle correction adds +0), sqrt(z) = sqrt(x) and
// e^(-z) = e^(-x). The complex recurrence keeps its imaginary parts +0 as long as its ratios
// (k^2 + k) / ((k^2 - k) + 1/4 - nu^2) are positive (a member is never -0: it starts from
// tolerance and a difference is -0 only from a -0), and the normalisation keeps them +0 when the
// last two members, their sum and the pair formed are positive; 1/4 - nu^2 < 0, and members or a
// pair that are not positive, are handed back to the complex path.
//
// Hazards: those of the complex start (the trial recurrence may not settle within 30 steps:
// no convergence). The start index formulas are repeated here with the angle 0 folded in; the
// coefficient table of the backward recurrence is the complex start's, built the same way.
//
// Accuracy: that of k_miller_start.cpp (bit-identical results).
#include "bessel/core/integer_part.hpp"
#include "bessel/core/k_real_axis_methods.hpp"
#include "bessel/core/math_constants.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {
namespace {

// 2/(k + 1) and (k^2 + k) / ((k^2 - k) + 1/4), k < 256, by the expressions of the loop on exact
// small integers (plus 1/4): each entry is the loop's own correctly rounded quotient.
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

// The start index N (not yet rounded) at angle 0: by formula below x = r2, by the trial forward
// recurrence above it. False when the trial recurrence does not settle within 30 steps.
bool real_miller_start_index(const k_real_problem& problem, const double& cos_pi_nu,
                             double& index) {
  const double tolerance = problem.precision.tolerance;
  const double modulus = problem.x;
  double bits = (I1MACH(14) - 1) * D1MACH(5) * 3.321928094;
  if (bits < 12.0) bits = 12.0;
  if (bits > 60.0) bits = 60.0;
  const double r2 = 0.6666666666666666 * bits - 6.0;

  if (r2 > modulus) {
    const double root = std::sqrt(modulus);
    double log_term = 1.8976999933151775 * cos_pi_nu / (tolerance * std::sqrt(root));
    // cos(alpha) = cos(beta) = 1 at angle 0: a factor and a divisor 1.
    log_term = std::log(log_term) + modulus / (1.0 + 0.008 * modulus);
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
    // The angle correction 1.909859317102744 * 0 * sqrt(r2 / x) adds +0.
    if (target < std::fabs(p_upper) * index) return true;
  }
  return false;
}

struct real_miller_members {
  double p_lower;
  double p_upper;
  double sum;
};

// Miller's backward recurrence from index N = steps down to 1, seeded with tolerance:
// p_(k-1) = ((k^2 + k) / (k^2 - k + 1/4 - nu^2)) ((k + x) (2/(k+1)) p_k - p_(k+1)).
void real_miller_backward_recurrence(const double& x, const int& steps,
                                     const double& quarter_minus_nu_squared,
                                     const double& tolerance, real_miller_members& members) {
  double index = steps;
  double index_squared = index * index;
  double p_lower = 0.0;
  double p_upper = tolerance;
  double sum = p_upper;
  auto step = [&](const double& ratio, const double& two_over_next) {
    const double coefficient = (index + x) * two_over_next;
    const double upper = p_upper;
    p_upper = (upper * coefficient - p_lower) * ratio;
    p_lower = upper;
    sum = sum + p_upper;
  };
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
  members = {p_lower, p_upper, sum};
}

}  // namespace

k_real_start k_real_miller_start(const k_real_problem& problem, k_real_pair& start,
                                 bool& second_formed) {
  const double x = problem.x;
  // sqrt(pi / (2z)) as complex_div((sqrt(pi/2), 0), (sqrt x, 0)) forms it: 1/|sqrt x| twice.
  const double root = std::sqrt(x);
  const double inverse_root = 1.0 / root;
  double factor = ((sqrt_half_pi * (root * inverse_root)) * inverse_root);
  start.level = 1;
  if (problem.scaling == 1) {
    // Not guarded here (x <= scale_limit): e^(-x) at level 2.
    const double magnitude = std::exp(-x) * problem.scales.computing[1];
    factor = factor * magnitude;
  }

  const double quarter_minus_nu_squared = 0.25 - problem.nu_squared;
  // |cos(pi nu)|, exactly 1 for nu = +-0 (integer orders) without the library call.
  const double cos_pi_nu = (problem.nu == 0.0) ? 1.0 : std::fabs(std::cos(pi * problem.nu));
  if (std::fabs(problem.nu) == 0.5 || cos_pi_nu == 0.0 || quarter_minus_nu_squared == 0.0) {
    // K(+-1/2, x) = sqrt(pi / (2x)) exp(-x).
    start.previous = factor;
    start.current = factor;
    second_formed = true;
    return k_real_start::pair_formed;
  }
  if (quarter_minus_nu_squared < 0.0) return k_real_start::not_real;

  double index = 0.0;
  if (!real_miller_start_index(problem, cos_pi_nu, index)) return k_real_start::no_convergence;

  real_miller_members members{};
  real_miller_backward_recurrence(x, integer_part(index), quarter_minus_nu_squared,
                                  problem.precision.tolerance, members);
  // The normalisation keeps imaginary parts +0 for positive members and sum.
  if (!(members.sum > 0.0 && members.p_upper > 0.0 && members.p_lower > 0.0)) {
    return k_real_start::not_real;
  }

  // K(nu) = factor p_2 / sum, as (p_2 / |sum|) (sum / |sum|).
  const double sum_modulus = std::fabs(members.sum);
  double k_nu = members.p_upper * (1.0 / sum_modulus);
  const double sum_inverse = members.sum / sum_modulus;
  k_nu = factor * k_nu;
  k_nu = k_nu * sum_inverse;
  start.previous = k_nu;
  second_formed = false;
  if (problem.whole == 0 && problem.count == 1) return k_real_start::pair_formed;

  // K(nu + 1) = K(nu) (1 + (nu + 1/2 - p_1/p_2) / x), the quotient by x as complex_div forms it.
  const double upper_modulus = std::fabs(members.p_upper);
  const double p_lower_scaled = members.p_lower * (1.0 / upper_modulus);
  const double p_upper_inverse = members.p_upper / upper_modulus;
  const double ratio = p_lower_scaled * p_upper_inverse;
  const double inverse_x = 1.0 / x;
  double correction = problem.nu + 0.5 - ratio;
  correction = (correction * (x * inverse_x)) * inverse_x;
  correction = correction + 1.0;
  start.current = correction * k_nu;
  if (!(start.current > 0.0) || !(k_nu > 0.0)) return k_real_start::not_real;
  second_formed = true;
  return k_real_start::pair_formed;
}

}  // namespace bessel
