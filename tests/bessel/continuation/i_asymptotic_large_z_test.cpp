// i_asymptotic_large_z: values in every direction, the deferred exp(z), overflow and
// non-convergence, and the scaled form.
#include "bessel/continuation/i_asymptotic_large_z.hpp"

#include "bessel/core/precision_parameters.hpp"
#include "tests/support/routine_call.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace bessel {
namespace {

// mpmath references; 3 members exercise the backward recurrence. Near-imaginary z keeps the
// exponentially small second term; 680 + i defers exp(z) past the recurrence (Re z above
// scale_limit). The large |z| cases lose up to |z| eps to exp(z): 1e-13.
TEST(IAsymptoticLargeZ, AgreesWithTheReference) {
  const struct {
    complex_pair z;
    double order;
    int scaling;
    std::vector<complex_pair> expected;
    double tolerance;
  } cases[] = {
      {{30.0, 5.0}, 0.0, 1, {{157514633799.89235, -760094971403.42652}, {157028907008.00503, -747235851320.03853}, {155407200386.61676, -709928009079.87802}}, 2e-15},
      {{22.0, -1.0}, 0.0, 1, {{171503005.35153068, -254062835.15288141}, {167298775.32490553, -248413319.15915776}, {155300999.67603757, -232216260.94184403}}, 2e-15},
      {{0.0, 25.0}, 0.0, 1, {{0.096266783275958116, 0.0}, {0.0, -0.1253502495802899}, {0.10629480324238131, 0.0}}, 4e-15},
      {{0.0, 25.0}, 0.5, 2, {{-0.014934295753895856, -0.014934295753895856}, {0.11244263215747947, -0.11244263215747947}, {-0.0014411798949983188, -0.0014411798949983188}}, 4e-15},
      {{680.0, 1.0}, 0.0, 1, {{1.7302820250267457e+293, 2.6903998062684682e+293}, {1.7290063818451131e+293, 2.6884227193897763e+293}, {1.7251850950357895e+293, 2.682500176108485e+293}}, 1e-13},
      {{680.0, 1.0}, 0.5, 2, {{0.0082754025139904162, 0.012867355868571079}, {0.0082632050034630124, 0.012848451223926897}, {0.0082388639174892488, 0.012810725258166256}}, 1e-14},
  };
  for (const auto& c : cases) {
    sequence_storage out(static_cast<int>(c.expected.size()));
    EXPECT_EQ(method_flag(i_asymptotic_large_z, c.z, c.order, c.scaling, out), 0) << c.z.re << " " << c.z.im;
    for (std::size_t k = 0; k < c.expected.size(); ++k) {
      const int member = static_cast<int>(k);
      EXPECT_LE(relative_error(out[member], c.expected[k]), c.tolerance)
          << c.z.re << " " << c.z.im << " member " << k;
    }
  }
}

TEST(IAsymptoticLargeZ, RealArgumentGivesRealValues) {
  sequence_storage out(4);
  EXPECT_EQ(method_flag(i_asymptotic_large_z, {40.0, 0.0}, 0.25, 1, out), 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(out.im[k], 0.0) << k;
}

TEST(IAsymptoticLargeZ, OverflowAndNonConvergence) {
  sequence_storage out(2, -7.0);
  EXPECT_EQ(method_flag(i_asymptotic_large_z, {750.0, 0.0}, 0.0, 1, out), -1);  // e^750 overflows
  EXPECT_EQ(out.re[0], -7.0);
  EXPECT_EQ(method_flag(i_asymptotic_large_z, {750.0, 0.0}, 0.0, 2, out), 0);   // the scaled form never overflows
  // Far below the expansion's region the terms stop decreasing before the test is met.
  EXPECT_EQ(method_flag(i_asymptotic_large_z, {5.0, 0.0}, 0.0, 1, out), -2);
}

}  // namespace
}  // namespace bessel
