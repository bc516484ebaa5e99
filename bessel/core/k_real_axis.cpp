// K(nu + k, x) on the positive real axis, z = (x, +0) or (x, -0), x > 0, in real arithmetic.
//
// Where it applies and why: on the positive real axis every method of k_right_half_plane
// (Temme's series, Miller's backward recurrence, the closed form, the forward recurrence at three
// scale levels) works on numbers whose imaginary parts are exact zeros, and its results are
// positive reals with imaginary part +0. The routines here repeat the real parts of those
// computations, operation for operation and in the same order, so every output bit is the
// complex path's. What they drop is exact: products of two imaginary parts (signed zeros, and
// a - (+-0) = a for every non-zero a), and library calls on zero arguments with exact results
// (cos 0 = 1, sin(+-0) = +-0). The imaginary parts the complex path carries stay +0 as long as
// the values it normalises by and multiplies with are positive: Miller's start checks its last
// two members, their sum and the pair it forms, and hands the request back otherwise.
//
// The complex methods keep what cannot be made bit-identical this way, decided before anything
// is written: Temme's series of a fractional order (its sinh, cosh and Gamma ratios give
// imaginary zeros of either sign) and of order -0.0, the guarded mode (unscaled, x >
// scale_limit: complex logarithms of the carried members), and orders whose fractional part lies
// below -1/2 (1/4 - nu^2 < 0: the recurrence ratios change sign). A sequence whose top member
// overflows is redone by the complex methods too (their zeros become NaN there).
//
// The decisions and their order are those of k_right_half_plane: |nu| = 1/2 or x > 2 takes the
// closed form or Miller's start, otherwise Temme's series; then the forward recurrence.
//
// Accuracy: that of k_right_half_plane (bit-identical results).
#include "bessel/core/k_real_axis.hpp"

#include "bessel/core/completion_flag.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/k_real_axis_methods.hpp"

#include <cmath>

namespace bessel {
namespace {

constexpr double series_radius = 2.0;

// The forward step K(mu + 1) = (2 mu / x) K(mu) + K(mu - 1) (DLMF 10.29.1) on the real parts.
inline void real_forward_step(k_real_pair& pair, double& coefficient, const double& increment) {
  const double lower = pair.current;
  pair.current = coefficient * lower + pair.previous;
  pair.previous = lower;
  coefficient = coefficient + increment;
}

// The current member as written out; the pair moves up one level when it exceeds the bound (see
// three_level_recurrence.hpp).
inline double real_written_member(k_real_pair& pair, const scale_table& scales) {
  const double member = pair.current * scales.storing[pair.level];
  if (pair.level < 2 && std::fabs(member) > scales.bound[pair.level]) {
    const double storing = scales.storing[pair.level];
    pair.level = pair.level + 1;
    const double computing = scales.computing[pair.level];
    pair.previous = (pair.previous * storing) * computing;
    pair.current = member * computing;
  }
  return member;
}

void store_from(const k_real_problem& problem, k_real_pair& pair, double& coefficient,
                int first) {
  for (int i = first; i <= problem.count; ++i) {
    real_forward_step(pair, coefficient, problem.two_over_x);
    problem.values.set(i - 1, {real_written_member(pair, problem.scales), 0.0});
  }
}

void store_sequence(const k_real_problem& problem, k_real_pair& pair, double& coefficient) {
  const double storing = problem.scales.storing[pair.level];
  problem.values.set(0, {pair.previous * storing, 0.0});
  if (problem.count == 1) return;
  problem.values.set(1, {pair.current * storing, 0.0});
  if (problem.count == 2) return;
  store_from(problem, pair, coefficient, 3);
}

}  // namespace

bool k_real_forward_to_members(const k_real_problem& problem, k_real_pair& start,
                               const bool& second_formed) {
  double coefficient = problem.two_over_x * (problem.nu + 1.0);
  if (!second_formed) {
    store_sequence(problem, start, coefficient);
    return true;
  }
  const int steps = (problem.count == 1) ? problem.whole - 1 : problem.whole;
  for (int i = 1; i <= steps; ++i) {
    real_forward_step(start, coefficient, problem.two_over_x);
    real_written_member(start, problem.scales);
  }
  if (problem.count == 1) start.previous = start.current;
  store_sequence(problem, start, coefficient);
  if (steps <= 0 && problem.count <= 2) return true;
  // A member that overflows (only where the callers' pre-tests exclude the request) turns the
  // complex recurrence's imaginary zeros into NaN (0 times infinity) from the next step on; the
  // start pair alone cannot differ (an overflow there is (inf, +0) on both paths). The members
  // grow with the order, so the top one tells.
  return std::isfinite(problem.values.get(problem.count - 1).re);
}

// Out of line on purpose: merged into k_right_half_plane, it changes how the compiler inlines the
// complex methods there (and costs them more than the real path saves).
#if defined(__GNUC__)
__attribute__((noinline))
#endif
bool k_real_axis(const complex_pair& z, const double& order, const int& scaling, const int& count,
                 const complex_sequence& values, int& flag, const precision_parameters& p) {
  const double x = z.re;
  if (scaling == 1 && x > p.scale_limit) return false;  // guarded mode
  // |z| = x and 2/z as k_right_half_plane forms them: complex_abs((x, +-0)) is x exactly.
  const double inverse = 1.0 / x;
  const double two_over_x = (x * inverse + x * inverse) * inverse;
  const int whole = integer_part(order + 0.5);
  const double nu = order - whole;
  const bool closed_or_miller = std::fabs(nu) == 0.5 || x > series_radius;
  if (!closed_or_miller && (nu != 0.0 || std::signbit(order))) return false;
  const double nu_squared = (std::fabs(nu) > p.tolerance) ? nu * nu : 0.0;
  scale_table storage;
  const k_real_problem problem{x,         order,      scaling, count, values, p,
                               scale_table_for(p.tolerance, storage), two_over_x,
                               whole,     nu,         nu_squared};
  k_real_pair start{};
  bool second_formed = true;
  const k_real_start outcome = closed_or_miller
                                   ? k_real_miller_start(problem, start, second_formed)
                                   : k_real_temme_start(problem, start, second_formed);
  switch (outcome) {
    case k_real_start::not_real: return false;
    case k_real_start::no_convergence: flag = flag_no_convergence; return true;
    case k_real_start::member_stored: flag = 0; return true;
    case k_real_start::pair_formed: break;
  }
  flag = 0;
  // False after an overflow: the complex methods then redo the request and overwrite every member.
  return k_real_forward_to_members(problem, start, second_formed);
}

}  // namespace bessel
