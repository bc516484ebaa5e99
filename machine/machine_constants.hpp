// Machine constants of the IEEE 754 formats, looked up by 1-based index.
//
// Every numerical routine takes the properties of the floating-point format from these three
// lookups instead of from built-in constants. The stored values are short decimals close to,
// but not equal to, the format limits (2.23e-308 is slightly above the smallest normal double,
// 1.79e+308 slightly below the largest), which keeps a margin at both ends of the exponent range.
// The exponent limits of the double format are stated as -1021 and 1023 (not -1022 and 1024).
//
// An index out of range is a programming error: I1MACH writes one line to standard error and
// ends the process with a failure status; D1MACH and R1MACH print through report_error and
// return a NaN. The lookups are constexpr, so that the quantities derived from them fold at
// compile time; the error paths are out of line.
//
// Accuracy: every stored value exactly as listed (machine_constants_test.cpp).
#pragma once

namespace bessel {
namespace machine_detail {

inline constexpr int integer_table[16] = {
    5,           // stream number of standard input
    6,           // stream number of standard output
    0,           // stream number of the auxiliary (punch) output
    0,           // stream number for error messages (standard error)
    32,          // bits per integer
    4,           // characters per integer
    2,           // base of the integer representation
    31,          // base-2 digits of an integer, sign excluded
    2147483647,  // largest integer
    2,           // base of the floating-point representation
    24,          // single: base-2 mantissa digits
    -125,        // single: smallest exponent
    127,         // single: largest exponent
    53,          // double: base-2 mantissa digits
    -1021,       // double: smallest exponent
    1023,        // double: largest exponent
};

inline constexpr float single_table[5] = {
    1.18e-38f,  // smallest positive magnitude
    3.4e+38f,   // largest magnitude
    5.95e-08f,  // smallest relative spacing
    1.19e-07f,  // largest relative spacing
    0.30103f,   // log10 of 2
};

inline constexpr double double_table[5] = {
    2.23e-308,           // smallest positive magnitude
    1.79e+308,           // largest magnitude
    1.11e-16,            // smallest relative spacing
    2.22e-16,            // largest relative spacing
    0.3010299956639812,  // log10 of 2
};

[[noreturn]] void integer_index_out_of_range();
float single_index_out_of_range();
double double_index_out_of_range();

}  // namespace machine_detail

constexpr int I1MACH(const int& i) {
  if (i < 1 || i > 16) machine_detail::integer_index_out_of_range();
  return machine_detail::integer_table[i - 1];
}

constexpr float R1MACH(const int& i) {
  if (i < 1 || i > 5) return machine_detail::single_index_out_of_range();
  return machine_detail::single_table[i - 1];
}

constexpr double D1MACH(const int& i) {
  if (i < 1 || i > 5) return machine_detail::double_index_out_of_range();
  return machine_detail::double_table[i - 1];
}

}  // namespace bessel
