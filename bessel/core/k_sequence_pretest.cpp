// Overflow and underflow of a K sequence of moderate order, before the half-plane methods.
//
// A top order above 2 is pre-tested on the uniform expansions' leading factor (K grows with the
// order, so the whole sequence is decided at its top; on the left half plane only its overflow
// counts, since an underflowed K term leaves the continuation's I term); for a top order between 1 and 2 and
// |z| below tolerance, K grows like (|z|/2)^-order and that growth is compared with exp_limit.
#include "bessel/core/k_sequence_pretest.hpp"

#include "bessel/core/bessel_k.hpp"
#include "bessel/uniform/overflow_underflow_pretest.hpp"

#include <cmath>

namespace bessel {

bool k_sequence_pretest(const complex_pair& z, const double& order, const int& scaling,
                        const complex_sequence& values, const precision_parameters& p,
                        double az, double fn, int& m, int& underflow_count, int& status) {
  if (fn > 2.0) {
    // The whole sequence is tested once at its top order: K grows with the order.
    const int k_kind = 2;
    int under = 0;
    overflow_underflow_pretest(z, order, scaling, k_kind, m, values, under, p.tolerance,
                               p.exp_limit, p.scale_limit);
    if (under < 0) {
      status = status_overflow;
      underflow_count = 0;
      return false;
    }
    // On the left half plane the K of the reflected argument may underflow all along while the
    // I term of the continuation is representable: the continuation decides there.
    if (z.re < 0.0) return true;
    underflow_count = underflow_count + under;
    m = m - under;
    if (m == 0) return false;
  } else if (fn > 1.0 && az <= p.tolerance) {
    // K of order fn grows like (|z|/2)^-fn for tiny |z|.
    const double growth = -fn * std::log(az * 0.5);
    if (growth > p.exp_limit) {
      status = status_overflow;
      underflow_count = 0;
      return false;
    }
  }
  return true;
}

}  // namespace bessel
