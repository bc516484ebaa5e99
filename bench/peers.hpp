// The other libraries timed on the same points. Each is optional: CMake compiles a peer's file
// only when it finds the library, and defines BESSELK_BENCH_HAVE_<NAME>. The peers are called
// through their public interfaces only.
#pragma once

#include "bessel/core/complex_pair.hpp"

#include <vector>

namespace besselk_bench {

// Evaluates k0 = K0(z), k1 = K1(z). A peer that fails (exception, error code) returns NaNs.
using pair_function = void (*)(const bessel::complex_pair& z, bessel::complex_pair& k0,
                               bessel::complex_pair& k1);

struct peer {
  const char* name;
  const char* description;
  bool real_axis_only;  // takes a real argument: timed on the real-axis set only
  pair_function evaluate;
};

// The peers compiled into this binary.
std::vector<peer> available_peers();

#ifdef BESSELK_BENCH_HAVE_ARB
peer arb_peer();
#endif
#ifdef BESSELK_BENCH_HAVE_QUANTLIB
peer quantlib_peer();
#endif
#ifdef BESSELK_BENCH_HAVE_GSL
peer gsl_peer();
#endif
#ifdef BESSELK_BENCH_HAVE_BOOST
peer boost_peer();
#endif

}  // namespace besselk_bench
