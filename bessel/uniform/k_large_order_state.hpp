// What the steps of the large-order K sequence (k_large_order_sequence.hpp) share: the request,
// with the argument moved to the right half plane, and the state one step hands to the next.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"

namespace bessel {
namespace large_order {

struct inputs {
  double order;
  int scaling;
  int rotation;
  int count;
  precision_parameters precision;
  bool left_half_plane;
  complex_pair zt;  // the argument moved to the right half plane
  // Scaled K terms carry e^(-zt) instead of e^(zt): the scale of the continued member for
  // Re z < 0, and of e^(-Re z) K for the Y function, where e^(zt) K(nu, zt) of a large order is
  // beyond the range while the member is not.
  bool shifted;
};

inline inputs make_inputs(const complex_pair& z, const double& order, const int& scaling,
                          const int& rotation, const int& count,
                          const precision_parameters& precision, const bool& shifted) {
  inputs in{};
  in.order = order;
  in.scaling = scaling;
  in.rotation = rotation;
  in.count = count;
  in.precision = precision;
  in.left_half_plane = z.re < 0.0;
  in.zt = (z.re >= 0.0) ? z : complex_pair{-z.re, -z.im};
  in.shifted = shifted;
  return in;
}

// What the steps hand on to each other.
template <class Params>
struct sequence_state {
  Params slot[2]{};  // the parameters of the last two members evaluated directly
  Params top{};      // those of the highest member
  complex_pair pair_values[2] = {{0.0, 0.0}, {0.0, 0.0}};  // the stopping pair, at `level`
  int slot_index = 1;  // the slot of the last member evaluated
  int level = 1;
  int stopping = 1;     // 1-based index of the upper member of the stopping pair
  complex_pair two_over_zt{0.0, 0.0};
};

}  // namespace large_order
}  // namespace bessel
