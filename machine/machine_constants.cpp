// Machine constants: integer, single and double properties of the number formats.
//
// Tables of the integer format (stream numbers, word size, largest integer), of the single
// format and of the double format. The exponent limits of the double format are stated as
// -1021 and 1023 (not -1022 and 1024): the package derives its overflow and underflow limits
// from them with a margin of three decimal orders.
#include "machine/machine_constants.hpp"

#include "machine/report_error.hpp"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace bessel {
namespace {

constexpr int integer_table[16] = {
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

constexpr float single_table[5] = {
    1.18e-38f,  // smallest positive magnitude
    3.4e+38f,   // largest magnitude
    5.95e-08f,  // smallest relative spacing
    1.19e-07f,  // largest relative spacing
    0.30103f,   // log10 of 2
};

constexpr double double_table[5] = {
    2.23e-308,           // smallest positive magnitude
    1.79e+308,           // largest magnitude
    1.11e-16,            // smallest relative spacing
    2.22e-16,            // largest relative spacing
    0.3010299956639812,  // log10 of 2
};

}  // namespace

int I1MACH(const int& i) {
  if (i < 1 || i > 16) {
    // The error stream is I1MACH(4) = 0, standard error. Ending with a failure status tells the
    // parent process that the program did not complete.
    std::fputs("1ERROR    1 IN I1MACH - I OUT OF BOUNDS\n", stderr);
    std::fflush(stderr);
    std::exit(EXIT_FAILURE);
  }
  return integer_table[i - 1];
}

float R1MACH(const int& i) {
  if (i < 1 || i > 5) {
    const int length = 25, number = 1, level = 2;
    report_error("R1MACH -- I OUT OF BOUNDS", length, number, level);
    return std::numeric_limits<float>::quiet_NaN();
  }
  return single_table[i - 1];
}

double D1MACH(const int& i) {
  if (i < 1 || i > 5) {
    const int length = 25, number = 1, level = 2;
    report_error("D1MACH -- I OUT OF BOUNDS", length, number, level);
    return std::numeric_limits<double>::quiet_NaN();
  }
  return double_table[i - 1];
}

}  // namespace bessel
