// underflow_check: the value fails exactly when both parts are at or below the bound and
// max(|re|,|im|) < min(|re|,|im|) / tolerance.
#include "bessel/core/underflow_check.hpp"

#include <gtest/gtest.h>

namespace bessel {
namespace {

TEST(UnderflowCheck, Boundaries) {
  const double tolerance = 2.22e-16;
  const double bound = 1e-289;
  const struct {
    complex_pair y;
    int expected;
    const char* why;
  } cases[] = {
      {{0.0, 0.0}, 0, "zero passes: max is not below min / tolerance"},
      {{0.0, 1e-320}, 0, "one part exactly zero always passes"},
      {{-1e-300, 0.0}, 0, "one part exactly zero always passes"},
      {{1e-295, -1e-295}, 1, "equal parts below the bound fail"},
      {{bound, bound}, 1, "a smaller part equal to the bound is tested further"},
      {{bound, 0.9999999 * bound}, 1, "both parts at the bound, comparable, fail"},
      {{bound * 1.0000001, bound}, 0, "larger part just above the bound passes"},
      {{2e-305, 2e-305 / tolerance}, 0, "larger part 1/tolerance times bigger passes"},
      {{2e-305, 0.99 * 2e-305 / tolerance}, 1, "just below that ratio fails"},
      // A value far above the underflow limit with a part near it (close to an axis): scaled
      // back, that part loses less than tolerance times the value.
      {{1e-285, -1e-296}, 0, "larger part above the bound passes however small the smaller"},
      {{2e-300, 0.99 * 2e-300 / tolerance}, 0, "larger part above the bound, any ratio, passes"},
      {{1.1e-289, 1e-100}, 0, "smaller part above the bound passes"},
      {{1e200, -1.1e-289}, 0, "smaller part above the bound passes whatever the larger"},
  };
  for (const auto& c : cases) {
    int indicator = -1;
    underflow_check(c.y, indicator, bound, tolerance);
    EXPECT_EQ(indicator, c.expected) << c.why;
  }
}

}  // namespace
}  // namespace bessel
