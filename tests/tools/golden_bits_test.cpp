// Every case of tests/data/golden_bits.txt recomputed through the public C interface and compared
// exactly: the bit pattern of every output double, the status and the underflow count. Where
// the recorded status has no values, the C interface gives NaN members and an underflow count
// of 0 whatever the entry routine had left in them (golden_bits::as_the_c_interface_gives).
// A change that means to alter output bits regenerates the file (cmake --build build --target
// regenerate-golden-bits) and says why.
#include "golden_case.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

TEST(GoldenBits, EveryCaseReproducesItsBitsExactly) {
  std::ifstream file(GOLDEN_BITS_FILE);
  ASSERT_TRUE(file.is_open()) << "cannot open " << GOLDEN_BITS_FILE;
  std::string line;
  long line_number = 0;
  long cases = 0;
  long mismatches = 0;
  long without_c_function = 0;
  constexpr long mismatches_shown = 10;
  while (std::getline(file, line)) {
    ++line_number;
    if (line.empty() || line[0] == '#') continue;
    const std::size_t bar = line.find(" | ");
    golden_bits::golden_input input;
    ASSERT_TRUE(bar != std::string::npos && golden_bits::parse_input(line.substr(0, bar), input))
        << "line " << line_number << " is malformed: " << line;
    if (!golden_bits::has_c_function(input)) {
      ++without_c_function;  // a selector only the package's own entries take (kind 3, say)
      continue;
    }
    ++cases;
    const std::string expected = golden_bits::as_the_c_interface_gives(line.substr(bar + 3));
    const std::string actual = golden_bits::evaluate(input);
    if (actual != expected && ++mismatches <= mismatches_shown) {
      ADD_FAILURE() << "line " << line_number << ": " << line.substr(0, bar)
                    << "\n  expected " << expected << "\n  computed " << actual;
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << cases << " cases (first " << mismatches_shown
                           << " shown)";
  // The file holds a few thousand cases; far fewer means it was truncated.
  EXPECT_GT(cases, 1000);
  // Cases with a selector the C interface does not offer are a few hundred at most.
  EXPECT_LT(without_c_function, cases / 10);
  std::printf("%ld cases through the C interface, %ld without a C function\n", cases,
              without_c_function);
}

}  // namespace
