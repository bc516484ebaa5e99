// The adapters from an evaluation request to the library entries, and the table naming them.
#include "function_table.hpp"

#include "bessel/core/bessel_k.hpp"
#include "bessel/uniform/airy_ai.hpp"

namespace bessel_eval {
namespace {

void evaluate_k(const evaluation_request& request, const bessel::complex_sequence& values,
                int& underflow_count, int& status) {
  bessel::bessel_k(request.z, request.order, request.scaling, request.count, values,
                   underflow_count, status);
}

void evaluate_ai(const evaluation_request& request, const bessel::complex_sequence& values,
                 int& underflow_count, int& status) {
  bessel::complex_pair value{0.0, 0.0};
  const int derivative = request.derivative ? 1 : 0;
  bessel::airy_ai(request.z, derivative, request.scaling, value, underflow_count, status);
  values.set(0, value);
}

const function_entry table[] = {
    {"k", false, false, evaluate_k},
    {"ai", true, true, evaluate_ai},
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
