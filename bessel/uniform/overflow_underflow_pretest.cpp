// Pre-test of a sequence against overflow and underflow.
//
// The uniform expansions give I ~ phi exp(zeta2 - zeta1) and K ~ phi exp(zeta1 - zeta2) (times
// the Airy factor exp(-(2/3) x^(3/2)) / (2 sqrt(pi) x^(1/4)) in the Airy form, used when
// |Im z| > 1.7321 |Re z|). The real part of the exponent alone decides when it is beyond
// exp_limit; between scale_limit and exp_limit the amplitude's logarithm is added; just above the
// underflow limit a trial value of the member's modulus and phase is put through underflow_check.
// K is tested once at the top order (it grows with the order); I first at the lowest order (at
// least 1), then from the top order down, zeroing top members until one is on scale. The
// exponents of z, -z and conj z agree, so the left half plane is tested on the reflected argument.
//
// Accuracy: a decision: the tested order, overflow and underflowed members exactly
// (overflow_underflow_pretest_test.cpp).
#include "bessel/uniform/overflow_underflow_pretest.hpp"

#include "bessel/core/airy_expansion_sector.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/underflow_check.hpp"
#include "bessel/uniform/airy_uniform_parameters.hpp"
#include "bessel/uniform/debye_parameters.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr double ln_two_root_pi = 1.2655121234846454;  // ln(2 sqrt(pi))

// The exponent and amplitude of the leading factor at one order.
struct leading_factor {
  complex_pair exponent;   // exponent
  complex_pair phi;  // amplitude
  complex_pair airy_argument;  // Airy argument (Airy form only)
};

struct pretest_setup {
  bool airy_form;
  complex_pair reflected;  // reflected argument (Debye form)
  complex_pair rotated;  // rotated argument (Airy form)
  complex_pair scaled_shift;  // shift of the scaled exponent
  int scaling;
  double tolerance;
};

// Exponent zeta2 - zeta1 (the I exponent), shifted by -zb for scaled values.
leading_factor factor_at(const pretest_setup& setup, const double& nu, const int& function_kind) {
  leading_factor factor{};
  complex_pair zeta1{}, zeta2{};
  const int parameters_only = 1;
  if (setup.airy_form) {
    airy_uniform_pieces pieces{};
    airy_uniform_parameters(setup.rotated, nu, parameters_only, setup.tolerance, pieces);
    factor.phi = pieces.phi;
    factor.airy_argument = pieces.airy_argument;
    zeta1 = pieces.zeta1;
    zeta2 = pieces.zeta2;
  } else {
    int term_count = 0;
    debye_pieces pieces{};
    debye_work work{};
    debye_parameters(setup.reflected, nu, function_kind, parameters_only, setup.tolerance,
                     term_count, pieces, work.view());
    factor.phi = pieces.phi;
    zeta1 = pieces.zeta1;
    zeta2 = pieces.zeta2;
  }
  factor.exponent = {zeta2.re - zeta1.re, zeta2.im - zeta1.im};
  if (setup.scaling != 1) factor.exponent = complex_difference(factor.exponent, setup.scaled_shift);
  return factor;
}

// ln|phi| + Re exponent, with the Airy factor's amplitude in the Airy form.
double refined_exponent(const pretest_setup& setup, const leading_factor& factor, double log_size) {
  log_size = std::log(complex_abs(factor.phi)) + log_size;
  if (setup.airy_form) {
    log_size = log_size - 0.25 * std::log(complex_abs(factor.airy_argument)) - ln_two_root_pi;
  }
  return log_size;
}

