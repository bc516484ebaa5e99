// K0/K1 wrapper: the K driver asked for order 0, two members, no scaling.
//
// Member 1 of the driver's sequence is K0(z), member 2 is K1(z). For the failure statuses (1, 2,
// 4, 5) the driver leaves the sequence unset or partly set: k0 and k1 are then NaN, so that no
// caller can take them for numbers. The underflow count is not passed on (an underflowed member
// is 0).
//
// Accuracy: as bessel_k's, 1e-13 normwise for 1e-300 <= |z| <= 3e4 (k_accuracy_test.cpp); NaN on
// failure (besselk_k0k1_test.cpp).
#include "jni/besselk_k0k1.hpp"

#include "bessel/core/bessel_k.hpp"
#include "bessel/core/status_codes.hpp"

namespace bessel {

void besselk_k0k1(const complex_pair& z, complex_pair& k0, complex_pair& k1, int& status) {
  const double order = 0.0;
  const int scaling = 1;
  const int count = 2;
  double re[2] = {0.0, 0.0};
  double im[2] = {0.0, 0.0};
  const complex_sequence values{re, im};
  int underflow_count = 0;
  bessel_k(z, order, scaling, count, values, underflow_count, status);
  mark_not_computed(status, count, values);
  k0 = {re[0], im[0]};
  k1 = {re[1], im[1]};
}

}  // namespace bessel
