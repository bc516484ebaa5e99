// Machine constants: the table entries the package relies on, and the out-of-range paths.
#include "machine/machine_constants.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace bessel {
namespace {

TEST(MachineConstants, IntegerTable) {
  const struct {
    int index;
    int value;
  } cases[] = {{1, 5}, {2, 6}, {4, 0}, {9, 2147483647}, {11, 24}, {14, 53}, {15, -1021}, {16, 1023}};
  for (const auto& c : cases) EXPECT_EQ(I1MACH(c.index), c.value) << "index " << c.index;
}

TEST(MachineConstants, DoubleTableHoldsTheNearestDoublesOfItsDecimals) {
  EXPECT_EQ(D1MACH(1), 2.23e-308);
  EXPECT_EQ(D1MACH(2), 1.79e+308);
  EXPECT_EQ(D1MACH(3), 1.11e-16);
  EXPECT_EQ(D1MACH(4), 2.22e-16);
  EXPECT_EQ(D1MACH(5), 0.3010299956639812);
  // The limits keep a margin inside the format.
  EXPECT_GT(D1MACH(1), 2.2250738585072014e-308);
  EXPECT_LT(D1MACH(2), 1.7976931348623157e308);
}

TEST(MachineConstants, SingleTable) {
  EXPECT_EQ(R1MACH(1), 1.18e-38f);
  EXPECT_EQ(R1MACH(2), 3.4e+38f);
  EXPECT_EQ(R1MACH(5), 0.30103f);
}

TEST(MachineConstants, DoubleAndSingleOutOfRangeReportAndReturn) {
  for (int index : {0, 6}) {
    testing::internal::CaptureStdout();
    const double d = D1MACH(index);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\n D1MACH -- I OUT OF BOUNDS\n\n\n");
    EXPECT_TRUE(std::isnan(d));
    testing::internal::CaptureStdout();
    const float r = R1MACH(index);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\n R1MACH -- I OUT OF BOUNDS\n\n\n");
    EXPECT_TRUE(std::isnan(r));
  }
}

// I1MACH out of range ends the process (in a child here) with a failure status after one line
// on standard error.
TEST(MachineConstantsDeathTest, IntegerOutOfRangeEndsTheProcess) {
  for (int index : {0, 17}) {
    EXPECT_EXIT(I1MACH(index), testing::ExitedWithCode(EXIT_FAILURE),
                "^1ERROR    1 IN I1MACH - I OUT OF BOUNDS\n$")
        << "index " << index;
  }
}

}  // namespace
}  // namespace bessel
