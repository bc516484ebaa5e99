// Choice of the uniform expansion for large-order K by the sector of z: the Airy-type expansion
// where |Im z| > 1.7321 |Re z| (around the turning points +-i nu, where Debye's expansion fails),
// Debye's elsewhere, the boundary included.
//
// Accuracy: c (top order + |z| + |ln s|) eps, s the member's size, c = 4 (12 within 0.15 order of
// +-i order), orders to 1e4 on both half planes (k_large_order_accuracy_test.cpp).
#include "bessel/uniform/k_large_order.hpp"

#include "bessel/core/airy_expansion_sector.hpp"

namespace bessel {

void k_large_order(const complex_pair& z, const double& order, const int& scaling,
                   const int& rotation, const int& count, const complex_sequence& values,
                   int& flag, const precision_parameters& precision, const bool& shifted) {
  flag = 0;
  if (in_airy_sector(z)) {
    k_large_order_airy(z, order, scaling, rotation, count, values, flag, precision, shifted);
  } else {
    k_large_order_debye(z, order, scaling, rotation, count, values, flag, precision, shifted);
  }
}

}  // namespace bessel
