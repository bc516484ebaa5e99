// The K0/K1 wrapper: values only for status 0 and 3, NaN in all four parts for every other
// status, so that no caller can take them for numbers.
#include "jni/besselk_k0k1.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace bessel {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct wrapper_case {
  complex_pair z;
  int status;
};

TEST(BesselkK0K1, FailureStatusesGiveNaN) {
  const wrapper_case cases[] = {
      {{0.0, 0.0}, 1},        {{-0.0, -0.0}, 1},   {{std::nan(""), 1.0}, 1},
      {{1e-306, 0.0}, 2},     {{0.0, -2e-306}, 2},  // |z| below 2.23e-305: K0, K1 overflow
      {{-710.0, 0.0}, 2},     {{-720.0, 3.0}, 2},   // I0(-z), I1(-z) beyond e^700.92: overflow
      {{1.1e9, 0.0}, 4},      {{0.0, -1.1e9}, 4},   {{inf, inf}, 4},
      {{-inf, 0.0}, 4},       {{3.0, -inf}, 4},
  };
  for (const wrapper_case& c : cases) {
    complex_pair k0{1.0, 1.0}, k1{1.0, 1.0};
    int status = -1;
    besselk_k0k1(c.z, k0, k1, status);
    EXPECT_EQ(status, c.status) << "z = " << c.z.re << " " << c.z.im;
    EXPECT_TRUE(std::isnan(k0.re) && std::isnan(k0.im) && std::isnan(k1.re) && std::isnan(k1.im))
        << "z = " << c.z.re << " " << c.z.im << ": " << k0.re << " " << k0.im << " " << k1.re
        << " " << k1.im;
  }
}

// Computed values (statuses 0 and 3) are numbers, also where they underflow to 0 (z = 720) and
// in the band next to the negative real axis where K(-z) underflows and I(-z) is the value.
TEST(BesselkK0K1, ComputedStatusesGiveValues) {
  const wrapper_case cases[] = {
      {{0.5, 0.0}, 0}, {{720.0, 0.0}, 0}, {{-698.0, 0.0}, 0}, {{0.0, 40000.0}, 3},
  };
  for (const wrapper_case& c : cases) {
    complex_pair k0{}, k1{};
    int status = -1;
    besselk_k0k1(c.z, k0, k1, status);
    EXPECT_EQ(status, c.status) << "z = " << c.z.re << " " << c.z.im;
    EXPECT_FALSE(std::isnan(k0.re) || std::isnan(k0.im) || std::isnan(k1.re) ||
                 std::isnan(k1.im))
        << "z = " << c.z.re << " " << c.z.im;
  }
}

}  // namespace
}  // namespace bessel
