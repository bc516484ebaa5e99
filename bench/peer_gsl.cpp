// GSL: gsl_sf_bessel_K0 and gsl_sf_bessel_K1 of a real argument (real axis only). The error
// handler is switched off so that an error returns instead of aborting.
#include "peers.hpp"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_bessel.h>

namespace besselk_bench {
namespace {

void evaluate(const bessel::complex_pair& z, bessel::complex_pair& k0, bessel::complex_pair& k1) {
  k0 = {gsl_sf_bessel_K0(z.re), 0.0};
  k1 = {gsl_sf_bessel_K1(z.re), 0.0};
}

}  // namespace

peer gsl_peer() {
  gsl_set_error_handler_off();
  return {"gsl", "GSL gsl_sf_bessel_K0, gsl_sf_bessel_K1 (real x)", true, evaluate};
}

}  // namespace besselk_bench
