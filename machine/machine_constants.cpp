// Error paths of the machine-constant lookups: an index out of range.
//
// I1MACH reports on its error stream, I1MACH(4) = 0 (standard error), and ends the process with
// a failure status so that the parent sees that the program did not complete. D1MACH and R1MACH
// print through report_error and return a NaN to their (impossible) caller.
#include "machine/machine_constants.hpp"

#include "machine/report_error.hpp"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace bessel {
namespace machine_detail {

void integer_index_out_of_range() {
  std::fputs("1ERROR    1 IN I1MACH - I OUT OF BOUNDS\n", stderr);
  std::fflush(stderr);
  std::exit(EXIT_FAILURE);
}

float single_index_out_of_range() {
  const int length = 25, number = 1, level = 2;
  report_error("R1MACH -- I OUT OF BOUNDS", length, number, level);
  return std::numeric_limits<float>::quiet_NaN();
}

double double_index_out_of_range() {
  const int length = 25, number = 1, level = 2;
  report_error("D1MACH -- I OUT OF BOUNDS", length, number, level);
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace machine_detail
}  // namespace bessel
