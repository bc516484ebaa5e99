// Precision parameters derived from the machine constants.
#include "bessel/core/precision_parameters.hpp"

#include <gtest/gtest.h>

namespace bessel {
namespace {

// Derived fields are compared bit for bit with their formulas, so operation order matters, then
// with rounded decimals that would expose a mistake repeated in both formulas.
TEST(PrecisionParameters, ValuesFromTheMachineConstants) {
  const precision_parameters p = compute_precision_parameters();
  EXPECT_EQ(p.tolerance, 2.22e-16);
  // 2.303 (1021 log10 2 - 3), with 2.303 as written (not ln 10).
  EXPECT_EQ(p.exp_limit, 2.303 * (1021 * 0.3010299956639812 - 3.0));
  EXPECT_NEAR(p.exp_limit, 700.9217, 1e-4);
  EXPECT_EQ(p.digits, 0.3010299956639812 * 52);
  EXPECT_NEAR(p.digits, 15.6536, 1e-4);
  // About 36.05 below exp_limit: 700.9217 - 2.303 * 15.6536 = 664.8716.
  EXPECT_EQ(p.scale_limit, p.exp_limit + -2.303 * (0.3010299956639812 * 52));
  EXPECT_NEAR(p.scale_limit, 664.8716, 1e-4);
  EXPECT_EQ(p.large_z_radius, 1.2 * p.digits + 3.0);
  EXPECT_NEAR(p.large_z_radius, 21.7843, 1e-4);
  // With digits near 15.6536 this is 10 + 6 * 12.6536.
  EXPECT_EQ(p.large_order_threshold, 10.0 + 6.0 * (p.digits - 3.0));
  EXPECT_NEAR(p.large_order_threshold, 85.9214, 1e-4);
}

}  // namespace
}  // namespace bessel
