// The functions bessel-eval knows: each row calls the library's public C interface
// (include/tolvane/bessel.h), so that the tool shows what a program linking libtolvane_bessel
// gets, NaN members of a failed call included.
#include "function_table.hpp"

#include "tolvane/bessel.h"

namespace bessel_eval {
namespace {

using sequence_function = int (*)(double z_re, double z_im, double order, int count, int scaling,
                                  double* re, double* im, int* underflow_count);
using value_function = int (*)(double z_re, double z_im, int scaling, double* re, double* im,
                               int* underflow_count);

template <sequence_function function>
void evaluate_sequence(const evaluation_request& request, const bessel::complex_sequence& values,
                       int& underflow_count, int& status) {
  status = function(request.z.re, request.z.im, request.order, request.count, request.scaling,
                    values.re, values.im, &underflow_count);
}

// One value; --derivative picks the second function of the pair.
template <value_function function, value_function derivative>
void evaluate_value(const evaluation_request& request, const bessel::complex_sequence& values,
                    int& underflow_count, int& status) {
  // Both functions share one signature, so only the callee varies. Order and count are not passed
  // on, which is why rows using this adapter set single_member.
  status = (request.derivative ? derivative : function)(request.z.re, request.z.im,
                                                        request.scaling, values.re, values.im,
                                                        &underflow_count);
}

// Columns are name, takes_derivative, single_member and adapter. The flags must match the adapter:
// parse_command_line relies on them to reject options the adapter would ignore. Row order is the
// order of names in messages and usage text.
const function_entry table[] = {
    {"k", false, false, evaluate_sequence<tolvane_bessel_k>},
    {"i", false, false, evaluate_sequence<tolvane_bessel_i>},
    {"j", false, false, evaluate_sequence<tolvane_bessel_j>},
    {"y", false, false, evaluate_sequence<tolvane_bessel_y>},
    {"h1", false, false, evaluate_sequence<tolvane_bessel_h1>},
    {"h2", false, false, evaluate_sequence<tolvane_bessel_h2>},
    {"ai", true, true, evaluate_value<tolvane_bessel_airy_ai, tolvane_bessel_airy_ai_prime>},
    {"bi", true, true, evaluate_value<tolvane_bessel_airy_bi, tolvane_bessel_airy_bi_prime>},
};

}  // namespace

// The match is exact and case-sensitive, so "K" is not found. The returned pointer refers to the
// static table, stays valid for the whole run and must not be freed.
const function_entry* find_function(const std::string& name) {
  for (const function_entry& entry : table) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

std::string function_names(bool derivative_only) {
  std::string names;
  for (const function_entry& entry : table) {
    if (derivative_only && !entry.takes_derivative) continue;
    // The separator goes in front of every name but the first, giving "ai, bi" for
    // derivative_only; if no row qualifies, the result is empty, which usage_text handles.
    if (!names.empty()) names += ", ";
    names += entry.name;
  }
  return names;
}

}  // namespace bessel_eval
