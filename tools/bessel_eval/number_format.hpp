// The text bessel-eval prints for a double: exactly what printf("%.17g") prints (17 significant
// digits, enough to read every double back exactly), made by std::to_chars instead of the much
// slower printf machinery; every NaN prints as "nan", whatever its sign and payload.
#pragma once

#include <cstddef>

namespace bessel_eval {

// Longest text format_number writes ("-2.2250738585072014e-308" is 24 characters).
constexpr std::size_t max_number_length = 32;

// Writes the text of value into buffer (no terminating zero) and returns its length.
std::size_t format_number(double value, char (&buffer)[max_number_length]);

}  // namespace bessel_eval
