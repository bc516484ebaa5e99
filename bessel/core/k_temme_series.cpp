// K(nu, z) and K(nu + 1, z) for 0 < |z| <= 2 and |nu| < 1/2 by Temme's series.
//
// Method (Temme 1975; DLMF 10.31.1 reorganised):
//   K(nu, z) = sum_k c_k f_k,  K(nu + 1, z) = (2/z) sum_k c_k (p_k - k f_k),  c_k = (z^2/4)^k / k!,
// with f_k, p_k, q_k from Temme's recurrences
//   f_k = (k f_(k-1) + p_(k-1) + q_(k-1)) / (k^2 - nu^2),  p_k = p_(k-1) / (k - nu),
//   q_k = q_(k-1) / (k + nu),
// started from f_0 = (nu pi / sin(nu pi)) (cosh(mu) g1 + (sinh(mu) / nu) ln(2/z) g2),
// p_0 = e^mu / (2 / Gamma(1 + nu)), q_0 = e^(-mu) / (2 / Gamma(1 - nu)), mu = nu ln(2/z), where
// g1 = (1/Gamma(1 - nu) - 1/Gamma(1 + nu)) / (2 nu), g2 = (1/Gamma(1 - nu) + 1/Gamma(1 + nu)) / 2.
//
// Hazards: g1 cancels for small nu, where its even series is summed instead; for |nu| > 0.1 g1,
// g2 and the reciprocal Gammas come from the Taylor series of 1/Gamma(1 + x) (reciprocal_gamma.hpp),
// since the terms exceed the sum about fifty-fold near |z| = 2 and the reciprocal Gammas formed
// from ln Gamma (2e-15 absolute) would cost 1e-13 there; (2/z) K(nu + 1)
// grows like (|z|/2)^-(order + 1) and is formed at the top scale level when that nears the
// overflow limit. The terms decrease from the start for |z| <= 2, so the loop stops on the size
// of the term bound (|z|^2/4)^k / k! alone.
//
// Accuracy: 2e-15 relative at the test points, 1e-300 <= |z| <= 2; within 1e-13 of Miller's method
// at |z| = 2 (k_right_half_plane_test.cpp).
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/k_right_half_plane_methods.hpp"
#include "bessel/core/log_gamma.hpp"
#include "bessel/core/math_constants.hpp"
#include "bessel/core/reciprocal_gamma.hpp"

#include <cmath>

