// Pieces of the Debye expansion of I(nu, z) and K(nu, z) for large order, away from the turning
// points z = +-i nu.
#pragma once

#include "bessel/core/complex_pair.hpp"

namespace bessel {

// Caller-owned term storage: slots 0..term_count-1 hold u_k(t)/nu^k, slot 15 holds sqrt(t/nu).
struct debye_work {
  double re[16];
  double im[16];
  complex_sequence view() { return {re, im}; }
};

// The pieces of the expansion at one order: I ~ phi exp(zeta2 - zeta1) sum,
// K ~ phi exp(zeta1 - zeta2) sum.
struct debye_pieces {
  complex_pair phi;
  complex_pair zeta1;
  complex_pair zeta2;
  complex_pair sum;
};

// function_kind 1: I, 2: K. term_count 0 starts afresh (parameters_only 1: phi, zeta1, zeta2
// only); a call with the term_count of an earlier full call re-sums the stored terms for the
// other function and writes only phi and sum. Members not named are left as they were.
void debye_parameters(const complex_pair& z, const double& nu, const int& function_kind,
                      const int& parameters_only, const double& tolerance, int& term_count,
                      debye_pieces& pieces, const complex_sequence& work);

}  // namespace bessel
