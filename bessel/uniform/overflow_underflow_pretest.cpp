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
#include "bessel/uniform/overflow_underflow_pretest.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/underflow_check.hpp"
#include "bessel/uniform/airy_uniform_parameters.hpp"
#include "bessel/uniform/debye_parameters.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr double airy_sector = 1.7321;
constexpr double ln_two_root_pi = 1.2655121234846454;  // ln(2 sqrt(pi))

// The exponent and amplitude of the leading factor at one order.
struct leading_factor {
  complex_pair cz;   // exponent
  complex_pair phi;  // amplitude
  complex_pair arg;  // Airy argument (Airy form only)
};

struct pretest_setup {
  bool airy_form;
  complex_pair zr;  // reflected argument (Debye form)
  complex_pair zn;  // rotated argument (Airy form)
  complex_pair zb;  // shift of the scaled exponent
  int scaling;
  double tolerance;
};

// Exponent zeta2 - zeta1 (the I exponent), shifted by -zb for scaled values.
leading_factor factor_at(const pretest_setup& setup, const double& nu, const int& function_kind) {
  leading_factor f{};
  complex_pair zeta1{}, zeta2{};
  const int parameters_only = 1;
  if (setup.airy_form) {
    complex_pair a_sum{}, b_sum{};
    airy_uniform_parameters(setup.zn, nu, parameters_only, setup.tolerance, f.phi, f.arg, zeta1,
                            zeta2, a_sum, b_sum);
  } else {
    int term_count = 0;
    complex_pair sum{};
    debye_work work{};
    debye_parameters(setup.zr, nu, function_kind, parameters_only, setup.tolerance, term_count,
                     f.phi, zeta1, zeta2, sum, work.view());
  }
  f.cz = {zeta2.re - zeta1.re, zeta2.im - zeta1.im};
  if (setup.scaling != 1) f.cz = {f.cz.re - setup.zb.re, f.cz.im - setup.zb.im};
  return f;
}

// ln|phi| + Re cz, with the Airy factor's amplitude in the Airy form.
double refined_exponent(const pretest_setup& setup, const leading_factor& f, double rcz) {
  rcz = std::log(complex_abs(f.phi)) + rcz;
  if (setup.airy_form) rcz = rcz - 0.25 * std::log(complex_abs(f.arg)) - ln_two_root_pi;
  return rcz;
}

// The trial value exp(cz) phi (Airy: / (2 sqrt(pi) arg^(1/4))) in level-1 form: true when it
// passes underflow_check.
bool trial_on_scale(const pretest_setup& setup, leading_factor f, double rcz) {
  const double bound = 1000.0 * D1MACH(1) / setup.tolerance;
  complex_pair lphi{};
  int log_error = 0;
  // Cannot fail: the amplitude phi of either expansion is a finite non-zero root.
  complex_log(f.phi, lphi, log_error);
  f.cz = {f.cz.re + lphi.re, f.cz.im + lphi.im};
  if (setup.airy_form) {
    complex_pair larg{};
    // Cannot fail: the Airy argument is 0 only at a turning point, where the exponent is near 0
    // and this trial (made only for exponents below -scale_limit) is not reached.
    complex_log(f.arg, larg, log_error);
    f.cz = {f.cz.re - 0.25 * larg.re, f.cz.im - 0.25 * larg.im};
    f.cz.re = f.cz.re - ln_two_root_pi;
  }
  const double ax = std::exp(rcz) / setup.tolerance;
  const complex_pair trial{ax * std::cos(f.cz.im), ax * std::sin(f.cz.im)};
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
                                const double& tolerance, const double& exp_limit,
                                const double& scale_limit) {
  flag = 0;
  int nn = count;
  pretest_setup setup{};
  setup.zr = (z.re >= 0.0) ? z : complex_pair{-z.re, -z.im};
  setup.zb = setup.zr;
  setup.airy_form = std::fabs(z.im) > airy_sector * std::fabs(z.re);
  setup.zn = {std::fabs(z.im), -std::fabs(z.re)};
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
  leading_factor f = factor_at(setup, nu, function_kind);
  if (function_kind != 1) f.cz = {-f.cz.re, -f.cz.im};
  double rcz = f.cz.re;

  if (rcz > exp_limit) {
    flag = -1;
    return;
  }
  if (rcz >= scale_limit) {
    rcz = refined_exponent(setup, f, rcz);
    if (rcz > exp_limit) flag = -1;
    if (flag == -1) return;
  } else {
    bool underflows = rcz < -exp_limit;
    if (!underflows && !(rcz > -scale_limit)) {
      rcz = refined_exponent(setup, f, rcz);
      underflows = !(rcz > -exp_limit) || !trial_on_scale(setup, f, rcz);
    }
    if (underflows) {
      zero_members(values, 0, nn);
      flag = nn;
      return;
    }
  }
  if (function_kind == 2 || count == 1) return;

  // The I sequence from the top order down: zero top members until one is on scale.
  for (;;) {
    nu = order + (nn - 1);
    f = factor_at(setup, nu, function_kind);
    rcz = f.cz.re;
    bool underflows = rcz < -exp_limit;
    if (!underflows) {
      if (rcz > -scale_limit) return;
      rcz = refined_exponent(setup, f, rcz);
      if (!(rcz <= -exp_limit) && trial_on_scale(setup, f, rcz)) return;
    }
    values.set(nn - 1, {0.0, 0.0});
    nn = nn - 1;
    flag = flag + 1;
    if (nn == 0) return;
  }
}

}  // namespace bessel
