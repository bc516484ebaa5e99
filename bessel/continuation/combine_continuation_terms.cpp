// The K term of a scaled continuation member, e^(-2v) K-term, by logarithms.
//
// In the scaled continuation a member is the sum of a K term carrying exp(v) and an I term
// carrying exp(-Re v). Bringing the K term to the result's scale needs e^(-2v), which may
// overflow or underflow on its own; it is applied as exp(ln K-term - 2v) instead, and skipped
// (the term becomes 0) when ln|K-term| - 2 Re v is below -scale_limit. Both terms can then be
// small together: if neither exceeds the underflow bound the member is dropped as a whole.
//
// Accuracy: the K term within 1e-15 relative; the cut and the joint underflow exactly
// (combine_continuation_terms_test.cpp).
#include "bessel/continuation/combine_continuation_terms.hpp"

#include "bessel/core/complex_arithmetic.hpp"

#include <cmath>

namespace bessel {

void combine_continuation_terms(const complex_pair& v, complex_pair& k_term, complex_pair& i_term,
                                int& indicator, const double& bound, const double& scale_limit,
                                int& counter) {
  indicator = 0;
  double k_modulus = complex_abs(k_term);
  const double i_modulus = complex_abs(i_term);
  if (!((k_term.re == 0.0 && k_term.im == 0.0) || k_modulus == 0.0)) {
    const double log_k_modulus = (-v.re - v.re) + std::log(k_modulus);
    const complex_pair k_carried = k_term;
    k_term = {0.0, 0.0};
    k_modulus = 0.0;
    if (!(log_k_modulus < -scale_limit)) {
      complex_pair log_k_term{};
      // Cannot fail: a K term of 0 does not reach this branch.
      complex_log(k_carried, log_k_term);
      log_k_term = {(log_k_term.re - v.re) - v.re, (log_k_term.im - v.im) - v.im};
      complex_exp(log_k_term, k_term);
      k_modulus = complex_abs(k_term);
      counter = counter + 1;
    }
  }
  if (std::fmax(k_modulus, i_modulus) > bound) return;
  k_term = {0.0, 0.0};
  i_term = {0.0, 0.0};
  indicator = 1;
  counter = 0;
}

}  // namespace bessel
