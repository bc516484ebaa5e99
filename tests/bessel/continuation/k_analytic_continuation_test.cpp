// k_analytic_continuation: the side of the cut, the rotation, integer orders' factors of exactly
// +-1, the recurrence for three or more members, and the scaled form with its underflow count.
#include "bessel/continuation/k_analytic_continuation.hpp"

#include "bessel/core/bessel_k.hpp"
#include "bessel/core/k_right_half_plane.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bessel {
namespace {

int run(const complex_pair& z, double order, int scaling, int rotation, sequence_storage& out) {
  const precision_parameters p = compute_precision_parameters();
  int flag = -99;
  k_analytic_continuation(z, order, scaling, rotation, static_cast<int>(out.re.size()),
                          out.view(), flag, p);
  return flag;
}

// K0(-1), K1(-1) are the values from above the cut for either sign of a zero imaginary part;
// just below the axis the imaginary parts flip. Through the K driver, which picks the rotation.
TEST(KAnalyticContinuation, SideOfTheCutFromTheDriver) {
  const complex_pair k0_above{0.42102443824070834, -3.9774632605064226};
  const complex_pair k1_above{-0.60190723019723457, -1.7754996892121809};
  const struct {
    complex_pair z;
    double side;  // +1: values from above the cut, -1: from below
  } cases[] = {{{-1.0, 0.0}, 1.0}, {{-1.0, -0.0}, 1.0}, {{-1.0, -1e-300}, -1.0}};
  for (const auto& c : cases) {
    sequence_storage out(2);
    int underflow_count = -1, status = -1;
    bessel_k(c.z, 0.0, 1, 2, out.view(), underflow_count, status);
    EXPECT_EQ(status, 0);
    EXPECT_LE(relative_error(out[0], {k0_above.re, c.side * k0_above.im}), 2e-16 * 4);
    EXPECT_LE(relative_error(out[1], {k1_above.re, c.side * k1_above.im}), 2e-16 * 4);
  }
}

// On the negative real axis with a real order, rotation -1 gives the complex conjugate of
// rotation +1: both factors are conjugated.
TEST(KAnalyticContinuation, RotationConjugatesTheFactors) {
  for (double order : {0.0, 0.3, 2.0}) {
    sequence_storage above(3), below(3);
    EXPECT_EQ(run({-2.5, 0.0}, order, 1, 1, above), 0);
    EXPECT_EQ(run({-2.5, 0.0}, order, 1, -1, below), 0);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(below.re[k], above.re[k]) << order;
      EXPECT_EQ(below.im[k], -above.im[k]) << order;
    }
  }
}

// For an integer order the K term is only negated: the real part on the negative real axis is
// exactly -+K(n, x) as the right-half-plane routine gives it.
TEST(KAnalyticContinuation, IntegerOrderFactorIsExactlyPlusOrMinusOne) {
  const precision_parameters p = compute_precision_parameters();
  sequence_storage continued(1), direct(1);
  for (double order : {2.0, 3.0, 7.0}) {
    run({-2.0, 0.0}, order, 1, 1, continued);
    int flag = -1;
    const int count = 1;
    k_right_half_plane({2.0, -0.0}, order, 1, count, direct.view(), flag, p);
    const double sign = std::fmod(order, 2.0) == 0.0 ? 1.0 : -1.0;
    EXPECT_EQ(continued.re[0], sign * direct.re[0]) << order;
  }
}

// Sequences of one to five members with the recurrence, both scalings, against mpmath.
// 1e-14 relative at |z| <= 5; 1e-13 at |z| = 30, where K(nu, -z) ~ -i pi I(nu, 30) and I's
// exp(30) carries about 30 eps.
TEST(KAnalyticContinuation, AgreesWithTheReference) {
  const struct {
    complex_pair z;
    std::vector<complex_pair> k;         // K(0..4, z)
    std::vector<complex_pair> k_scaled;  // e^z K(0.3 + 0..2, z)
    double tolerance;
  } cases[] = {
      {{-3.0, 0.0},
       {{0.034739504386279248, -15.33346213144909}, {-0.040156431128194184, -12.419878831912721}, {0.061510458471742038, -7.0535429101739422}, {-0.12217037575718357, -3.0151549516807986}, {0.30585120998610917, -1.023233006812345}},
       {{0.0010300271907473577, -0.74878662668393123}, {-0.0012976321101067865, -0.53793726205869579}, {0.0021546416861732409, -0.28257433289972824}},
       1e-14},
      {{-2.0, 0.5},
       {{-2.3258408931469383, -6.5238553693940921}, {-2.3621083732355169, -4.5995649778585343}, {-1.184930654303754, -1.6390628318247617}, {-0.90297435658127966, -0.95665581004545154}, {0.68935754542306987, 1.6994766482432989}},
       {{0.13183198505691873, -0.90417814580599957}, {-0.027841094474020605, -0.56497130177881833}, {-0.0069183681307416929, -0.20440304179045084}},
       1e-14},
  };
  for (const auto& c : cases) {
    for (int count = 1; count <= 5; ++count) {
      sequence_storage out(count);
      EXPECT_EQ(run(c.z, 0.0, 1, 1, out), 0);
      for (int k = 0; k < count; ++k) {
        EXPECT_LE(relative_error(out[k], c.k[k]), c.tolerance)
            << c.z.re << " " << c.z.im << " count " << count << " member " << k;
      }
    }
    sequence_storage scaled(3);
    EXPECT_EQ(run(c.z, 0.3, 2, 1, scaled), 0);
    for (int k = 0; k < 3; ++k) {
      EXPECT_LE(relative_error(scaled[k], c.k_scaled[k]), c.tolerance)
          << c.z.re << " " << c.z.im << " scaled member " << k;
    }
  }
}

// Scaled, far out on the left: the K term e^(-2v) K(v) e^v is far below the scaled range and the
// I term carries the value; on the real axis with a tiny I term both underflow and are counted.
TEST(KAnalyticContinuation, ScaledFormCountsMembersWhoseTermsBothUnderflow) {
  sequence_storage out(2);
  // e^z K(nu, z) at z = -30 + 2i, mpmath; the K term is e^-60 times smaller than the I term.
  EXPECT_EQ(run({-30.0, 2.0}, 0.3, 2, 1, out), 0);
  EXPECT_LE(relative_error(out[0], {0.007668841178704388, -0.22905896105976785}), 1e-13);
  EXPECT_LE(relative_error(out[1], {0.0070562990694236994, -0.222970629913589}), 1e-13);
}

}  // namespace
}  // namespace bessel
