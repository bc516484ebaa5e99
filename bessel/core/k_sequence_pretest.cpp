// Overflow and underflow of a K sequence of moderate order, before the half-plane methods.
//
// A top order above 2 is pre-tested on the uniform expansions' leading factor (K grows with the
// order, so the whole sequence is decided at its top; on the left half plane only its overflow
// counts, since an underflowed K term leaves the continuation's I term); for a top order between
// 1 and 2 and |z| below tolerance, K grows like (|z|/2)^-order and that growth is compared with
// exp_limit.
//
// Accuracy: a decision: statuses and underflow counts exactly as in the reference data
// (k_accuracy_test.cpp, bessel_k_test.cpp).
#include "bessel/core/k_sequence_pretest.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/status_codes.hpp"
#include "bessel/uniform/overflow_underflow_pretest.hpp"

#include <cmath>

namespace bessel {

bool k_sequence_pretest(const complex_pair& z, const double& order, const int& scaling,
                        const complex_sequence& values, const precision_parameters& p,
                        int& count, int& underflow_count, int& status) {
  const double top_order = order + (count - 1);
  if (top_order > 2.0) {
    // The whole sequence is tested once at its top order: K grows with the order.
    const int k_kind = 2;
    int underflowed = 0;
    overflow_underflow_pretest(z, order, scaling, k_kind, count, values, underflowed, p);
    if (underflowed < 0) {
      status = status_overflow;
      underflow_count = 0;
      return false;
    }
    // On the left half plane the K of the reflected argument may underflow all along while the
    // I term of the continuation is representable: the continuation decides there.
    if (z.re < 0.0) return true;
    underflow_count = underflow_count + underflowed;
    count = count - underflowed;
    if (count == 0) return false;
  } else if (top_order > 1.0) {
    const double modulus = complex_abs(z);
    if (!(modulus <= p.tolerance)) return true;
    // K of order top_order grows like (|z|/2)^-top_order for tiny |z|.
    const double growth = -top_order * std::log(modulus * 0.5);
    if (growth > p.exp_limit) {
      status = status_overflow;
      underflow_count = 0;
      return false;
    }
  }
  return true;
}

}  // namespace bessel
