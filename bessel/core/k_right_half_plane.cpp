// K(nu + k, z) for Re z >= 0 and moderate orders: the choice of the start method.
//
// The order is split as n + nu with -1/2 < nu <= 1/2 (n from the single-precision integer part of
// order + 1/2). The pair K(nu, z), K(nu + 1, z) comes from one of
//   |nu| = 1/2                closed form sqrt(pi / (2z)) e^(-z)          k_miller_start.cpp
//   |z| > 2                   Miller's backward recurrence for U-ratios    k_miller_start.cpp
//   |z| <= 2                  Temme's series                               k_temme_series.cpp
// and the forward recurrence climbs from it to the requested orders at three scale levels, in
// guarded mode when exp(-z) would underflow on its own (k_forward_recurrence.cpp). On the positive
// real axis the same methods run in real arithmetic where that keeps every bit (k_real_axis.cpp).
//
// Accuracy: 1e-13 relative (2e-13 for top orders above 50) up to |z| = 3e4 (k_accuracy_test.cpp);
// 2e-15 on each start path at moderate |z| (k_right_half_plane_test.cpp).
#include "bessel/core/k_right_half_plane.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/k_real_axis.hpp"
#include "bessel/core/k_right_half_plane_methods.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr double series_radius = 2.0;

k_problem make_problem(const complex_pair& z, const double& order, const int& scaling,
                       const int& count, const complex_sequence& values,
                       const precision_parameters& p, const scale_table& scales) {
  const double modulus = complex_abs(z);
  const double inverse = 1.0 / modulus;
  const complex_pair two_over_z{(z.re * inverse + z.re * inverse) * inverse,
                                (-z.im * inverse + (-z.im * inverse)) * inverse};
  const int whole = integer_part(order + 0.5);
  const double nu = order - whole;
  const double nu_squared = (std::fabs(nu) > p.tolerance) ? nu * nu : 0.0;
  return {z,       order, scaling, count, values, p, scales,
          modulus, two_over_z, whole, nu, nu_squared};
}

}  // namespace

void k_right_half_plane(const complex_pair& z, const double& order, const int& scaling,
                        const int& count, const complex_sequence& values, int& flag,
                        const precision_parameters& p) {
  flag = 0;
  // On the positive real axis every imaginary part is an exact zero: real arithmetic, same bits.
  if (z.im == 0.0 && z.re > 0.0 && k_real_axis(z, order, scaling, count, values, flag, p)) return;
  scale_table storage;
  const k_problem problem =
      make_problem(z, order, scaling, count, values, p, scale_table_for(p.tolerance, storage));
  k_start_pair start{};
  if (std::fabs(problem.nu) == 0.5 || problem.modulus > series_radius) {
    if (!k_miller_start(problem, start)) {
      flag = flag_no_convergence;
      return;
    }
  } else if (!k_temme_start(problem, start)) {
    return;
  }
  k_forward_to_members(problem, start, flag);
}

}  // namespace bessel
