// ln Gamma(x) for real x > 0.
//
// Integers up to 100 come from a table of ln((n-1)!) rounded to the nearest double. Every other
// argument goes through Stirling's series (DLMF 5.11.1)
//   ln Gamma(y) = (y - 1/2) ln y - y + ln(2 pi)/2 + sum_k B(2k) / (2k (2k-1) y^(2k-1)),
// after an upward shift y = x + m to y >= 7 for small x, undone by
//   ln Gamma(x) = ln Gamma(x + m) - ln(x (x+1) ... (x+m-1)).
// The shift keeps the asymptotic series short (at most 11 terms after the first at y = 7). The
// product of the shift has at most 7 factors below 8, so it neither overflows nor vanishes.
//
// The integer part comes from the single-precision rounding of x; the table serves exact
// integers only, and the shift m = 7 - n then brings any other x to y = x + m near 7 (just below
// 7 when x lies within half a single-precision unit below an integer), where the series is as
// accurate.
//
// Accuracy: 2e-15 absolute at the test points in [0.5, 7), at most 5.5e-16 relative at 1e-300 and
// 42 to 1000.5; table values exact (log_gamma_test.cpp).
#include "bessel/core/log_gamma.hpp"

#include "bessel/core/integer_part.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>
#include <limits>

namespace bessel {
namespace {

constexpr double ln_two_pi = 1.8378770664093456;

}  // namespace

double log_gamma(const double& x, int& error_flag) {
  error_flag = 0;
  if (x <= 0.0) {
    error_flag = 1;
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (!(x == x)) return x;

  int n = 0;
  if (x <= 101.0) {
    n = integer_part(x);
    // Only an exact integer is served from the table. An x just below an integer also has a
    // single-precision integer part one above it (fraction < 0); the table value of that integer
    // would be off by about |fraction| psi(n), so such an x goes through the series.
    const double fraction = x - n;
    if (fraction == 0.0 && n >= 1 && n <= 100) return ln_gamma_table[n - 1];
  }

  // Relative accuracy of the series and the shift point z_min from the decimal digit count.
  const double series_tolerance = std::fmax(D1MACH(4), 5e-19);
  double digits = D1MACH(5) * I1MACH(14);
  digits = std::fmin(digits, 20.0);
  digits = std::fmax(digits, 3.0);
  const double shift_estimate = 1.8 + 0.3875 * (digits - 3.0);
  const double z_min = integer_part(shift_estimate) + 1;

  double y = x;
  int shift = 0;
  if (x < z_min) {
    shift = static_cast<int>(z_min) - n;
    y = x + shift;
  }

  double inverse_power = 1.0 / y;
  const double first_term = stirling_coefficients[0] * inverse_power;
  double series = first_term;
  if (inverse_power >= series_tolerance) {
    const double inverse_square = inverse_power * inverse_power;
    const double threshold = first_term * series_tolerance;
    for (int k = 1; k < 22; ++k) {
      inverse_power = inverse_power * inverse_square;
      const double term = stirling_coefficients[k] * inverse_power;
      if (std::fabs(term) < threshold) break;
      series = series + term;
    }
  }

  if (shift == 0) {
    const double log_y = std::log(x);
    return ((x * (log_y - 1.0)) + 0.5 * (ln_two_pi - log_y)) + series;
  }
  double shift_product = x;
  for (int i = 1; i < shift; ++i) shift_product = shift_product * (x + i);
  const double log_y = std::log(y);
  return ((y * (log_y - 1.0) - std::log(shift_product)) + 0.5 * (ln_two_pi - log_y)) + series;
}

}  // namespace bessel
