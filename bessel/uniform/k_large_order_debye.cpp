// Large-order K by Debye's expansion (DLMF 10.41.4) away from the turning points:
//   K(nu, zt) ~ phi exp(zeta1 - zeta2) sum_k (-1)^k u_k(t) / nu^k,
// and, for the continuation to Re z < 0, I(nu, zt) ~ phi exp(zeta2 - zeta1) sum_k u_k(t) / nu^k
// from the same stored terms (only re-summed). For the scaled form the exponent
// zeta1 - zeta2 + zt is formed as zeta1 - nu^2/(zt + zeta2), which avoids the cancellation of
// zeta2 against zt for large |z|; the K terms at the scale e^(-zt) (the continued members, and Y,
// where e^(zt) K is beyond the range) take that exponent less 2 zt, whose rounding (about
// |zt| eps) is within what the exponent already carries.
//
// Accuracy: 4 (top order + |z| + |ln s|) eps, s the member's size
// (k_large_order_accuracy_test.cpp).
#include "bessel/core/complex_operations.hpp"
#include "bessel/uniform/debye_parameters.hpp"
#include "bessel/uniform/k_large_order.hpp"
#include "bessel/uniform/k_large_order_sequence.hpp"

#include <cmath>

namespace bessel {
namespace {

struct debye_expansion {
  struct params {
    int term_count;
    debye_pieces pieces;
    debye_work work;
  };

  complex_pair zt;
  int scaling;
  bool shifted = false;  // K exponent less 2 zt (e^(-zt) K instead of e^(zt) K)
  double tolerance;
  double signed_pi = 0.0;  // -pi m of the continuation

  void evaluate(params& p, double nu, int function_kind, int parameters_only) const {
    debye_parameters(zt, nu, function_kind, parameters_only, tolerance, p.term_count, p.pieces,
                     p.work.view());
  }
  void k_parameters(params& p, double nu) const {
    p.term_count = 0;
    evaluate(p, nu, 2, 0);
  }
  void top_parameters(params& p, double nu, int parameters_only) const {
    p.term_count = 0;
    evaluate(p, nu, 2, parameters_only);
  }
  // I sums of a member whose K terms are stored are re-summed; otherwise computed afresh.
  void i_parameters(params& p, double nu, bool reuse) const {
    if (!reuse) p.term_count = 0;
    evaluate(p, nu, 1, 0);
  }

  complex_pair exponent(const params& p, double nu, bool k_term) const {
    const debye_pieces& pieces = p.pieces;
    complex_pair second = pieces.zeta2;
    if (scaling == 2) second = order_square_over(zt, pieces.zeta2, nu);
    if (k_term && shifted) {
      return {(pieces.zeta1.re - second.re) - (zt.re + zt.re),
              (pieces.zeta1.im - second.im) - (zt.im + zt.im)};
    }
    if (k_term) return {pieces.zeta1.re - second.re, pieces.zeta1.im - second.im};
    return {-pieces.zeta1.re + second.re, -pieces.zeta1.im + second.im};
  }
  double log_amplitude(const params& p) const { return std::log(complex_abs(p.pieces.phi)); }
  const complex_pair& phi(const params& p) const { return p.pieces.phi; }

  complex_pair k_factor(const params& p) const {
    return complex_product(p.pieces.phi, p.pieces.sum);
  }
  // -i pi m I: i signed_pi (phi sum).
  complex_pair i_factor(const params& p) const {
    const complex_pair phi_sum = complex_product(p.pieces.phi, p.pieces.sum);
    return {-signed_pi * phi_sum.im, signed_pi * phi_sum.re};
  }
  complex_pair finish(const complex_pair& v) const { return v; }
  void next_k_member() {}
  void next_i_member() {}
  void start_continuation(double pi_sign, int, double, int) { signed_pi = pi_sign; }
};

}  // namespace

void k_large_order_debye(const complex_pair& z, const double& order, const int& scaling,
                         const int& rotation, const int& count, const complex_sequence& values,
                         int& flag, const precision_parameters& precision, const bool& shifted) {
  const large_order::inputs in =
      large_order::make_inputs(z, order, scaling, rotation, count, precision, shifted);
  debye_expansion ex{};
  ex.zt = in.zt;
  ex.scaling = scaling;
  ex.shifted = shifted;
  ex.tolerance = precision.tolerance;
  large_order::k_large_order_sequence(ex, in, values, flag);
}

}  // namespace bessel
