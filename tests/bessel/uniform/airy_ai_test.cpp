// airy_ai: the origin, the switch between the series and the Bessel representation at |z| = 1,
// the negative real axis, the underflow threshold on the positive real axis, and the statuses.
#include "bessel/uniform/airy_ai.hpp"

#include "support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace bessel {
namespace {

struct result {
  complex_pair value{-7.0, -7.0};
  int underflow_count = -1;
  int status = -1;
};

result ai(const complex_pair& z, int derivative, int scaling = 1) {
  result r;
  airy_ai(z, derivative, scaling, r.value, r.underflow_count, r.status);
  return r;
}

TEST(AiryAi, Origin) {
  for (int scaling : {1, 2}) {
    const result a = ai({0.0, 0.0}, 0, scaling);
    EXPECT_EQ(a.value.re, 0.3550280538878172);
    EXPECT_EQ(a.value.im, 0.0);
    EXPECT_FALSE(std::signbit(a.value.im));  // a real value on the real axis: +0.0
    const result d = ai({0.0, 0.0}, 1, scaling);
    EXPECT_EQ(d.value.re, -0.2588194037928068);
    EXPECT_EQ(d.value.im, 0.0);
    EXPECT_EQ(a.status, 0);
  }
}

// mpmath references: the series (|z| <= 1), the Bessel representation on the right, and the
// continuation on the left. 2e-15 relative where |zeta| is small; the exponent zeta = (2/3) z^(3/2)
// carries about |zeta| eps (4e-14 at -5 + 5i, 1e-13 at -50). The negative real axis takes the
// upper side of the cut for either zero sign (Re zeta forced to 0).
TEST(AiryAi, AgreesWithTheReference) {
  const struct {
    complex_pair z;
    complex_pair ai, dai;
    double tolerance;
  } cases[] = {
      {{1.0, 0.0}, {0.13529241631288142, 0.0}, {-0.15914744129679321, 0.0}, 2e-15},
      {{0.6, 0.8}, {0.16351224765770532, -0.17601467492335368}, {-0.23124395742793868, 0.1307858054292411}, 2e-15},
      {{3.0, 4.0}, {0.014554546690944635, -0.047435251515492836}, {-0.075209961195903029, 0.082364077155537795}, 4e-15},
      {{-2.0, 0.0}, {0.22740742820168558, 0.0}, {0.61825902074169104, 0.0}, 2e-15},
      {{-2.0, -0.0}, {0.22740742820168558, 0.0}, {0.61825902074169104, 0.0}, 2e-15},
      {{-5.0, 5.0}, {-9034.9065967176314, -16279.459048837544}, {-30622.676872538846, 38106.254105992941}, 4e-14},
      {{-50.0, 0.0}, {-0.16188142361232092, 0.0}, {0.96898983727674909, 0.0}, 1e-13},
  };
  for (const auto& c : cases) {
    const result a = ai(c.z, 0);
    const result d = ai(c.z, 1);
    EXPECT_EQ(a.status, 0);
    EXPECT_LE(relative_error(a.value, c.ai), c.tolerance) << c.z.re << " " << c.z.im;
    EXPECT_LE(relative_error(d.value, c.dai), c.tolerance) << c.z.re << " " << c.z.im;
  }
}

// |z| = 1 takes the series, just above it the Bessel representation: the two agree.
TEST(AiryAi, SwitchAtModulusOne) {
  for (double angle : {0.0, 1.0, 2.5, -2.0}) {
    const double above = 1.0 + 1e-15;
    const result inside = ai({std::cos(angle), std::sin(angle)}, 0);
    const result outside = ai({above * std::cos(angle), above * std::sin(angle)}, 0);
    EXPECT_LE(relative_error(inside.value, outside.value), 4e-15) << angle;
  }
}

// On the positive real axis, unscaled: above ~99.82 the scaled product path (Re zeta >= 664.87);
// above ~103.0 K(1/3, zeta) itself is below the range, and above ~103.28 the exponent test alone
// gives zero with an underflow count.
TEST(AiryAi, UnderflowOnThePositiveRealAxis) {
  const result product = ai({99.9, 0.0}, 0);
  EXPECT_EQ(product.underflow_count, 0);
  EXPECT_LE(relative_error(product.value, {7.1612644400079049e-291, 0.0}), 1e-13);
  EXPECT_LE(relative_error(ai({102.0, 0.0}, 0).value, {4.8907013486652638e-300, 0.0}), 1e-13);
  EXPECT_EQ(ai({103.27, 0.0}, 0).underflow_count, 1);
  const result zero = ai({103.29, 0.0}, 0);
  EXPECT_EQ(zero.underflow_count, 1);
  EXPECT_EQ(zero.value.re, 0.0);
  EXPECT_EQ(zero.status, 0);
  // Scaled, the same point is simply computed: Ai exp(zeta) at 99.9 (mpmath).
  const result scaled = ai({99.9, 0.0}, 0, 2);
  EXPECT_EQ(scaled.underflow_count, 0);
  EXPECT_LE(relative_error(scaled.value, {0.089219220176998955, 0.0}), 1e-13);
}

TEST(AiryAi, Statuses) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    complex_pair z;
    int derivative, scaling, status;
  } cases[] = {
      {{1.0, 0.0}, 2, 1, 1}, {{1.0, 0.0}, 0, 0, 1}, {{1.0, 0.0}, 0, 3, 1},
      {{nan, 0.0}, 0, 1, 1}, {{0.0, nan}, 1, 2, 1},
      {{0.0, 2000.0}, 0, 2, 3},                 // above about 1024
      {{-1.1e6, 0.0}, 0, 1, 4},                 // above about 1048576
      {{-1000.0, 0.0}, 1, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ai(c.z, c.derivative, c.scaling).status, c.status) << c.z.re << " " << c.z.im;
  }
}

}  // namespace
}  // namespace bessel
