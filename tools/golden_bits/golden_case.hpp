// One case of the golden-bits file: a function, its parameters and argument, and the text of
// everything it returned (the bit pattern of every double in hex, status, underflow count).
// Each case is computed through the public C interface (include/tolvane/bessel.h), as a program
// linking libtolvane_bessel computes it. The generator and the golden-bits test share this
// code, so the test recomputes each case exactly as the generator did and compares the text.
#pragma once

#include "bessel/core/complex_pair.hpp"

#include <string>

namespace golden_bits {

// entry: bessel_k, bessel_i, bessel_j, bessel_y, bessel_h, airy_ai or airy_bi (the names of the
// package's entry routines, whose C functions compute the case). selector is the
// kind (1, 2) of bessel_h and the derivative flag (0, 1) of the Airy entries, 0 otherwise. The
// Airy entries ignore order and count (written as 0 and 1).
struct golden_input {
  std::string entry;
  int selector;
  int scaling;
  int count;
  double order;
  bessel::complex_pair z;
};

// Column description written into the file's header line.
const char* column_description();

// "entry selector scaling count ORDER ZRE ZIM" with every double as 16 hex digits.
std::string format_input(const golden_input& input);

// Parses format_input's text; false if the line is malformed or names an unknown entry.
bool parse_input(const std::string& text, golden_input& input);

// Whether the C interface has a function for the case: the kinds 1 and 2 of bessel_h and the
// derivatives 0 and 1 of the Airy entries (other selectors exist only inside the package, whose
// own tests check that they are refused).
bool has_c_function(const golden_input& input);

// Calls the C function of the case and returns "STATUS UNDERFLOW RE IM ..." (doubles in hex;
// members 0..count-1 of a sequence, one value for the Airy functions; airy_bi, whose count is
// always 0, prints "-"). The outputs start from fixed sentinels, so members left unwritten show
// as the sentinel. Empty for a case without a C function.
std::string evaluate(const golden_input& input);

// A recorded result as the C interface gives it: unchanged where the status carries values (0,
// 3); for a failed call every member NaN and the underflow count 0, whatever the entry routine
// had left in them when the case was recorded.
std::string as_the_c_interface_gives(const std::string& recorded);

}  // namespace golden_bits
