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
#include "bessel/uniform/debye_parameters.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/uniform/uniform_expansion_tables.hpp"
#include "machine/machine_constants.hpp"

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
                      complex_pair& phi, complex_pair& zeta1, complex_pair& zeta2,
                      complex_pair& sum, const complex_sequence& work) {
  if (term_count == 0) {
    const double rfn = 1.0 / nu;
    const double test = D1MACH(1) * 1000.0;
    const double ac_limit = nu * test;
    if (std::fabs(z.re) <= ac_limit && std::fabs(z.im) <= ac_limit) {
      zeta1 = {2.0 * std::fabs(std::log(test)) + nu, 0.0};
      zeta2 = {nu, 0.0};
      phi = {1.0, 0.0};
      return;
    }
    const complex_pair tw{z.re * rfn, z.im * rfn};
    const complex_pair s{1.0 + (tw.re * tw.re - tw.im * tw.im), 0.0 + 2.0 * tw.re * tw.im};
    complex_pair sr{};
    complex_sqrt(s, sr);  // sqrt(1 + w^2)
    complex_pair zn{};
    complex_div({1.0 + sr.re, sr.im}, tw, zn);
    complex_pair ln{};
    int log_error = 0;
    // Cannot fail: |1 + sqrt(1 + w^2)| >= 1 (principal root, Re >= 0) and w is finite.
    complex_log(zn, ln, log_error);
    zeta1 = {nu * ln.re, nu * ln.im};
    zeta2 = {nu * sr.re, nu * sr.im};
    complex_pair tr{};
    complex_div({1.0, 0.0}, sr, tr);
    const complex_pair sr2{tr.re * rfn, tr.im * rfn};  // t / nu
    complex_pair root{};
    complex_sqrt(sr2, root);
    work.set(root_slot, root);
    const double constant = phi_constants[function_kind == 1 ? 0 : 1];
    phi = {root.re * constant, root.im * constant};
    if (parameters_only != 0) return;

    complex_pair t2{};
    complex_div({1.0, 0.0}, s, t2);  // t^2
    work.set(0, {1.0, 0.0});
    complex_pair crfn{1.0, 0.0};
    double ac = 1.0;
    int position = 0;  // 0-based index of the last coefficient used
    term_count = max_terms;
    for (int k = 2; k <= max_terms; ++k) {
      // u_(k-1) in t^2 by Horner, highest power first; times (t/nu)^(k-1) restores its powers.
      complex_pair p{0.0, 0.0};
      for (int j = 0; j < k; ++j) {
        position = position + 1;
        complex_mul(p, t2, p);
        p.re = p.re + debye_coefficients[position];
      }
      complex_mul(crfn, sr2, crfn);
      complex_pair term{};
      complex_mul(crfn, p, term);
      work.set(k - 1, term);
      ac = ac * rfn;
      if (ac < tolerance && std::fabs(term.re) + std::fabs(term.im) < tolerance) {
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
  sum = total;
}

}  // namespace bessel
