// The guarded climb of K far out on the right half plane, unscaled.
//
// For Re z above scale_limit the factor exp(-z) of K underflows on its own, so the members are
// carried as c = K exp(zs) and their true values are only ever formed at level 1, as
// exp(ln c - zs) / tolerance through the complex logarithm ("on scale" when that form passes
// the underflow test). The climb runs the forward recurrence K(mu + 1) = (2 mu / z) K(mu) +
// K(mu - 1) on the carried values until two consecutive members are on scale; from that pair on,
// ordinary scaled arithmetic is safe. While climbing, the carried values are rescaled by
// exp(-exp_limit) (and zs lowered by exp_limit) whenever ln|c| reaches exp_limit / 2, so that
// they never overflow.
//
// Hazard: ln|c| - Re zs is tested before the complex logarithm is taken, so c = 0 (ln|c| = -inf)
// never reaches it.
//
// Accuracy: 2e-13 relative at Re z = 665..698 (k_right_half_plane_test.cpp,
// k_scaled_recurrence_test.cpp).
#pragma once

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/core/three_level_recurrence.hpp"
#include "bessel/core/underflow_check.hpp"

#include <cmath>

namespace bessel {

// The level-1 form exp(log_re + i log_im) / tolerance of a value known by its logarithm, and true
// when it is on scale (passes the underflow test against `bound`).
inline bool level_one_from_log(const double& log_re, const double& log_im, const double& bound,
                               const double& tolerance, complex_pair& level_one) {
  const double magnitude = std::exp(log_re) / tolerance;
  level_one = {magnitude * std::cos(log_im), magnitude * std::sin(log_im)};
  int indicator = 0;
  underflow_check(level_one, indicator, bound, tolerance);
  return indicator == 0;
}

// True when the carried member c = K exp(shift) is on scale, with its level-1 form
// K / tolerance in `level_one`; `log_modulus` receives ln|c| in either case.
inline bool carried_member_on_scale(const complex_pair& carried, const complex_pair& shift,
                                    const double& bound, const precision_parameters& p,
                                    double& log_modulus, complex_pair& level_one) {
  log_modulus = std::log(complex_abs(carried));
  if (log_modulus - shift.re < -p.exp_limit) return false;
  complex_pair log_carried{};
  // Cannot fail: carried = 0 has log_modulus = -inf and returned above.
  complex_log(carried, log_carried);
  return level_one_from_log(log_carried.re - shift.re, log_carried.im - shift.im, bound,
                            p.tolerance, level_one);
}

// The carried pair of the climb and where it stands.
struct guarded_climb_state {
  complex_pair previous;        // carried K(mu - 1) exp(shift)
  complex_pair current;         // carried K(mu) exp(shift)
  complex_pair coefficient;     // 2 mu / z for the next step
  complex_pair shift;           // zs, lowered by exp_limit at each rescale
  int last_on_scale;            // the step whose member was last found on scale (or below first)
  complex_pair last_level_one;  // that member's level-1 form
};

// Steps first..last of the climb; on_member(step, on_scale, level_one) is called after each.
// Returns the step at which a second consecutive member is on scale, with previous and current
// replaced by the level-1 forms of those two members; 0 when the climb ends without one.
template <class OnMember>
int climb_to_scale(guarded_climb_state& climb, const complex_pair& increment, const int& first,
                   const int& last, const precision_parameters& p, OnMember&& on_member) {
  const double bound = level_one_bound(p.tolerance);
  const double half_limit = 0.5 * p.exp_limit;
  const double rescale = std::exp(-p.exp_limit);
  for (int step = first; step <= last; ++step) {
    forward_step(climb.previous, climb.current, climb.coefficient, increment);
    double log_modulus = 0.0;
    complex_pair level_one{};
    const bool on_scale =
        carried_member_on_scale(climb.current, climb.shift, bound, p, log_modulus, level_one);
    on_member(step, on_scale, level_one);
    if (on_scale) {
      if (climb.last_on_scale == step - 1) {
        climb.previous = climb.last_level_one;
        climb.current = level_one;
        return step;
      }
      climb.last_on_scale = step;
      climb.last_level_one = level_one;
    } else if (log_modulus >= half_limit) {
      climb.shift.re = climb.shift.re - p.exp_limit;
      climb.previous = scaled(climb.previous, rescale);
      climb.current = scaled(climb.current, rescale);
    }
  }
  return 0;
}

}  // namespace bessel
