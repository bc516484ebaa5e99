// QuantLib: the complex modifiedBesselFunction_k, once per order.
#include "peers.hpp"

#include <ql/math/modifiedbessel.hpp>

#include <cmath>
#include <complex>

namespace besselk_bench {
namespace {

bessel::complex_pair k(double order, const std::complex<double>& z) {
  try {
    const std::complex<double> value = QuantLib::modifiedBesselFunction_k(order, z);
    return {value.real(), value.imag()};
  } catch (...) {  // QuantLib reports unsupported arguments by exceptions
    return {NAN, NAN};
  }
}

void evaluate(const bessel::complex_pair& z, bessel::complex_pair& k0, bessel::complex_pair& k1) {
  const std::complex<double> w(z.re, z.im);
  k0 = k(0.0, w);
  k1 = k(1.0, w);
}

}  // namespace

peer quantlib_peer() {
  return {"quantlib", "QuantLib modifiedBesselFunction_k(Real, std::complex<Real>)", false,
          evaluate};
}

}  // namespace besselk_bench
