// debye_parameters: the tiny-argument exit, parameters_only, re-summing stored terms for the
// other function, real arguments, and the term count's limits.
#include "bessel/uniform/debye_parameters.hpp"

#include "bessel/core/precision_parameters.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace bessel {
namespace {

constexpr int i_kind = 1;
constexpr int k_kind = 2;
constexpr double marker = -7.0;

struct outputs {
  complex_pair phi{marker, marker}, zeta1{marker, marker}, zeta2{marker, marker},
      sum{marker, marker};
  debye_work work{};
  int term_count = 0;
  outputs() {
    for (int k = 0; k < 16; ++k) work.re[k] = work.im[k] = marker;
  }
  void call(const complex_pair& z, double nu, int kind, int parameters_only) {
    const double tolerance = compute_precision_parameters().tolerance;
    debye_pieces pieces{phi, zeta1, zeta2, sum};
    debye_parameters(z, nu, kind, parameters_only, tolerance, term_count, pieces, work.view());
    phi = pieces.phi;
    zeta1 = pieces.zeta1;
    zeta2 = pieces.zeta2;
    sum = pieces.sum;
  }
};

TEST(DebyeParameters, ArgumentTinyBesideTheOrder) {
  for (const complex_pair z : {complex_pair{0.0, 0.0}, complex_pair{1e-303, -1e-303}}) {
    outputs o;
    o.call(z, 90.0, k_kind, 0);
    // 2 |ln(1000 D1MACH(1))| + nu: about 1402.97 + nu, beyond every exponent limit.
    EXPECT_EQ(o.zeta1.re, 2.0 * std::fabs(std::log(1000.0 * 2.23e-308)) + 90.0);
    EXPECT_NEAR(o.zeta1.re - o.zeta2.re, 1402.97, 0.01);
    EXPECT_EQ(o.zeta2.re, 90.0);
    EXPECT_EQ(o.phi.re, 1.0);
    EXPECT_EQ(o.phi.im, 0.0);
    EXPECT_EQ(o.term_count, 0);
    EXPECT_EQ(o.sum.re, marker);
  }
}

TEST(DebyeParameters, ParametersOnlyLeavesTheSumsAlone) {
  outputs as_k, as_i;
  as_k.call({120.0, 30.0}, 100.0, k_kind, 1);
  as_i.call({120.0, 30.0}, 100.0, i_kind, 1);
  EXPECT_EQ(as_k.term_count, 0);
  EXPECT_EQ(as_k.sum.re, marker);
  for (int k = 0; k < 15; ++k) EXPECT_EQ(as_k.work.re[k], marker) << k;
  // phi carries sqrt(pi/2) for K and 1/sqrt(2 pi) for I: their ratio is pi.
  EXPECT_NEAR(as_k.phi.re / as_i.phi.re, 3.141592653589793, 4e-16 * 4);
  EXPECT_EQ(as_k.zeta1.re, as_i.zeta1.re);
}

// K first, then I from the stored terms: the second call writes only phi and the sum.
TEST(DebyeParameters, ResummingForTheOtherFunction) {
  outputs o;
  o.call({150.0, -60.0}, 100.0, k_kind, 0);
  ASSERT_GT(o.term_count, 0);
  const complex_pair k_sum = o.sum;
  o.zeta1 = o.zeta2 = {marker, marker};
  o.call({150.0, -60.0}, 100.0, i_kind, 0);
  EXPECT_EQ(o.zeta1.re, marker);
  EXPECT_EQ(o.zeta2.im, marker);
  complex_pair plain{0.0, 0.0}, alternating{0.0, 0.0};
  double sign = 1.0;
  for (int k = 0; k < o.term_count; ++k) {
    plain = {plain.re + o.work.re[k], plain.im + o.work.im[k]};
    alternating = {alternating.re + sign * o.work.re[k], alternating.im + sign * o.work.im[k]};
    sign = -sign;
  }
  EXPECT_EQ(o.sum.re, plain.re);
  EXPECT_EQ(o.sum.im, plain.im);
  EXPECT_EQ(k_sum.re, alternating.re);
  EXPECT_EQ(k_sum.im, alternating.im);
  EXPECT_EQ(o.phi.re, o.work.re[15] * 0.3989422804014327);
}

TEST(DebyeParameters, RealArgumentGivesRealOutputs) {
  outputs o;
  o.call({250.0, 0.0}, 200.0, k_kind, 0);
  EXPECT_EQ(o.phi.im, 0.0);
  EXPECT_EQ(o.zeta1.im, 0.0);
  EXPECT_EQ(o.zeta2.im, 0.0);
  EXPECT_EQ(o.sum.im, 0.0);
}

// The loop cannot stop before (1/nu)^(k-1) < tolerance: at nu = 1e8 that is the third term; at
// nu = 86, (1/86)^8 is still above tolerance, so at least ten terms are summed.
TEST(DebyeParameters, TermCountLimits) {
  outputs huge, moderate;
  huge.call({1e8, 0.0}, 1e8, k_kind, 0);
  EXPECT_EQ(huge.term_count, 3);
  moderate.call({86.0, 20.0}, 86.0, k_kind, 0);
  EXPECT_GE(moderate.term_count, 10);
  EXPECT_LE(moderate.term_count, 15);
}

}  // namespace
}  // namespace bessel