namespace bessel {
namespace {

// -g1(nu) = tc[0] + tc[1] nu^2 + ... + tc[7] nu^14; tc[0] is Euler's constant. The stored values
// of the classical expansion, used as they stand.
constexpr double temme_coefficients[8] = {
    0.5772156649015329,      -0.04200263503409524,  -0.04219773455554433,
    0.0072189432466631,      -0.00021524167411495098, -2.013485478078824e-05,
    1.133027231981696e-06,   6.116095104481416e-09,
};

// g1(nu) by its even series: near nu = 0 the difference of the two reciprocal Gammas cancels.
double g1_by_series(const double& nu_squared, const double& tolerance) {
  double sum = temme_coefficients[0];
  double nu_power = 1.0;
  for (int k = 1; k < 8; ++k) {
    nu_power = nu_power * nu_squared;
    const double term = temme_coefficients[k] * nu_power;
    sum = sum + term;
    if (std::fabs(term) < tolerance) break;
  }
  return -sum;
}

// f_0, p_0, q_0, and sinh(mu) / nu (ln(2/z) for nu = 0), whose real part sizes K(nu + 1).
struct temme_initial_terms {
  complex_pair f;
  complex_pair p;
  complex_pair q;
  complex_pair sinh_ratio;
};

// The general formulas below for nu = 0, where mu is a signed zero and every library value is
// exact: sinh(mu.re) = mu.re, cosh(mu.re) = cos(mu.im) = e^(mu.re) = 1, sin(mu.im) = mu.im;
// Gamma(1) = 1 (its table entry ln 0! = 0), so the reflection factor and both reciprocal Gammas
// are 1, g1 is the series' first coefficient and g2 = 1; and 1/2 divided by e^mu = 1 + i mu.im
// is 1/2 + 0i. The results are those of the general formulas bit for bit, signed zeros
// included (a factor 1 is exact), without the seven library calls.
temme_initial_terms zero_order_initial_terms(const complex_pair& log_two_over_z,
                                             const complex_pair& mu) {
  const double g1 = -temme_coefficients[0];
  temme_initial_terms terms{};
  terms.f = {g1 + log_two_over_z.re, (mu.re * mu.im) * g1 + log_two_over_z.im};
  terms.p = {0.5, 0.5 * mu.im};
  terms.q = {0.5, 0.0};
  terms.sinh_ratio = log_two_over_z;
  return terms;
}

temme_initial_terms initial_terms(const k_problem& problem) {
  const double nu = problem.nu;
  complex_pair log_two_over_z{};
  // Cannot fail: 2/z with 0 < |z| <= 2 is finite and not 0.
  complex_log(problem.two_over_z, log_two_over_z);
  const complex_pair mu = scaled(log_two_over_z, nu);
  if (nu == 0.0 && mu.re == 0.0 && mu.im == 0.0) return zero_order_initial_terms(log_two_over_z, mu);
  complex_pair sinh_mu{}, cosh_mu{};
  complex_sinh_cosh(mu, sinh_mu, cosh_mu);

  // nu pi / sin(nu pi), and sinh(mu) / nu in place of ln(2/z) (its limit for nu = 0).
  double reflection = 1.0;
  complex_pair sinh_ratio = log_two_over_z;
  if (nu != 0.0) {
    reflection = nu * pi;
    reflection = reflection / std::sin(reflection);
    sinh_ratio = {sinh_mu.re / nu, sinh_mu.im / nu};
  }
  double inverse_gamma_plus = 0.0;   // 1/Gamma(1+nu)
  double inverse_gamma_minus = 0.0;  // 1/Gamma(1-nu)
  double g1 = 0.0;
  double g2 = 0.0;
  if (std::fabs(nu) > 0.1) {
    // From the Taylor series of 1/Gamma(1 + x): the terms of the series for K near |z| = 2
    // exceed the sum about fifty-fold, and the reciprocal Gammas formed from ln Gamma would
    // carry its absolute error (2e-15) into K fifty-fold.
    const reciprocal_gamma_parts parts = reciprocal_gamma_even_odd(nu);
    g1 = parts.g1;
    g2 = parts.g2;
    inverse_gamma_plus = g2 - nu * g1;
    inverse_gamma_minus = g2 + nu * g1;
  } else {
    // Cannot fail: |nu| < 1/2 here, so 1 + nu > 1/2.
    inverse_gamma_plus = std::exp(-log_gamma(1.0 + nu));
    inverse_gamma_minus = 1.0 / (inverse_gamma_plus * reflection);
    g1 = g1_by_series(problem.nu_squared, problem.precision.tolerance);
    g2 = (inverse_gamma_minus + inverse_gamma_plus) * 0.5;
  }

  temme_initial_terms terms{};
  terms.f = {reflection * (cosh_mu.re * g1 + sinh_ratio.re * g2),
             reflection * (cosh_mu.im * g1 + sinh_ratio.im * g2)};
  complex_pair exp_mu{};
  complex_exp(mu, exp_mu);
  terms.p = {0.5 * exp_mu.re / inverse_gamma_plus, 0.5 * exp_mu.im / inverse_gamma_plus};
  complex_div({0.5, 0.0}, exp_mu, terms.q);
  terms.q = {terms.q.re / inverse_gamma_minus, terms.q.im / inverse_gamma_minus};
  terms.sinh_ratio = sinh_ratio;
  return terms;
}

}  // namespace

bool k_temme_start(const k_problem& problem, k_start_pair& start) {
  const double nu = problem.nu;
  const double tolerance = problem.precision.tolerance;
  const temme_initial_terms terms = initial_terms(problem);
  complex_pair f = terms.f;
  complex_pair p = terms.p;
  complex_pair q = terms.q;

  complex_pair sum_k = f;        // sum c_k f_k
  complex_pair sum_k_next = p;   // sum c_k (p_k - k f_k)
  complex_pair c{1.0, 0.0};      // c_k
  double k = 1.0;
  double term_bound = 1.0;       // (|z|^2/4)^k / k!
  double denominator = 1.0 - problem.nu_squared;  // k^2 - nu^2
  const bool one_member = (problem.whole == 0 && problem.count == 1);

  if (problem.modulus >= tolerance) {
    const complex_pair quarter_z_squared = scaled(complex_product(problem.z, problem.z), 0.25);
    const double quarter_modulus_squared = 0.25 * problem.modulus * problem.modulus;
    do {
      f = {(f.re * k + p.re + q.re) / denominator, (f.im * k + p.im + q.im) / denominator};
      p = scaled(p, 1.0 / (k - nu));
      q = scaled(q, 1.0 / (k + nu));
      complex_mul(c, quarter_z_squared, c);
      c = scaled(c, 1.0 / k);
      sum_k = complex_sum(sum_k, complex_product(c, f));
      if (!one_member) {
        sum_k_next = complex_sum(sum_k_next, complex_product(c, {p.re - k * f.re, p.im - k * f.im}));
      }
      term_bound = term_bound * quarter_modulus_squared * (1.0 / k);
      denominator = ((denominator + k) + k) + 1.0;
      k = k + 1.0;
    } while (term_bound > tolerance);
  }

  if (one_member) {
    if (problem.scaling == 2) {
      complex_pair exp_z{};
      complex_exp(problem.z, exp_z);
      complex_mul(sum_k, exp_z, sum_k);
    }
    problem.values.set(0, sum_k);
    return false;
  }

  // (2/z) K(nu + 1) grows like (|z|/2)^-(order+1): form it at level 3 when that approaches the
  // overflow limit.
  int level = 1;
  if ((problem.order + 1.0) * std::fabs(terms.sinh_ratio.re) > problem.precision.scale_limit) {
    level = 2;
  }
  const double computing = problem.scales.computing[level];
  complex_pair k_nu_plus_one{};
  complex_mul(scaled(sum_k_next, computing), problem.two_over_z, k_nu_plus_one);
  complex_pair k_nu = scaled(sum_k, computing);
  if (problem.scaling == 2) {
    complex_pair exp_z{};
    complex_exp(problem.z, exp_z);
    complex_mul(k_nu, exp_z, k_nu);
    complex_mul(k_nu_plus_one, exp_z, k_nu_plus_one);
  }
  start.pair = {k_nu, k_nu_plus_one, level};
  start.guarded = false;
  start.second_formed = true;
  return true;
}

}  // namespace bessel
