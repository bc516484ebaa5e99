// Large-order I: the Debye/Airy sector boundary, the imaginary axis in the Airy form, and the
// hand-back of leading members when the top members underflow.
#include "bessel/uniform/i_large_order.hpp"

#include "bessel/core/precision_parameters.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

namespace bessel {
namespace {

using form = void (*)(const complex_pair&, const double&, const int&, const int&,
                      const complex_sequence&, int&, int&, const precision_parameters&);

struct outcome {
  int flag = -99;
  int left = -99;
};

outcome run(const complex_pair& z, double order, sequence_storage& out, int raise = 0) {
  const precision_parameters p = compute_precision_parameters();
  outcome r;
  i_large_order(z, order, 1, static_cast<int>(out.re.size()), out.view(), r.flag, raise, r.left,
                p);
  return r;
}

outcome run_form(form f, const complex_pair& z, double order, sequence_storage& out) {
  const precision_parameters p = compute_precision_parameters();
  outcome r;
  f(z, order, 1, static_cast<int>(out.re.size()), out.view(), r.flag, r.left, p);
  return r;
}

// |Im z| = 1.7321 |Re z| takes the Debye form, just above it the Airy form (bit for bit the form
// routines); the two agree to 1e-13 there.
TEST(ILargeOrder, SectorBoundary) {
  const complex_pair on{50.0, 1.7321 * 50.0};
  const complex_pair above{50.0, 1.7321 * 50.0 * (1.0 + 1e-15)};
  sequence_storage a(3), b(3), debye(3), airy(3);
  EXPECT_EQ(run(on, 100.0, a).flag, 0);
  EXPECT_EQ(run(above, 100.0, b).flag, 0);
  run_form(i_large_order_debye, on, 100.0, debye);
  run_form(i_large_order_airy, above, 100.0, airy);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(a.re[k], debye.re[k]);
    EXPECT_EQ(a.im[k], debye.im[k]);
    EXPECT_EQ(b.re[k], airy.re[k]);
    EXPECT_EQ(b.im[k], airy.im[k]);
    EXPECT_LE(relative_error(a[k], b[k]), 1e-13) << k;
  }
}

// The imaginary axis in the Airy form, with the quarter-turn phases of consecutive orders
// (mpmath: I(90 + k, 120 i) alternates between real and imaginary); 1e-13, the exponent's size.
TEST(ILargeOrder, ImaginaryAxisInTheAiryForm) {
  sequence_storage out(3);
  EXPECT_EQ(run({0.0, 120.0}, 90.0, out).flag, 0);
  const complex_pair exact[3] = {
      {-0.050637115317041133, 0.0}, {0.0, -0.087322988567638663}, {0.081802750677210839, 0.0}};
  for (int k = 0; k < 3; ++k) EXPECT_LE(relative_error(out[k], exact[k]), 1e-13) << k;
}

// At z = 0.01 the orders 81..89 underflow (I(81, 0.01) ~ 7e-308, mpmath) while I(80, 0.01) ~
// 1.2e-303 does not: the top members are zeroed and counted, and once the top order is below the
// threshold the rest is handed back untouched.
TEST(ILargeOrder, HandsBackLeadingMembers) {
  sequence_storage out(10, -7.0);
  const outcome r = run_form(i_large_order_debye, {0.01, 0.0}, 80.0, out);
  EXPECT_GT(r.left, 0);
  EXPECT_EQ(r.flag + r.left, 10);
  for (int k = 0; k < r.left; ++k) EXPECT_EQ(out.re[k], -7.0) << k;
  for (int k = r.left; k < 10; ++k) EXPECT_EQ(out.re[k], 0.0) << k;
}

}  // namespace
}  // namespace bessel