// The trial value exp(exponent) phi (Airy: / (2 sqrt(pi) arg^(1/4))) in level-1 form: true when it
// passes underflow_check.
bool trial_on_scale(const pretest_setup& setup, leading_factor factor, double log_size) {
  const double bound = level_one_bound(setup.tolerance);
  complex_pair log_phi{};
  // Cannot fail: the amplitude phi of either expansion is a finite non-zero root.
  complex_log(factor.phi, log_phi);
  factor.exponent = {factor.exponent.re + log_phi.re, factor.exponent.im + log_phi.im};
  if (setup.airy_form) {
    complex_pair log_argument{};
    // Cannot fail: the Airy argument is 0 only at a turning point, where the exponent is near 0
    // and this trial (made only for exponents below -scale_limit) is not reached.
    complex_log(factor.airy_argument, log_argument);
    factor.exponent = {factor.exponent.re - 0.25 * log_argument.re,
                       factor.exponent.im - 0.25 * log_argument.im};
    factor.exponent.re = factor.exponent.re - ln_two_root_pi;
  }
  const double magnitude = std::exp(log_size) / setup.tolerance;
  const complex_pair trial{magnitude * std::cos(factor.exponent.im),
                           magnitude * std::sin(factor.exponent.im)};
  int indicator = 0;
  underflow_check(trial, indicator, bound, setup.tolerance);
  return indicator == 0;
}

void zero_members(const complex_sequence& values, int first, int last) {
  for (int k = first; k < last; ++k) values.set(k, {0.0, 0.0});
}

}  // namespace

void overflow_underflow_pretest(const complex_pair& z, const double& order, const int& scaling,
                                const int& function_kind, const int& count,
                                const complex_sequence& values, int& flag,
                                const precision_parameters& precision) {
  flag = 0;
  const double tolerance = precision.tolerance;
  const double exp_limit = precision.exp_limit;
  const double scale_limit = precision.scale_limit;
  int remaining = count;
  pretest_setup setup{};
  setup.reflected = (z.re >= 0.0) ? z : complex_pair{-z.re, -z.im};
  setup.scaled_shift = setup.reflected;
  setup.airy_form = in_airy_sector(z);
  setup.rotated = {std::fabs(z.im), -std::fabs(z.re)};
  setup.scaling = scaling;
  setup.tolerance = tolerance;

  // I is tested first at its lowest order, but at least 1. K is tested at its top order; a pair
  // of orders below 2 is tested at 2 (the count) instead. Longer K sequences keep their top order:
  // raising it to the count would predict overflow for sequences whose top member is still
  // representable.
  double nu = (order < 1.0) ? 1.0 : order;
  if (function_kind != 1) {
    nu = order + count - 1;
    if (nu < count && count <= 2) nu = count;
  }
  leading_factor factor = factor_at(setup, nu, function_kind);
  if (function_kind != 1) factor.exponent = {-factor.exponent.re, -factor.exponent.im};
  double log_size = factor.exponent.re;

  if (log_size > exp_limit) {
    flag = -1;
    return;
  }
  if (log_size >= scale_limit) {
    log_size = refined_exponent(setup, factor, log_size);
    if (log_size > exp_limit) flag = -1;
    if (flag == -1) return;
  } else {
    bool underflows = log_size < -exp_limit;
    if (!underflows && !(log_size > -scale_limit)) {
      log_size = refined_exponent(setup, factor, log_size);
      underflows = !(log_size > -exp_limit) || !trial_on_scale(setup, factor, log_size);
    }
    if (underflows) {
      zero_members(values, 0, remaining);
      flag = remaining;
      return;
    }
  }
  if (function_kind == 2 || count == 1) return;

  // The I sequence from the top order down: zero top members until one is on scale.
  for (;;) {
    nu = order + (remaining - 1);
    factor = factor_at(setup, nu, function_kind);
    log_size = factor.exponent.re;
    bool underflows = log_size < -exp_limit;
    if (!underflows) {
      if (log_size > -scale_limit) return;
      log_size = refined_exponent(setup, factor, log_size);
      if (!(log_size <= -exp_limit) && trial_on_scale(setup, factor, log_size)) return;
    }
    values.set(remaining - 1, {0.0, 0.0});
    remaining = remaining - 1;
    flag = flag + 1;
    if (remaining == 0) return;
  }
}

}  // namespace bessel
