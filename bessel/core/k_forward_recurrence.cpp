// From the start pair K(nu, z), K(nu + 1, z) to the requested members K(order + k, z), Re z >= 0,
// by the forward recurrence K(mu + 1) = (2 mu / z) K(mu) + K(mu - 1) (DLMF 10.29.1).
//
// Method: the recurrence is carried at one of three scale levels (three_level_recurrence.hpp),
// moving up a level when a member passes its level's bound, so that neither overflow nor
// underflow can occur between the start pair and the top member. In guarded mode (unscaled K,
// Re z > scale_limit, the pair carried without exp(-z)) the steps before the first requested
// member are a guarded climb (guarded_climb.hpp) that switches to ordinary scaled arithmetic once
// two consecutive members are on scale; k_scaled_recurrence decides which leading requested
// members underflow.
//
// Hazard: the recurrence is stable upwards for K (it is dominant), so the only danger is the range
// of the intermediate values, which the levels handle.
//
// Accuracy: 2e-14 relative over five members at 3 + i (k_right_half_plane_test.cpp); 1e-13 to order
// 50, 2e-13 to 85 (k_accuracy_test.cpp).
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/guarded_climb.hpp"
#include "bessel/core/k_right_half_plane_methods.hpp"
#include "bessel/core/k_scaled_recurrence.hpp"
#include "bessel/core/three_level_recurrence.hpp"

namespace bessel {
namespace {

// The store loop from member `first` (1-based), the pair at its current level.
void store_from(const k_problem& problem, scaled_pair& pair, complex_pair& coefficient,
                int first) {
  for (int i = first; i <= problem.count; ++i) {
    forward_step(pair, coefficient, problem.two_over_z);
    problem.values.set(i - 1, written_member(pair, problem.scales));
  }
}

// Storing the sequence from the pair (K(order), K(order + 1)) at its current level.
void store_sequence(const k_problem& problem, scaled_pair& pair, complex_pair& coefficient) {
  const double storing = problem.scales.storing[pair.level];
  problem.values.set(0, scaled(pair.previous, storing));
  if (problem.count == 1) return;
  problem.values.set(1, scaled(pair.current, storing));
  if (problem.count == 2) return;
  store_from(problem, pair, coefficient, 3);
}

// Scaled forward steps first..steps up to the first requested member, then storing.
void scaled_steps_then_store(const k_problem& problem, scaled_pair& pair,
                             complex_pair& coefficient, int first, int steps) {
  for (int i = first; i <= steps; ++i) {
    forward_step(pair, coefficient, problem.two_over_z);
    written_member(pair, problem.scales);
  }
  if (problem.count == 1) pair.previous = pair.current;
  store_sequence(problem, pair, coefficient);
}

// Guarded storing: the first one or two members are carried without exp(-shift); the underflow
// decision is k_scaled_recurrence's, and the recurrence goes on at level 1 from the first pair on
// scale.
void guarded_store(const k_problem& problem, const complex_pair& previous,
                   const complex_pair& current, const complex_pair& shift, int& flag) {
  const complex_sequence& values = problem.values;
  const double tolerance = problem.precision.tolerance;
  values.set(0, previous);
  if (problem.count > 1) values.set(1, current);
  k_scaled_recurrence(shift, problem.order, problem.count, values, flag, problem.two_over_z,
                      problem.precision);
  const int remaining = problem.count - flag;
  if (remaining <= 0) return;
  scaled_pair pair{};
  const int first_on_scale = flag + 1;
  pair.previous = values.get(first_on_scale - 1);
  values.set(first_on_scale - 1, scaled(pair.previous, tolerance));
  if (remaining == 1) return;
  const int second_on_scale = flag + 2;
  pair.current = values.get(second_on_scale - 1);
  values.set(second_on_scale - 1, scaled(pair.current, tolerance));
  if (remaining == 2) return;
  complex_pair coefficient = scaled(problem.two_over_z, problem.order + (second_on_scale - 1));
  pair.level = 0;
  store_from(problem, pair, coefficient, second_on_scale + 1);
}

// Guarded steps 1..steps before the first requested member; once two consecutive members are on
// scale the rest of the steps are ordinary scaled ones at level 1.
void guarded_steps(const k_problem& problem, k_start_pair& start, complex_pair& coefficient,
                   int steps, int& flag) {
  guarded_climb_state climb{};
  climb.previous = start.pair.previous;
  climb.current = start.pair.current;
  climb.coefficient = coefficient;
  climb.shift = problem.z;
  climb.last_on_scale = -1;
  const int switched = climb_to_scale(climb, problem.two_over_z, 1, steps, problem.precision,
                                      [](int, bool, const complex_pair&) {});
  if (switched != 0) {
    scaled_pair pair{climb.previous, climb.current, 0};
    coefficient = climb.coefficient;
    // The remaining steps (none when switched = steps) continue in ordinary scaled arithmetic.
    scaled_steps_then_store(problem, pair, coefficient, switched + 1, steps);
    return;
  }
  if (problem.count == 1) climb.previous = climb.current;
  guarded_store(problem, climb.previous, climb.current, climb.shift, flag);
}

}  // namespace

void k_forward_to_members(const k_problem& problem, k_start_pair& start, int& flag) {
  if (!start.second_formed) {
    // Order nu, one member: K(nu, z) is the sequence.
    if (start.guarded) {
      guarded_store(problem, start.pair.previous, start.pair.current, problem.z, flag);
    } else {
      complex_pair unused{};
      store_sequence(problem, start.pair, unused);
    }
    return;
  }
  complex_pair coefficient = scaled(problem.two_over_z, problem.nu + 1.0);
  const int steps = (problem.count == 1) ? problem.whole - 1 : problem.whole;
  if (steps <= 0) {
    if (problem.count <= 1) start.pair.previous = start.pair.current;
    if (start.guarded) {
      guarded_store(problem, start.pair.previous, start.pair.current, problem.z, flag);
    } else {
      store_sequence(problem, start.pair, coefficient);
    }
    return;
  }
  if (start.guarded) {
    guarded_steps(problem, start, coefficient, steps, flag);
    return;
  }
  scaled_steps_then_store(problem, start.pair, coefficient, 1, steps);
}

}  // namespace bessel
