// Uniform asymptotic expansion of large order in Airy functions (DLMF 10.20.4, 10.20.10, 10.20.11),
// in the variable zb = zn/nu of the fourth quadrant, with w = sqrt(1 - zb^2) and
//   (2/3) zeta^(3/2) = ln((1 + w)/zb) - w,
//   phi = (4 zeta / (1 - zb^2))^(1/4) / nu^(1/3),  airy_argument = nu^(2/3) zeta,
//   a_sum = 1 + sum_s A_s(zeta)/nu^(2s),  b_sum = nu^(-4/3) sum_s B_s(zeta)/nu^(2s).
//
// Near the turning point (|w^2| <= 1/4) zeta, A_s and B_s are power series in w^2 (their singular
// terms cancel there), so the generated series tables are summed with the powers of w^2 shared by
// all blocks. Elsewhere A_s and B_s are formed directly from the Debye polynomials u_k(t), t = 1/w,
// and the lambda/mu coefficients; intermediate quantities are clamped to their fourth-quadrant
// branches, where the principal logarithm and square root could otherwise step off them. The b_sum
// of the direct method suffers the most cancellation near the switch.
//
// Accuracy: argument 16 eps, exponent 8 eps, a_sum 4 eps, b_sum 2e-15 (series) and 5e-12 (direct)
// (uniform_expansion_accuracy_test.cpp).
#include "bessel/uniform/airy_uniform_parameters.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/math_constants.hpp"
#include "bessel/uniform/tiny_argument.hpp"
#include "bessel/uniform/uniform_expansion_tables.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr double one_third = 0.3333333333333333;
constexpr double two_thirds = 0.6666666666666666;
constexpr double three_half_pi = 4.71238898038469;
constexpr int series_length = 30;

double abs_sum(const complex_pair& a) { return std::fabs(a.re) + std::fabs(a.im); }

// phi = sqrt(2 r) / nu^(1/3) for r = zeta^(1/2) / w.
complex_pair amplitude(const complex_pair& r, double inverse_order_third) {
  complex_pair root{};
  complex_sqrt({r.re + r.re, r.im + r.im}, root);
  return scaled(root, inverse_order_third);
}

// Sum over k of w2_powers[k] coefficients[k], adding term k and stopping once w2_power_moduli[k]
// < limit, at most term_count terms.
complex_pair block_sum(const complex_pair* w2_powers, const double* w2_power_moduli,
                       const double* coefficients, int term_count, double limit) {
  complex_pair sum{0.0, 0.0};
  for (int k = 0; k < term_count; ++k) {
    sum = complex_sum(sum, scaled(w2_powers[k], coefficients[k]));
    if (w2_power_moduli[k] < limit) break;
  }
  return sum;
}

// The variables both methods start from.
struct expansion_variables {
  complex_pair zb;             // zn / nu
  complex_pair w2;             // 1 - zb^2
  double w2_modulus;           // |1 - zb^2|
  double inverse_order;        // 1 / nu
  double inverse_order_square;
  double order_two_thirds;     // nu^(2/3)
  double inverse_order_third;  // nu^(-1/3)
};

// Near the turning point (|w^2| <= 1/4): zeta, A_s and B_s as power series in w^2.
void turning_point_series(const expansion_variables& v, const double& nu,
                          const int& parameters_only, const double& tolerance,
                          airy_uniform_pieces& pieces) {
  // Power series in w^2 near the turning point.
  complex_pair w2_powers[series_length];
  double w2_power_moduli[series_length];
  w2_powers[0] = {1.0, 0.0};
  w2_power_moduli[0] = 1.0;
  complex_pair zeta_sum{zeta_series_coefficients[0], 0.0};
  int term_count = 1;
  if (!(v.w2_modulus < tolerance)) {
    term_count = series_length;
    for (int k = 1; k < series_length; ++k) {
      w2_powers[k] = complex_product(w2_powers[k - 1], v.w2);
      zeta_sum = complex_sum(zeta_sum, scaled(w2_powers[k], zeta_series_coefficients[k]));
      w2_power_moduli[k] = w2_power_moduli[k - 1] * v.w2_modulus;
      if (w2_power_moduli[k] < tolerance) {
        term_count = k + 1;
        break;
      }
    }
  }
  const complex_pair zeta = complex_product(v.w2, zeta_sum);
  pieces.airy_argument = scaled(zeta, v.order_two_thirds);
  complex_pair zeta_sum_root{};
  complex_sqrt(zeta_sum, zeta_sum_root);
  complex_pair w{};
  complex_sqrt(v.w2, w);
  pieces.zeta2 = scaled(w, nu);
  const complex_pair zeta_factor =
      complex_sum({1.0, 0.0}, scaled(complex_product(zeta, zeta_sum_root), two_thirds));
  pieces.zeta1 = complex_product(zeta_factor, pieces.zeta2);
  pieces.phi = amplitude(zeta_sum_root, v.inverse_order_third);
  if (parameters_only == 1) return;

  complex_pair b_first{0.0, 0.0};
  for (int k = 0; k < term_count; ++k) {
    b_first = complex_sum(b_first, scaled(w2_powers[k], b_series_coefficients[k]));
  }
  complex_pair a_total{0.0, 0.0};
  complex_pair b_total = b_first;
  const double b_tolerance = tolerance * abs_sum(b_first);
  double block_limit = tolerance;
  double order_power = 1.0;
  bool a_open = true;
  bool b_open = true;
  if (!(v.inverse_order_square < tolerance)) {
    for (int s = 1; s <= 6; ++s) {
      block_limit = block_limit / v.inverse_order_square;
      order_power = order_power * v.inverse_order_square;
      if (a_open) {
        const complex_pair a_block =
            block_sum(w2_powers, w2_power_moduli, a_series_coefficients + (s - 1) * series_length,
                      term_count, block_limit);
        a_total = complex_sum(a_total, scaled(a_block, order_power));
        if (order_power < tolerance) a_open = false;
      }
      if (b_open) {
        const complex_pair b_block =
            block_sum(w2_powers, w2_power_moduli, b_series_coefficients + s * series_length,
                      term_count, block_limit);
        b_total = complex_sum(b_total, scaled(b_block, order_power));
        if (order_power < b_tolerance) b_open = false;
      }
      if (!a_open && !b_open) break;
    }
  }
  pieces.a_sum = complex_sum(a_total, {1.0, 0.0});
  pieces.b_sum = scaled(b_total, v.inverse_order * v.inverse_order_third);
}

