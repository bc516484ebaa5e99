// Arb: acb_hypgeom_bessel_k at 64 bits, the working precision doubled until the ball certifies
// 53 correct bits (relative accuracy of the complex ball), then the midpoint rounded to double.
#include "peers.hpp"

#include <acb_hypgeom.h>

#include <cmath>

namespace besselk_bench {
namespace {

constexpr slong start_precision = 64;
constexpr slong max_precision = 1 << 16;
constexpr slong certified_bits = 53;

// RAII holder of the Arb variables of one evaluation.
struct arb_workspace {
  acb_t z, nu, value;
  arb_workspace() {
    acb_init(z);
    acb_init(nu);
    acb_init(value);
  }
  ~arb_workspace() {
    acb_clear(z);
    acb_clear(nu);
    acb_clear(value);
  }
  arb_workspace(const arb_workspace&) = delete;
  arb_workspace& operator=(const arb_workspace&) = delete;
};

bessel::complex_pair certified_k(arb_workspace& w, int order) {
  acb_set_si(w.nu, order);
  for (slong precision = start_precision;; precision *= 2) {
    acb_hypgeom_bessel_k(w.value, w.nu, w.z, precision);
    if (acb_rel_accuracy_bits(w.value) >= certified_bits) break;
    if (precision >= max_precision) return {NAN, NAN};
  }
  return {arf_get_d(arb_midref(acb_realref(w.value)), ARF_RND_NEAR),
          arf_get_d(arb_midref(acb_imagref(w.value)), ARF_RND_NEAR)};
}

void evaluate(const bessel::complex_pair& z, bessel::complex_pair& k0, bessel::complex_pair& k1) {
  arb_workspace w;
  acb_set_d_d(w.z, z.re, z.im);
  k0 = certified_k(w, 0);
  k1 = certified_k(w, 1);
}

}  // namespace

peer arb_peer() {
  return {"arb", "Arb acb_hypgeom_bessel_k, precision doubled from 64 until 53 bits certified",
          false, evaluate};
}

}  // namespace besselk_bench
