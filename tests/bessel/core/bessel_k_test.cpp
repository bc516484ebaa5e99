// The K driver: validation, size limits, the small-|z| overflow estimate, and the statuses.
#include "bessel/core/bessel_k.hpp"

#include "tests/support/outcome.hpp"
#include "tests/support/routine_call.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace bessel {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(BesselK, StatusOfEachRequest) {
  const struct {
    const char* why;
    complex_pair z;
    double order;
    int scaling;
    int count;
    int status;
  } cases[] = {
      {"z = 0", {0.0, 0.0}, 0.0, 1, 2, 1},
      {"z = -0 - 0i", {-0.0, -0.0}, 0.0, 1, 2, 1},
      {"z = 0 whatever else", {0.0, -0.0}, 3.0, 2, 1, 1},
      {"negative order", {1.0, 0.0}, -1.0, 1, 1, 1},
      {"order -0.0 is accepted", {1.0, 0.0}, -0.0, 1, 1, 0},
      {"scaling 0", {1.0, 0.0}, 0.0, 0, 1, 1},
      {"scaling 3", {1.0, 0.0}, 0.0, 3, 1, 1},
      {"count 0", {1.0, 0.0}, 0.0, 1, 0, 1},
      {"several faults", {0.0, 0.0}, -1.0, 5, 0, 1},
      {"NaN real part", {nan, 1.0}, 0.0, 1, 2, 1},
      {"NaN imaginary part", {1.0, nan}, 0.0, 1, 2, 1},
      {"NaN order", {1.0, 1.0}, nan, 1, 2, 1},
      {"|z| just above the size limit", {1073741824.0, 0.0}, 0.0, 1, 2, 4},
      {"infinite z", {0.0, inf}, 0.0, 1, 2, 4},
      {"order above the size limit", {1.0, 0.0}, 1.1e9, 1, 1, 4},
      {"top order above the size limit", {1.0, 0.0}, 0.0, 1, 1073741826, 4},
      {"|z| above the root of the limit", {0.0, 40000.0}, 0.0, 1, 2, 3},
      {"|z| = 1e-306, too close to 0", {1e-306, 0.0}, 0.0, 1, 2, 2},
      {"(|z|/2)^-1.5 overflows", {1e-300, 0.0}, 0.5, 1, 2, 2},
      {"top order 1 skips the estimate", {1e-300, 0.0}, 0.0, 1, 2, 0},
      {"real part -0.0 is the right half plane", {-0.0, 1.0}, 0.0, 1, 2, 0},
  };
  for (const auto& c : cases) {
    // The huge count is rejected before anything is written, so small storage suffices.
    sequence_storage out(2, -7.0);
    const outcome r = call_entry(entry::k, c.z, c.order, c.scaling, c.count, out.view());
    EXPECT_EQ(r.status, c.status) << c.why;
    if (r.status != 0 && r.status != 3) {
      EXPECT_EQ(r.underflow_count, 0) << c.why;
    }
  }
}

TEST(BesselK, InputErrorsLeaveTheValuesUntouched) {
  sequence_storage out(2, -7.0);
  const outcome r = call_entry(entry::k, {0.0, 0.0}, 0.0, 1, 2, out.view());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.underflow_count, 0);
  EXPECT_EQ(out.re[0], -7.0);
  EXPECT_EQ(out.im[1], -7.0);
}

// K0/K1 through the driver on the right half plane; mpmath reference, 2e-15 relative.
TEST(BesselK, K0AndK1) {
  const struct {
    complex_pair z;
    complex_pair k0, k1;
  } cases[] = {
      {{0.5, 0.0}, {0.92441907122766586, 0}, {1.6564411200033009, 0}},
      {{2.5, 0.3}, {0.058271963096972706, -0.02162212140914261}, {0.068479291964658799, -0.026773898322033318}},
      {{-0.0, 50.0}, {0.15404013467155525, -0.087669799292733925}, {0.1531712214380804, -0.089214427555073186}},
  };
  for (const auto& c : cases) {
    sequence_storage out(2);
    const outcome r = call_entry(entry::k, c.z, 0.0, 1, 2, out.view());
    EXPECT_EQ(r.status, 0);
    EXPECT_LE(relative_error(out[0], c.k0), 2e-15);
    EXPECT_LE(relative_error(out[1], c.k1), 2e-15);
  }
}

// Above the root of the size limit the values are computed with status 3; far out on the real
// axis they underflow instead, come back as zeros and are counted, and the status stays 3.
TEST(BesselK, LargeArgumentsKeepStatusThree) {
  sequence_storage out(2);
  outcome r = call_entry(entry::k, {0.0, 40000.0}, 0.0, 1, 2, out.view());
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.underflow_count, 0);
  // K0(40000i), mpmath; the argument reduction of exp(-40000i) costs about |z| eps.
  EXPECT_LE(relative_error(out[0], {-2.7647985505138745e-3, -0.0056236818137125106}), 1e-11);

  r = call_entry(entry::k, {40000.0, 0.0}, 0.0, 1, 2, out.view());
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.underflow_count, 2);
  EXPECT_EQ(out.re[0], 0.0);
  EXPECT_EQ(out.re[1], 0.0);
}

TEST(BesselK, UnderflowOnThePositiveRealAxis) {
  sequence_storage out(2);
  outcome r = call_entry(entry::k, {697.874, 0.0}, 0.0, 1, 2, out.view());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.underflow_count, 1);
  EXPECT_EQ(out.re[0], 0.0);
  EXPECT_LE(relative_error(out[1], {3.9226301767022566e-305, 0}), 2e-13);

  r = call_entry(entry::k, {698.0, 0.0}, 0.0, 1, 2, out.view());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.underflow_count, 2);

  r = call_entry(entry::k, {698.0, 0.0}, 0.0, 2, 2, out.view());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.underflow_count, 0);
  EXPECT_LE(relative_error(out[0], {0.047430151081563453, 0}), 2e-15);
}

}  // namespace
}  // namespace bessel
