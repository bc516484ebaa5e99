// Large-order K by the uniform expansion in Airy functions (DLMF 10.20.4 with 10.27.8), valid
// across the turning points z = +-i nu. zt is z moved to the right half plane, zb = zt or its
// conjugate in the first quadrant, and zn = -i zb lies in the closed fourth quadrant, where the
// expansion parameters are evaluated. With cs = -i pi exp(i pi/3) exp(-i pi nu/2),
//   K(nu, zb) = cs phi (a_sum Ai(e^(-2 pi i/3) x) + e^(-2 pi i/3) b_sum Ai'(e^(-2 pi i/3) x))
//               exp(E),
// x the Airy argument and E the exponent of the scaled Airy values; cs turns by -i per order. The
// I term of the continuation comes from J of the same argument, with the Airy functions at x
// itself. Values for a conjugated zb are conjugated back, so K(nu, conj z) = conj K(nu, z)
// exactly.
//
// Accuracy: c (top order + |z| + |ln s|) eps, s the member's size, c = 12 within 0.15 order of
// +-i order, 4 elsewhere (k_large_order_accuracy_test.cpp).
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/math_constants.hpp"
#include "bessel/core/order_phase.hpp"
#include "bessel/uniform/airy_ai.hpp"
#include "bessel/uniform/airy_uniform_parameters.hpp"
#include "bessel/uniform/k_large_order.hpp"
#include "bessel/uniform/k_large_order_sequence.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr complex_pair two_exp_third_pi{1.0, 1.7320508075688772};         // 2 exp(i pi/3)
constexpr complex_pair exp_minus_two_thirds_pi{-0.5, -0.8660254037844386};  // exp(-2 i pi/3)
constexpr complex_pair minus_i_powers[4] = {{1.0, 0.0}, {0.0, -1.0}, {-1.0, 0.0}, {0.0, 1.0}};
constexpr double ln_two_root_pi = 1.2655121234846454;

struct airy_expansion {
  using params = airy_uniform_pieces;

  complex_pair zb;
  complex_pair zn;
  bool conjugated;  // zb = conj(zt)
  int scaling;
  bool shifted = false;  // K exponent less 2 zb (e^(-zb) K instead of e^(zb) K)
  precision_parameters precision;
  double phase_sin = 0.0;  // sin(-pi f/2), f the fractional part of the order
  double phase_cos = 0.0;  // cos(-pi f/2)
  complex_pair k_coefficient{0.0, 0.0};  // coefficient of the current K member
  complex_pair i_coefficient{0.0, 0.0};  // coefficient of the current I member
  int airy_flag = 0;          // the first failure of an Airy evaluation, 0 while there is none

  void evaluate(params& p, double nu, int parameters_only) const {
    airy_uniform_parameters(zn, nu, parameters_only, precision.tolerance, p);
  }
  void k_parameters(params& p, double nu) const { evaluate(p, nu, 0); }
  void top_parameters(params& p, double nu, int parameters_only) const {
    evaluate(p, nu, parameters_only);
  }
  // The parameters serve K and I alike: a stored set is used as it is.
  void i_parameters(params& p, double nu, bool reuse) const {
    if (!reuse) evaluate(p, nu, 0);
  }

  complex_pair exponent(const params& p, double nu, bool k_term) const {
    complex_pair second = p.zeta2;
    if (scaling == 2) second = order_square_over(zb, p.zeta2, nu);
    if (k_term && shifted) {
      return {(p.zeta1.re - second.re) - (zb.re + zb.re),
              (p.zeta1.im - second.im) - (zb.im + zb.im)};
    }
    if (k_term) return {p.zeta1.re - second.re, p.zeta1.im - second.im};
    return {-p.zeta1.re + second.re, -p.zeta1.im + second.im};
  }
  // ln|phi| plus the magnitude of the scaled Airy factor, ~ 1 / (2 sqrt(pi) |x|^(1/4)).
  double log_amplitude(const params& p) const {
    return std::log(complex_abs(p.phi)) - 0.25 * std::log(complex_abs(p.airy_argument)) -
           ln_two_root_pi;
  }
  const complex_pair& phi(const params& p) const { return p.phi; }

  complex_pair k_factor(const params& p) {
    const complex_pair rotated = complex_product(p.airy_argument, exp_minus_two_thirds_pi);
    complex_pair ai{}, ai_prime{};
    note_airy_flag(scaled_airy_pair(rotated, precision, ai, ai_prime));
    const complex_pair bracket =
        complex_sum(complex_product(complex_product(ai_prime, p.b_sum), exp_minus_two_thirds_pi),
                    complex_product(ai, p.a_sum));
    return complex_product(complex_product(bracket, p.phi), k_coefficient);
  }
  complex_pair i_factor(const params& p) {
    complex_pair ai{}, ai_prime{};
    note_airy_flag(scaled_airy_pair(p.airy_argument, precision, ai, ai_prime));
    const complex_pair bracket =
        complex_sum(complex_product(ai_prime, p.b_sum), complex_product(ai, p.a_sum));
    return complex_product(complex_product(bracket, p.phi), i_coefficient);
  }
  void note_airy_flag(int pair_flag) {
    if (airy_flag == 0) airy_flag = pair_flag;
  }
  complex_pair finish(const complex_pair& v) const {
    return conjugated ? complex_pair{v.re, -v.im} : v;
  }
  // The coefficients turn by -i per order.
  void next_k_member() { k_coefficient = {k_coefficient.im, -k_coefficient.re}; }
  void next_i_member() { i_coefficient = {i_coefficient.im, -i_coefficient.re}; }
  // The I coefficient of the top member: signed_pi e^(-i pi f/2) i^(n + count - 1), conjugated
  // with zb.
  void start_continuation(double signed_pi, int whole_order, double, int count) {
    const double signed_pi_of_zb = conjugated ? -signed_pi : signed_pi;
    const int top_whole_order = whole_order + count - 1;
    const complex_pair power = minus_i_powers[top_whole_order % 4];
    i_coefficient = complex_product({phase_sin * signed_pi_of_zb, phase_cos * signed_pi_of_zb},
                                    {power.re, -power.im});
  }
};

}  // namespace

void k_large_order_airy(const complex_pair& z, const double& order, const int& scaling,
                        const int& rotation, const int& count, const complex_sequence& values,
                        int& flag, const precision_parameters& precision, const bool& shifted) {
  const large_order::inputs in =
      large_order::make_inputs(z, order, scaling, rotation, count, precision, shifted);

  airy_expansion ex{};
  ex.conjugated = !(in.zt.im > 0.0);
  ex.zb = ex.conjugated ? complex_pair{in.zt.re, -in.zt.im} : in.zt;
  ex.zn = {std::fabs(in.zt.im), -in.zt.re};
  ex.scaling = scaling;
  ex.shifted = shifted;
  ex.precision = precision;
  // The order phase through the power table, not order_phase.hpp's exact turns: the product
  // with the table is the rounding this path was validated with.
  const order_parts parts = split_order(order);
  const double angle = -half_pi * parts.fraction;
  ex.phase_cos = std::cos(angle);
  ex.phase_sin = std::sin(angle);
  ex.k_coefficient =
      complex_product(two_exp_third_pi,
                      complex_product({half_pi * ex.phase_sin, -half_pi * ex.phase_cos},
                                      minus_i_powers[parts.whole % 4]));
  large_order::k_large_order_sequence(ex, in, values, flag);
  // A member formed from an Airy value that was not computed is not a value either.
  if (ex.airy_flag != 0) flag = ex.airy_flag;
}

}  // namespace bessel
