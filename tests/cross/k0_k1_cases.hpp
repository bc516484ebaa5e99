// K0(z), K1(z) test values of the cross drivers (jni_driver.cpp, c_api_driver.cpp): mpmath at 40
// digits, with the status each point gives and the complex relative error each value may have.
#ifndef TESTS_CROSS_K0_K1_CASES_HPP
#define TESTS_CROSS_K0_K1_CASES_HPP

#include <cmath>
#include <limits>

namespace {

inline double relative_error(double re, double im, double expected_re, double expected_im) {
  return std::hypot(re - expected_re, im - expected_im) / std::hypot(expected_re, expected_im);
}

struct value_case {
  double re, im;
  double status;
  bool has_values;  // references below are meaningful
  double k0_re, k0_im, k1_re, k1_im;
  double tolerance;  // complex relative error of K0 and K1
};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// mpmath (40 digits). Tolerances: 1e-14 in the normal range; 1e-9 at |z| = 40000, where the
// reduced-precision range loses about |z| * 2.2e-16 in the phase. Failed statuses assert only the
// status (their values carry no meaning).
const value_case k0_k1_cases[] = {
    {0.5, 0.0, 0.0, true, 0.92441907122766586178, 0.0, 1.6564411200033008937, 0.0, 1e-14},
    {1.0, 1.0, 0.0, true, 0.080197726946517818727, -0.35727745928533025061,
     0.024568305523740348612, -0.45971947380118936478, 1e-14},
    {-1.0, 0.0, 0.0, true, 0.42102443824070833334, -3.9774632605064226373,
     -0.60190723019723457474, -1.7754996892121809469, 1e-14},
    {-1.0, -0.0, 0.0, true, 0.42102443824070833334, -3.9774632605064226373,
     -0.60190723019723457474, -1.7754996892121809469, 1e-14},
    {0.0, 40000.0, 3.0, true, -0.0027647985505138745329, -0.0056236818137125105561,
     -0.0027648688467525348421, -0.0056236472541699846739, 1e-9},
    {0.0, 0.0, 1.0, false, 0, 0, 0, 0, 0},
    {nan, 1.0, 1.0, false, 0, 0, 0, 0, 0},
    {1e-306, 0.0, 2.0, false, 0, 0, 0, 0, 0},
    {1.1e9, 0.0, 4.0, false, 0, 0, 0, 0, 0},
};

}  // namespace

#endif  // TESTS_CROSS_K0_K1_CASES_HPP