// The sums a_sum and b_sum away from the turning point, from w, zeta^(3/2) and zeta^(1/2).
void direct_sums(const expansion_variables& v, const complex_pair& w, const complex_pair& zeta_3_2,
                 const complex_pair& zeta_root, const double& tolerance,
                 airy_uniform_pieces& pieces) {
  const double zeta_3_2_modulus = complex_abs(zeta_3_2);
  const double inverse_w_modulus = 1.0 / std::sqrt(v.w2_modulus);
  // t / nu
  const complex_pair t_over_nu = scaled({w.re * inverse_w_modulus, -w.im * inverse_w_modulus},
                                        v.inverse_order * inverse_w_modulus);
  const double inverse_zeta_3_2_modulus = 1.0 / zeta_3_2_modulus;
  // 1/(nu zth)
  const complex_pair inverse_nu_zeta_3_2 =
      scaled({zeta_3_2.re * inverse_zeta_3_2_modulus, -zeta_3_2.im * inverse_zeta_3_2_modulus},
             inverse_zeta_3_2_modulus * v.inverse_order);
  const complex_pair zc_term = scaled(inverse_nu_zeta_3_2, lambda_coefficients[1]);
  const double inverse_w2_modulus = 1.0 / v.w2_modulus;
  // t^2
  const complex_pair t_squared =
      scaled({v.w2.re * inverse_w2_modulus, -v.w2.im * inverse_w2_modulus}, inverse_w2_modulus);

  complex_pair u_terms[14];
  complex_pair mu_terms[12];
  complex_pair lambda_terms[12];
  u_terms[1] = complex_product(
      complex_sum(scaled(t_squared, debye_coefficients[1]), {debye_coefficients[2], 0.0}),
      t_over_nu);
  complex_pair b_total = complex_sum(u_terms[1], zc_term);
  complex_pair a_total{0.0, 0.0};
  if (!(v.inverse_order < tolerance)) {
    complex_pair zeta_3_2_power = inverse_nu_zeta_3_2;
    complex_pair t_over_nu_power = t_over_nu;
    u_terms[0] = {1.0, 0.0};
    double order_power = 1.0;
    const double b_tolerance = tolerance * abs_sum(b_total);
    int ks = 0;
    int kp1 = 2;
    int l = 3;  // 1-based position in the Debye coefficients
    bool a_open = true;
    bool b_open = true;
    for (int lr = 2; lr <= 12; lr += 2) {
      const int lrp1 = lr + 1;
      for (int pass = 0; pass < 2; ++pass) {
        ks = ks + 1;
        kp1 = kp1 + 1;
        l = l + 1;
        complex_pair u_polynomial{debye_coefficients[l - 1], 0.0};
        for (int j = 0; j < kp1 - 1; ++j) {
          l = l + 1;
          u_polynomial = complex_product(u_polynomial, t_squared);
          u_polynomial.re = u_polynomial.re + debye_coefficients[l - 1];
        }
        t_over_nu_power = complex_product(t_over_nu_power, t_over_nu);
        // u_(kp1-1)(t) / nu^(kp1-1)
        u_terms[kp1 - 1] = complex_product(t_over_nu_power, u_polynomial);
        mu_terms[ks - 1] = scaled(zeta_3_2_power, mu_coefficients[ks]);
        zeta_3_2_power = complex_product(zeta_3_2_power, inverse_nu_zeta_3_2);
        lambda_terms[ks - 1] = scaled(zeta_3_2_power, lambda_coefficients[ks + 1]);
      }
      order_power = order_power * v.inverse_order_square;
      if (a_open) {
        complex_pair a_block = u_terms[lrp1 - 1];
        for (int jr = 1; jr <= lr; ++jr) {
          a_block = complex_sum(a_block, complex_product(mu_terms[jr - 1], u_terms[lrp1 - jr - 1]));
        }
        a_total = complex_sum(a_total, a_block);
        if (order_power < tolerance && abs_sum(a_block) < tolerance) a_open = false;
      }
      if (b_open) {
        complex_pair b_block =
            complex_sum(u_terms[lr + 1], complex_product(u_terms[lrp1 - 1], zc_term));
        for (int jr = 1; jr <= lr; ++jr) {
          b_block =
              complex_sum(b_block, complex_product(lambda_terms[jr - 1], u_terms[lrp1 - jr - 1]));
        }
        b_total = complex_sum(b_total, b_block);
        if (abs_sum(b_block) < b_tolerance && order_power < b_tolerance) b_open = false;
      }
      if (!a_open && !b_open) break;
    }
  }
  pieces.a_sum = complex_sum(a_total, {1.0, 0.0});
  complex_div(scaled(b_total, -v.inverse_order_third), zeta_root, pieces.b_sum);
}

