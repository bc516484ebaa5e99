// Large-order I by the uniform expansion in Airy functions across the turning points
// (|Im z| > 1.7321 |Re z|): I(nu, z) from J(nu, -i z) = i^(-nu) I(nu, z) and the Airy-type
// expansion of J (DLMF 10.20.4, 10.27.6),
//   J(nu, zn) ~ phi (a_sum Ai(x) + b_sum Ai'(x)),  zn = -i z (Im z > 0),
// evaluated for the top two members; the rest comes from the common course
// (i_large_order_sequence.hpp). For Im z <= 0 the conjugate problem is solved and its values
// conjugated back, so that I(nu, conj z) = conj I(nu, z) exactly. The phase i^nu is formed from
// the fractional part of the order and turned by a quarter per order. Hazard: the Airy values are
// scaled (exp(zeta) Ai), their exponent carried in the exponent of the member; an Airy value that
// was not computed (its argument beyond the size limit of Ai) makes the whole sequence a failure.
//
// Accuracy: 1e-13 at I(90 + k, 120i) (i_large_order_test.cpp); 1e-13 + 12 eps (|z| + order) through
// I, J (entries_accuracy_test.cpp).
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/math_constants.hpp"
#include "bessel/core/order_phase.hpp"
#include "bessel/uniform/airy_ai.hpp"
#include "bessel/uniform/airy_uniform_parameters.hpp"
#include "bessel/uniform/i_large_order.hpp"
#include "bessel/uniform/i_large_order_sequence.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr double ln_two_root_pi = 1.2655121234846454;  // ln(2 sqrt(pi))
constexpr complex_pair quarter_turns[4] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};

struct airy_form {
  complex_pair z;
  int scaling;
  precision_parameters precision;
  complex_pair zn{};            // -i z, or -i conj(z) for the conjugate problem
  complex_pair zb{};            // z, or conj(z)
  bool conjugate_problem = false;  // Im z <= 0
  double turn = -1.0;           // the phase turns by -turn i per order downwards
  order_parts order{};
  complex_pair fraction_phase{};  // e^(i pi f/2)
  complex_pair phase{};           // i^nu of the member in hand
  airy_uniform_pieces pieces{};
  int airy_flag = 0;  // the first failure of an Airy evaluation, 0 while there is none

  void setup(const double& nu, int count) {
    zn = {z.im, -z.re};
    zb = z;
    order = split_order(nu);
    const double angle = half_pi * order.fraction;
    fraction_phase = {std::cos(angle), std::sin(angle)};
    conjugate_problem = z.im <= 0.0;
    if (conjugate_problem) {
      zn = {-z.im, -z.re};
      zb = {z.re, -z.im};
      turn = 1.0;
    }
    restart(count);
  }
  // The phase i^(nu) of the top member (conjugated for the conjugate problem), through the
  // power table: the rounding this path was validated with.
  void restart(int remaining) {
    phase = complex_product(fraction_phase, quarter_turns[(order.whole + remaining - 1) % 4]);
    if (conjugate_problem) phase.im = -phase.im;
  }
  void parameters(double nu, int parameters_only) {
    airy_uniform_parameters(zn, nu, parameters_only, precision.tolerance, pieces);
  }
  complex_pair exponent(double nu, bool member) const {
    return large_order::i_exponent(pieces.zeta1, pieces.zeta2, zb, nu, scaling,
                                   member ? std::fabs(z.im) : 0.0);
  }
  // ln|phi| and the magnitude of the scaled Airy factor, ~ 1 / (2 sqrt(pi) |x|^(1/4)).
  double refined(double log_size) const {
    return ((log_size + std::log(complex_abs(pieces.phi))) -
            0.25 * std::log(complex_abs(pieces.airy_argument))) -
           ln_two_root_pi;
  }
  // The amplitude of the member; an Airy value that was not computed (its argument beyond the
  // size limit of Ai, for |z| above about 7.16e8) is noted in airy_flag.
  complex_pair amplitude() {
    complex_pair ai{}, ai_prime{};
    const int pair_flag = scaled_airy_pair(pieces.airy_argument, precision, ai, ai_prime);
    if (airy_flag == 0) airy_flag = pair_flag;
    const complex_pair b_term = complex_product(ai_prime, pieces.b_sum);
    const complex_pair a_term = complex_product(ai, pieces.a_sum);
    return complex_product(pieces.phi, {b_term.re + a_term.re, b_term.im + a_term.im});
  }
  // Back from the conjugate problem, times the phase; the phase turns by i (or -i) per order.
  complex_pair finish(complex_pair value) {
    if (conjugate_problem) value.im = -value.im;
    value = complex_product(value, phase);
    phase = {-phase.im * turn, phase.re * turn};
    return value;
  }
};

}  // namespace

void i_large_order_airy(const complex_pair& z, const double& order, const int& scaling,
                        const int& count, const complex_sequence& values, int& flag, int& left,
                        const precision_parameters& precision) {
  airy_form form{};
  form.z = z;
  form.scaling = scaling;
  form.precision = precision;
  form.setup(order, count);
  large_order::i_large_order_form(form, z, {order, scaling, count, precision}, values, flag, left);
  // A member formed from an Airy value that was not computed is not a value either.
  if (form.airy_flag != 0) flag = form.airy_flag;
}

}  // namespace bessel
