// overflow_underflow_pretest: the order at which each kind is tested, overflow, underflow of the
// whole sequence and of the top I members, and the symmetry of the estimate.
#include "bessel/uniform/overflow_underflow_pretest.hpp"

#include "bessel/core/precision_parameters.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

namespace bessel {
namespace {

constexpr int i_kind = 1;
constexpr int k_kind = 2;

int run(const complex_pair& z, double order, int scaling, int kind, sequence_storage& out) {
  const precision_parameters p = compute_precision_parameters();
  int flag = -99;
  overflow_underflow_pretest(z, order, scaling, kind, static_cast<int>(out.re.size()), out.view(),
                             flag, p);
  return flag;
}

// The outcome at each point follows from the mpmath magnitude at the order the test uses:
// ln|K(2.5, 1e-118)| = 680.6 (on scale) but ln|K(3, .)| = 817 would overflow; ln K(2, 1e-160) =
// 737.5 overflows while ln K(1.3, .) = 479 would not; ln I(1, 3e-305) = -701.9 underflows while
// I(0.3, .) ~ 4e-92 would not.
TEST(OverflowUnderflowPretest, OrderOfTheTest) {
  const struct {
    const char* why;
    complex_pair z;
    double order;
    int count;
    int kind;
    int expected;
  } cases[] = {
      {"K, order 0.5 count 3: tested at 2.5", {1e-118, 0.0}, 0.5, 3, k_kind, 0},
      {"K, order 0.3 count 2: tested at 2.0 (the count)", {1e-160, 0.0}, 0.3, 2, k_kind, -1},
      {"I, order 0.3: tested at 1.0", {3e-305, 0.0}, 0.3, 1, i_kind, 1},
  };
  for (const auto& c : cases) {
    sequence_storage out(c.count, -7.0);
    EXPECT_EQ(run(c.z, c.order, 1, c.kind, out), c.expected) << c.why;
  }
}

TEST(OverflowUnderflowPretest, OverflowAndWholeSequenceUnderflow) {
  // |K(4, 1e-80 (1 + i))| ~ 1.2e321: overflow, nothing written.
  sequence_storage out(3, -7.0);
  EXPECT_EQ(run({1e-80, 1e-80}, 2.0, 1, k_kind, out), -1);
  EXPECT_EQ(out.re[0], -7.0);
  // |K(3, 800)| ~ 1.6e-349: every member underflows and is zeroed; the left half plane's
  // reflection gives the same estimate. Scaled, nothing underflows.
  for (const complex_pair z : {complex_pair{800.0, 0.0}, complex_pair{-800.0, 0.0}}) {
    sequence_storage k(3, -7.0);
    EXPECT_EQ(run(z, 0.0, 1, k_kind, k), 3) << z.re;
    for (int m = 0; m < 3; ++m) EXPECT_EQ(k.re[m], 0.0);
    EXPECT_EQ(run({800.0, 0.0}, 0.0, 2, k_kind, k), 0);
  }
}

// I at z = 1, orders 140..151: I(149, 1) ~ 3.7e-306 and above are below the range (mpmath),
// I(148, 1) ~ 1.1e-303 is kept: the three top members are zeroed and counted.
TEST(OverflowUnderflowPretest, TopMembersOfAnISequenceUnderflow) {
  sequence_storage out(12, -7.0);
  EXPECT_EQ(run({1.0, 0.0}, 140.0, 1, i_kind, out), 3);
  for (int k = 9; k < 12; ++k) EXPECT_EQ(out.re[k], 0.0) << k;
  EXPECT_EQ(out.re[8], -7.0);
}

// z, -z and conj z give the same exponent estimates: the same outcome on either side of a
// threshold, in both forms (the Airy form for |Im z| > 1.7321 |Re z|, including the boundary
// itself in the Debye form and the imaginary axis in the Airy form).
TEST(OverflowUnderflowPretest, SymmetricInZ) {
  const complex_pair points[] = {{1.0, 0.5}, {1.0, 1.7321}, {1.0, 1.7322}, {0.0, 1.2}, {0.3, 2.0}};
  for (const complex_pair& p : points) {
    for (double scale : {1e-150, 1e-156, 1e-162}) {
      const complex_pair z{p.re * scale, p.im * scale};
      sequence_storage a(2), b(2), c(2);
      const int reference = run(z, 0.3, 1, k_kind, a);
      EXPECT_EQ(run({-z.re, -z.im}, 0.3, 1, k_kind, b), reference) << p.re << " " << p.im;
      EXPECT_EQ(run({z.re, -z.im}, 0.3, 1, k_kind, c), reference) << p.re << " " << p.im;
    }
  }
}

}  // namespace
}  // namespace bessel
