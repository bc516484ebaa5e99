// Large-order I by Debye's expansion (DLMF 10.41.3) away from the turning points
// (|Im z| <= 1.7321 |Re z|):
//   I(nu, z) ~ phi exp(zeta2 - zeta1) sum_k u_k(t) / nu^k,
// evaluated for the top two members of the sequence; the rest comes from the common course
// (i_large_order_sequence.hpp). For the scaled form the exponent zeta2 - zeta1 - z takes zeta2 - z
// as nu^2 / (z + zeta2), which avoids the cancellation of zeta2 against z for large |z|; the
// factor e^(-i Im z) of exp(-Re z) I is carried in the imaginary part of the exponent.
//
// Accuracy: through I and J, 1e-13 + 12 eps (|z| + order) normwise (entries_accuracy_test.cpp).
#include "bessel/uniform/debye_parameters.hpp"
#include "bessel/uniform/i_large_order.hpp"
#include "bessel/uniform/i_large_order_sequence.hpp"

#include <cmath>

namespace bessel {
namespace {

struct debye_form {
  complex_pair z;
  int scaling;
  double tolerance;
  debye_pieces pieces{};
  debye_work work{};

  void parameters(double nu, int parameters_only) {
    int term_count = 0;
    debye_parameters(z, nu, 1, parameters_only, tolerance, term_count, pieces, work.view());
  }
  complex_pair exponent(double nu, bool member) const {
    return large_order::i_exponent(pieces.zeta1, pieces.zeta2, z, nu, scaling,
                                   member ? z.im : 0.0);
  }
  double refined(double log_size) const { return log_size + std::log(complex_abs(pieces.phi)); }
  complex_pair amplitude() const { return complex_product(pieces.phi, pieces.sum); }
  complex_pair finish(const complex_pair& value) { return value; }
  void restart(int) {}
};

}  // namespace

void i_large_order_debye(const complex_pair& z, const double& order, const int& scaling,
                         const int& count, const complex_sequence& values, int& flag, int& left,
                         const precision_parameters& precision) {
  debye_form form{};
  form.z = z;
  form.scaling = scaling;
  form.tolerance = precision.tolerance;
  large_order::i_large_order_form(form, z, {order, scaling, count, precision}, values, flag, left);
}

}  // namespace bessel
