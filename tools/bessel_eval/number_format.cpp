// std::to_chars in general format with precision 17 follows printf's %.17g rules (C++17
// [charconv.to.chars]: "as if by printf in the C locale"): fixed notation when the decimal
// exponent is in [-4, 17), otherwise d.ddde+XX with at least two exponent digits, trailing
// zeros removed, "inf" and "-inf" for the infinities. tests/tools/number_format_test.cpp checks
// the text against snprintf on millions of doubles.
#include "number_format.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace bessel_eval {

std::size_t format_number(double value, char (&buffer)[max_number_length]) {
  if (std::isnan(value)) {
    std::memcpy(buffer, "nan", 3);
    return 3;
  }
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + max_number_length, value, std::chars_format::general, 17);
  return static_cast<std::size_t>(result.ptr - buffer);
}

}  // namespace bessel_eval
