// report_error: 70-character lines with a leading blank, framed by two empty lines each side.
#include "machine/report_error.hpp"

#include <gtest/gtest.h>

#include <string>

namespace bessel {
namespace {

// Captures what report_error writes to standard output and compares it as a whole string, so empty
// lines and leading or trailing blanks all count. The helper passes the full size of the message
// as its length.
std::string printed(const std::string& message) {
  const int length = static_cast<int>(message.size());
  testing::internal::CaptureStdout();
  report_error(message.c_str(), length, 1, 2);
  return testing::internal::GetCapturedStdout();
}

TEST(ReportError, SplitsIntoLinesOfSeventyCharacters) {
  const std::string seventy(70, 'a');
  // Exactly 70 characters fill one line without an empty one after it; with 71 the text wraps and
  // the lone b gets its own leading blank.
  const struct {
    std::string message;
    std::string expected;
  } cases[] = {
      {"", "\n\n\n\n"},
      {"D1MACH -- I OUT OF BOUNDS", "\n\n D1MACH -- I OUT OF BOUNDS\n\n\n"},
      {seventy, "\n\n " + seventy + "\n\n\n"},
      {seventy + "b", "\n\n " + seventy + "\n b\n\n\n"},
      {"ends in blanks  ", "\n\n ends in blanks  \n\n\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(printed(c.message), c.expected) << c.message.size();
}

TEST(ReportError, PrintsOnlyTheGivenLength) {
  testing::internal::CaptureStdout();
  report_error("abcdef", 3, 1, 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\n abc\n\n\n");
}

}  // namespace
}  // namespace bessel
