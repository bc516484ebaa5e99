// Boost.Math: cyl_bessel_k of a real argument (real axis only), with double kept as double
// (no internal promotion to long double) and errors returned as NaN instead of thrown.
#include "peers.hpp"

#include <boost/math/special_functions/bessel.hpp>

#include <cmath>

namespace besselk_bench {
namespace {

namespace policies = boost::math::policies;
using double_policy =
    policies::policy<policies::promote_double<false>,
                     policies::domain_error<policies::ignore_error>,
                     policies::overflow_error<policies::ignore_error>,
                     policies::evaluation_error<policies::ignore_error>>;

void evaluate(const bessel::complex_pair& z, bessel::complex_pair& k0, bessel::complex_pair& k1) {
  k0 = {boost::math::cyl_bessel_k(0, z.re, double_policy()), 0.0};
  k1 = {boost::math::cyl_bessel_k(1, z.re, double_policy()), 0.0};
}

}  // namespace

peer boost_peer() {
  return {"boost", "Boost.Math cyl_bessel_k, promote_double<false> (real x)", true, evaluate};
}

}  // namespace besselk_bench
