// bessel-eval's number text against printf("%.17g"), byte for byte: the values around every
// switch of notation and exponent width, the ends of the range, subnormals, signed zeros and
// infinities, then three million doubles from every bit pattern and from decimal-looking
// ranges. NaN, printed as "nan" whatever its sign and payload, is checked on its own.
#include "number_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

std::uint64_t splitmix64(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15ULL;
  std::uint64_t x = state;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

std::string formatted(double value) {
  char buffer[bessel_eval::max_number_length];
  return std::string(buffer, bessel_eval::format_number(value, buffer));
}

std::string printed(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// Counts the values whose text differs from printf's and reports the first few.
int count_differences(const std::vector<double>& values) {
  int differences = 0;
  for (double value : values) {
    if (std::isnan(value)) continue;
    const std::string expected = printed(value);
    const std::string actual = formatted(value);
    if (actual != expected && ++differences <= 5) {
      ADD_FAILURE() << "%.17g gives " << expected << ", format_number " << actual;
    }
  }
  return differences;
}

TEST(NumberFormat, MatchesPrintfAtTheNotationAndRangeBoundaries) {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {0.0, -0.0, inf, -inf,
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(),
                                std::nextafter(std::numeric_limits<double>::min(), 0.0),
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::epsilon(), 0.1, 0.5, 1.0, 2.0 / 3.0};
  // Every power of ten (fixed/exponent switches at 1e-5 and 1e17, exponent widths 2 and 3)
  // with its neighbours, and values that round up to the next power in 17 digits.
  for (int exponent = -323; exponent <= 308; ++exponent) {
    const double power = std::pow(10.0, exponent);
    for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, inf),
                         9.9999999999999999e-1 * power, 9.99999999999999999e-1 * power}) {
      values.push_back(value);
      values.push_back(-value);
    }
  }
  EXPECT_EQ(count_differences(values), 0);
}

TEST(NumberFormat, MatchesPrintfOnMillionsOfDoubles) {
  std::uint64_t state = 12345;
  std::vector<double> values;
  values.reserve(3000000);
  for (int k = 0; k < 2000000; ++k) {  // every bit pattern: every exponent, subnormals
    const std::uint64_t bits = splitmix64(state);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    values.push_back(value);
  }
  for (int k = 0; k < 1000000; ++k) {  // magnitudes 1e-8 to 1e20, where notation switches
    const double unit = static_cast<double>(splitmix64(state) >> 11) * 0x1.0p-53;
    values.push_back((k % 2 == 0 ? 1.0 : -1.0) * std::pow(10.0, -8.0 + 28.0 * unit));
  }
  EXPECT_EQ(count_differences(values), 0) << "of " << values.size() << " values";
}

TEST(NumberFormat, EveryNanPrintsAsNan) {
  const std::uint64_t patterns[] = {0x7ff8000000000000ULL, 0xfff8000000000000ULL,
                                    0x7ff0000000000001ULL, 0xffffffffffffffffULL,
                                    0x7ff80000deadbeefULL};
  for (std::uint64_t bits : patterns) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    EXPECT_EQ(formatted(value), "nan") << std::hex << bits;
  }
}

}  // namespace
