// Debye's uniform expansion for large order (DLMF 10.41.3, 10.41.4):
//   I(nu, z) ~ e^(nu eta) / sqrt(2 pi nu) (1 + w^2)^(-1/4) sum_k u_k(t) / nu^k,
//   K(nu, z) ~ sqrt(pi / (2 nu)) e^(-nu eta) (1 + w^2)^(-1/4) sum_k (-1)^k u_k(t) / nu^k,
// w = z/nu, t = 1/sqrt(1 + w^2), nu eta = zeta2 - zeta1 with zeta1 = nu ln((1 + sqrt(1+w^2))/w)
// and zeta2 = nu sqrt(1 + w^2). The routine returns phi, zeta1, zeta2 and the sum separately:
// the callers test the real part of the exponent against the exponent limits before forming it.
// The terms u_k(t)/nu^k are kept in the caller's work area, so that the other function's sum at
// the same point costs only a re-summation. An argument tiny beside the order returns exponent
// terms that every caller reads as K overflowing and I underflowing, without taking the square
// root or logarithm of a vanishing quantity.
//
// Accuracy: I and K from the pieces within 3 (1 + |zeta1| + |zeta2|) eps relative
// (uniform_expansion_accuracy_test.cpp).
#include "bessel/uniform/debye_parameters.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/uniform/tiny_argument.hpp"
#include "bessel/uniform/uniform_expansion_tables.hpp"

#include <cmath>

namespace bessel {
namespace {

// 1/sqrt(2 pi) for I, sqrt(pi/2) for K.
constexpr double phi_constants[2] = {0.3989422804014327, 1.2533141373155003};
constexpr int max_terms = 15;
constexpr int root_slot = 15;

}  // namespace

void debye_parameters(const complex_pair& z, const double& nu, const int& function_kind,
                      const int& parameters_only, const double& tolerance, int& term_count,
                      debye_pieces& pieces, const complex_sequence& work) {
  complex_pair& phi = pieces.phi;
  complex_pair& zeta1 = pieces.zeta1;
  complex_pair& zeta2 = pieces.zeta2;
  if (term_count == 0) {
    const double inverse_order = 1.0 / nu;
    if (tiny_beside_order(z, nu, zeta1, zeta2, phi)) return;
    const complex_pair w{z.re * inverse_order, z.im * inverse_order};
    const complex_pair one_plus_w2{1.0 + (w.re * w.re - w.im * w.im), 0.0 + 2.0 * w.re * w.im};
    complex_pair root_one_plus_w2{};
    complex_sqrt(one_plus_w2, root_one_plus_w2);  // sqrt(1 + w^2)
    complex_pair log_argument{};
    complex_div({1.0 + root_one_plus_w2.re, root_one_plus_w2.im}, w, log_argument);
    complex_pair log_value{};
    // Cannot fail: |1 + sqrt(1 + w^2)| >= 1 (principal root, Re >= 0) and w is finite.
    complex_log(log_argument, log_value);
    zeta1 = {nu * log_value.re, nu * log_value.im};
    zeta2 = {nu * root_one_plus_w2.re, nu * root_one_plus_w2.im};
    complex_pair t{};
    complex_div({1.0, 0.0}, root_one_plus_w2, t);
    const complex_pair t_over_nu{t.re * inverse_order, t.im * inverse_order};  // t / nu
    complex_pair root{};
    complex_sqrt(t_over_nu, root);
    work.set(root_slot, root);
    const double constant = phi_constants[function_kind == 1 ? 0 : 1];
    phi = {root.re * constant, root.im * constant};
    if (parameters_only != 0) return;

    complex_pair t_squared{};
    complex_div({1.0, 0.0}, one_plus_w2, t_squared);  // t^2
    work.set(0, {1.0, 0.0});
    complex_pair t_over_nu_power{1.0, 0.0};
    double inverse_order_power = 1.0;
    int position = 0;  // 0-based index of the last coefficient used
    term_count = max_terms;
    for (int k = 2; k <= max_terms; ++k) {
      // u_(k-1) in t^2 by Horner, highest power first; times (t/nu)^(k-1) restores its powers.
      complex_pair polynomial{0.0, 0.0};
      for (int j = 0; j < k; ++j) {
        position = position + 1;
        complex_mul(polynomial, t_squared, polynomial);
        polynomial.re = polynomial.re + debye_coefficients[position];
      }
      complex_mul(t_over_nu_power, t_over_nu, t_over_nu_power);
      complex_pair term{};
      complex_mul(t_over_nu_power, polynomial, term);
      work.set(k - 1, term);
      inverse_order_power = inverse_order_power * inverse_order;
      if (inverse_order_power < tolerance && std::fabs(term.re) + std::fabs(term.im) < tolerance) {
        term_count = k;
        break;
      }
    }
  }

  // Summation of the stored terms, alternating for K.
  complex_pair total{0.0, 0.0};
  if (function_kind == 2) {
    double sign = 1.0;
    for (int k = 0; k < term_count; ++k) {
      total = {total.re + sign * work.re[k], total.im + sign * work.im[k]};
      sign = -sign;
    }
    phi = {work.re[root_slot] * phi_constants[1], work.im[root_slot] * phi_constants[1]};
  } else {
    for (int k = 0; k < term_count; ++k) total = {total.re + work.re[k], total.im + work.im[k]};
    phi = {work.re[root_slot] * phi_constants[0], work.im[root_slot] * phi_constants[0]};
  }
  pieces.sum = total;
}

}  // namespace bessel
