// The functions bessel-eval knows: a table from the command-line name to the function of the
// library's C interface that computes it. Adding a function means adding one table row.
#pragma once

#include "bessel/core/complex_pair.hpp"

#include <string>

namespace bessel_eval {

// One evaluation as requested on the command line, with z taken from the arguments or a line.
struct evaluation_request {
  bessel::complex_pair z;
  double order;
  int scaling;      // 1 unscaled, 2 scaled
  int count;        // members in values
  bool derivative;  // only for functions whose row allows it
};

// Fills values[0..count-1], the underflow count and the status exactly as the C interface
// reports them (every member NaN and the count 0 for a failed call).
using adapter = void (*)(const evaluation_request& request, const bessel::complex_sequence& values,
                         int& underflow_count, int& status);

struct function_entry {
  const char* name;
  bool takes_derivative;  // whether --derivative is meaningful
  bool single_member;     // one value of no order: --order and --count do not apply
  adapter evaluate;
};

// The row named name, or nullptr.
const function_entry* find_function(const std::string& name);

// The known names separated by ", ", for messages and the usage text; with derivative_only,
// those of the functions that take --derivative.
std::string function_names(bool derivative_only = false);

}  // namespace bessel_eval
