// The adapters from an evaluation request to the library entries, and the table naming them.
#include "function_table.hpp"

#include "bessel/core/bessel_k.hpp"

namespace bessel_eval {
namespace {

void evaluate_k(const evaluation_request& request, const bessel::complex_sequence& values,
                int& underflow_count, int& status) {
  bessel::bessel_k(request.z, request.order, request.scaling, request.count, values,
                   underflow_count, status);
}

const function_entry table[] = {
    {"k", false, evaluate_k},
};

}  // namespace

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
    if (!names.empty()) names += ", ";
    names += entry.name;
  }
  return names;
}

}  // namespace bessel_eval