// Away from the turning point: zeta from its closed form, A_s and B_s from the Debye polynomials
// and the lambda/mu coefficients (direct_sums).
void direct_evaluation(const expansion_variables& v, const double& nu, const int& parameters_only,
                       const double& tolerance, airy_uniform_pieces& pieces) {
  complex_pair w{};
  complex_sqrt(v.w2, w);
  if (w.re < 0.0) w.re = 0.0;
  if (w.im < 0.0) w.im = 0.0;
  complex_pair ratio{};
  complex_div({1.0 + w.re, w.im}, v.zb, ratio);
  complex_pair log_ratio{};
  // Cannot fail: za = (1 + w)/zb with Re w >= 0 (clamped above) is not 0.
  complex_log(ratio, log_ratio);
  if (log_ratio.im < 0.0) log_ratio.im = 0.0;
  if (log_ratio.im > half_pi) log_ratio.im = half_pi;
  if (log_ratio.re < 0.0) log_ratio.re = 0.0;
  // zeta^(3/2)
  const complex_pair zeta_3_2{1.5 * (log_ratio.re - w.re), 1.5 * (log_ratio.im - w.im)};
  pieces.zeta1 = scaled(log_ratio, nu);
  pieces.zeta2 = scaled(w, nu);
  const double zeta_3_2_modulus = complex_abs(zeta_3_2);
  double angle = 0.0;
  if (zeta_3_2.re >= 0.0 && zeta_3_2.im < 0.0) {
    angle = three_half_pi;
  } else if (zeta_3_2.re == 0.0) {
    angle = half_pi;
  } else {
    angle = std::atan(zeta_3_2.im / zeta_3_2.re);
    if (zeta_3_2.re < 0.0) angle = angle + pi;
  }
  const double zeta_modulus = std::pow(zeta_3_2_modulus, two_thirds);
  angle = angle * two_thirds;
  complex_pair zeta{zeta_modulus * std::cos(angle), zeta_modulus * std::sin(angle)};
  if (zeta.im < 0.0) zeta.im = 0.0;
  pieces.airy_argument = scaled(zeta, v.order_two_thirds);
  complex_pair zeta_root{};
  complex_div(zeta_3_2, zeta, zeta_root);  // zeta^(1/2)
  complex_div(zeta_root, w, ratio);
  pieces.phi = amplitude(ratio, v.inverse_order_third);
  if (parameters_only == 1) return;
  direct_sums(v, w, zeta_3_2, zeta_root, tolerance, pieces);
}

}  // namespace


void airy_uniform_parameters(const complex_pair& zn, const double& nu, const int& parameters_only,
                             const double& tolerance, airy_uniform_pieces& pieces) {
  const double rfnu = 1.0 / nu;
  if (tiny_beside_order(zn, nu, pieces.zeta1, pieces.zeta2, pieces.phi)) {
    pieces.airy_argument = {1.0, 0.0};
    return;
  }
  expansion_variables v{};
  v.zb = {zn.re * rfnu, zn.im * rfnu};
  v.inverse_order = rfnu;
  v.inverse_order_square = rfnu * rfnu;
  const double order_third = std::pow(nu, one_third);
  v.order_two_thirds = order_third * order_third;
  v.inverse_order_third = 1.0 / order_third;
  v.w2 = {1.0 - v.zb.re * v.zb.re + v.zb.im * v.zb.im, 0.0 - v.zb.re * v.zb.im - v.zb.re * v.zb.im};
  v.w2_modulus = complex_abs(v.w2);
  if (v.w2_modulus <= 0.25) {
    turning_point_series(v, nu, parameters_only, tolerance, pieces);
  } else {
    direct_evaluation(v, nu, parameters_only, tolerance, pieces);
  }
}

}  // namespace bessel
