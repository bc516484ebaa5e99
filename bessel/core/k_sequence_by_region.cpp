// The choice of method for a K sequence once its arguments are valid and in range:
//
//   order > large_order_threshold   uniform asymptotic expansions (Debye, Airy), either half plane
//   rotation 0 (Re w >= 0)          k_right_half_plane (Temme / Miller + forward recurrence)
//   rotation +-1                    analytic continuation from -w through I
//
// The moderate orders pass the overflow/underflow pre-test first. A w on the imaginary axis that
// is continued (the Hankel function of the second kind, below the real axis) is taken at -w by
// the expansions, whose continuation starts from the right half plane. Every method's flag
// becomes the status and the underflow count here.
//
// Accuracy: that of the method chosen (k_accuracy_test.cpp, entries_accuracy_test.cpp for H).
#include "bessel/core/k_sequence_by_region.hpp"

#include "bessel/continuation/k_analytic_continuation.hpp"
#include "bessel/core/status_codes.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/k_right_half_plane.hpp"
#include "bessel/core/k_sequence_pretest.hpp"
#include "bessel/uniform/k_large_order.hpp"

namespace bessel {

bool k_argument_in_range(const double& modulus, const double& top_order,
                         const precision_parameters& p, int& status) {
  if (!within_size_limit(modulus, top_order, p, status)) return false;
  if (modulus < smallest_safe_magnitude()) {
    status = status_overflow;
    return false;
  }
  return true;
}

bool k_sequence_by_region(const complex_pair& w, const double& order, const int& scaling,
                          const int& rotation, int& count, const complex_sequence& values,
                          const precision_parameters& p, int& underflow_count, int& status) {
  int flag = 0;
  if (order > p.large_order_threshold) {
    const complex_pair argument = (rotation != 0 && w.re == 0.0) ? complex_pair{-w.re, -w.im} : w;
    k_large_order(argument, order, scaling, rotation, count, values, flag, p);
    // Scaled K continued to Re w < 0: the K terms e^(zt) K(nu, zt) of a large order can be
    // beyond the range where the members, with their K terms at e^(-zt) K(nu, zt), are not.
    if (flag == flag_overflow && scaling == 2 && rotation != 0) {
      const bool shifted = true;
      k_large_order(argument, order, scaling, rotation, count, values, flag, p, shifted);
    }
  } else {
    if (!k_sequence_pretest(w, order, scaling, values, p, count, underflow_count, status)) {
      return false;
    }
    if (rotation != 0) {
      k_analytic_continuation(w, order, scaling, rotation, count, values, flag, p);
    } else {
      k_right_half_plane(w, order, scaling, count, values, flag, p);
    }
  }
  report_completion(flag, underflow_count, status);
  return flag >= 0;
}

}  // namespace bessel
