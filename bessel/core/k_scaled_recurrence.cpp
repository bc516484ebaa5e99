// Underflow control for K far out on the right half plane, unscaled.
//
// For Re z above scale_limit the factor exp(-z) of K would underflow on its own, so the members
// arrive carried as c = K exp(zs) and only their level-1 form exp(ln c - zs) / tolerance is ever
// formed (guarded_climb.hpp). Because K grows with the order, the members that underflow form a
// leading block: the routine tests members 1 and 2, and if needed climbs with the forward
// recurrence on the carried values until two consecutive members are on scale. A member on scale
// that is not followed by another one on scale is dropped, so that the caller always restarts its
// recurrence from a trustworthy pair.
//
// Accuracy: the first pair on scale within 2e-13 relative near Re z = 698; the underflowed members
// exactly (k_scaled_recurrence_test.cpp).
#include "bessel/core/k_scaled_recurrence.hpp"

#include "bessel/core/complex_operations.hpp"
#include "bessel/core/guarded_climb.hpp"

namespace bessel {
namespace {

void zero_leading(const complex_sequence& values, int members) {
  for (int k = 0; k < members; ++k) values.set(k, {0.0, 0.0});
}

}  // namespace

void k_scaled_recurrence(const complex_pair& zs, const double& order, const int& count,
                         const complex_sequence& values, int& flag, const complex_pair& w,
                         const precision_parameters& p) {
  flag = 0;
  const double bound = level_one_bound(p.tolerance);
  guarded_climb_state climb{};
  climb.last_on_scale = 0;  // 1-based index of the last member found on scale, 0 for none
  complex_pair carried[2] = {{0.0, 0.0}, {0.0, 0.0}};

  const int first_members = count < 2 ? count : 2;
  for (int i = 1; i <= first_members; ++i) {
    carried[i - 1] = values.get(i - 1);
    flag = flag + 1;
    values.set(i - 1, {0.0, 0.0});
    double log_modulus = 0.0;
    complex_pair level_one{};
    if (carried_member_on_scale(carried[i - 1], zs, bound, p, log_modulus, level_one)) {
      values.set(i - 1, level_one);
      climb.last_on_scale = i;
      climb.last_level_one = level_one;
      flag = flag - 1;
    }
  }
  if (count == 1) return;
  if (climb.last_on_scale <= 1) {
    // Member 2 is not on scale: member 1 cannot start a recurrence alone.
    values.set(0, {0.0, 0.0});
    flag = 2;
  }
  if (count == 2 || flag == 0) return;

  climb.coefficient = scaled(w, order + 1.0);
  climb.previous = carried[0];
  climb.current = carried[1];
  climb.shift = zs;
  const int pair_on_scale =
      climb_to_scale(climb, w, 3, count, p, [&](int member, bool on_scale, const complex_pair& v) {
        values.set(member - 1, on_scale ? v : complex_pair{0.0, 0.0});
        if (!on_scale) flag = flag + 1;
      });
  if (pair_on_scale != 0) {
    flag = pair_on_scale - 2;
    zero_leading(values, flag);
    return;
  }
  flag = (climb.last_on_scale == count) ? count - 1 : count;
  zero_leading(values, flag);
}

}  // namespace bessel
