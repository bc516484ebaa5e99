// One case of the golden-bits file: an entry routine, its parameters and argument, and the text
// of everything it returned (the bit pattern of every double in hex, status, underflow count).
// The generator and the golden-bits test share this code, so the test recomputes each case
// exactly as the generator did and compares the text.
#pragma once

#include "bessel/core/complex_pair.hpp"

#include <string>

namespace golden_bits {

// entry: bessel_k, bessel_i, bessel_j, bessel_y, bessel_h, airy_ai or airy_bi. selector is the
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

// Calls the entry and returns "STATUS UNDERFLOW RE IM ..." (doubles in hex; members of
// sequence entries 0..count-1; airy_bi, which has no underflow count, prints "-"). The outputs
// start from fixed sentinels, so members an entry leaves unwritten show as the sentinel.
std::string evaluate(const golden_input& input);

}  // namespace golden_bits
