// Every case of tests/data/golden_bits.txt recomputed and compared exactly: the bit pattern of
// every output double, the status and the underflow count. A change that means to alter output
// bits regenerates the file (cmake --build build --target regenerate-golden-bits) and says why.
#include "golden_case.hpp"

#include <gtest/gtest.h>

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
  constexpr long mismatches_shown = 10;
  while (std::getline(file, line)) {
    ++line_number;
    if (line.empty() || line[0] == '#') continue;
    const std::size_t bar = line.find(" | ");
    golden_bits::golden_input input;
    ASSERT_TRUE(bar != std::string::npos && golden_bits::parse_input(line.substr(0, bar), input))
        << "line " << line_number << " is malformed: " << line;
    ++cases;
    const std::string expected = line.substr(bar + 3);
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
}

}  // namespace
