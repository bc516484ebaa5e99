// The adapters from an evaluation request to the library entries, and the table naming them.
#include "function_table.hpp"

#include "bessel/core/bessel_k.hpp"
#include "bessel/entries/airy_bi.hpp"
#include "bessel/entries/bessel_h.hpp"
#include "bessel/entries/bessel_i_j.hpp"
#include "bessel/entries/bessel_y.hpp"
#include "bessel/uniform/airy_ai.hpp"

#include <vector>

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

void evaluate_i(const evaluation_request& request, const bessel::complex_sequence& values,
                int& underflow_count, int& status) {
  bessel::bessel_i(request.z, request.order, request.scaling, request.count, values,
                   underflow_count, status);
}

void evaluate_j(const evaluation_request& request, const bessel::complex_sequence& values,
                int& underflow_count, int& status) {
  bessel::bessel_j(request.z, request.order, request.scaling, request.count, values,
                   underflow_count, status);
}

void evaluate_y(const evaluation_request& request, const bessel::complex_sequence& values,
                int& underflow_count, int& status) {
  // The entry needs a work sequence for the K values of its rotated argument.
  std::vector<double> work_re(static_cast<std::size_t>(request.count));
  std::vector<double> work_im(static_cast<std::size_t>(request.count));
  bessel::bessel_y(request.z, request.order, request.scaling, request.count, values,
                   underflow_count, {work_re.data(), work_im.data()}, status);
}

template <int kind>
void evaluate_h(const evaluation_request& request, const bessel::complex_sequence& values,
                int& underflow_count, int& status) {
  bessel::bessel_h(request.z, request.order, request.scaling, kind, request.count, values,
                   underflow_count, status);
}

void evaluate_bi(const evaluation_request& request, const bessel::complex_sequence& values,
                 int& underflow_count, int& status) {
  bessel::complex_pair value{0.0, 0.0};
  const int derivative = request.derivative ? 1 : 0;
  bessel::airy_bi(request.z, derivative, request.scaling, value, status);
  underflow_count = 0;  // the entry reports no underflow count
  values.set(0, value);
}

const function_entry table[] = {
    {"k", false, false, evaluate_k},      {"i", false, false, evaluate_i},
    {"j", false, false, evaluate_j},      {"y", false, false, evaluate_y},
    {"h1", false, false, evaluate_h<1>},  {"h2", false, false, evaluate_h<2>},
    {"ai", true, true, evaluate_ai},      {"bi", true, true, evaluate_bi},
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
