// Error message output on standard output.
//
// The message is cut into pieces of 70 characters (the last one shorter); each piece is written
// unchanged, trailing blanks included, as one line with a leading blank, so no line is longer than
// 71 characters. Two empty lines come before and after. The routine never ends the process.
#include "machine/report_error.hpp"

#include <cstdio>

namespace bessel {

void report_error(const char* message, const int& length, const int& /*number*/,
                  const int& /*level*/) {
  constexpr int line_width = 70;
  std::fputs("\n\n", stdout);
  int line_count = length / line_width;
  if (length > 0 && line_count * line_width != length) line_count = line_count + 1;
  for (int k = 0; k < line_count; ++k) {
    const int first = k * line_width;
    const int last = (first + line_width < length) ? first + line_width : length;
    std::fputc(' ', stdout);
    std::fwrite(message + first, 1, static_cast<std::size_t>(last - first), stdout);
    std::fputc('\n', stdout);
  }
  std::fputs("\n\n", stdout);
  std::fflush(stdout);
}

}  // namespace bessel
