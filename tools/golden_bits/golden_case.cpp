// Evaluation and text form of the golden-bits cases (see golden_case.hpp).
#include "golden_case.hpp"

#include "bessel/core/bessel_k.hpp"
#include "bessel/entries/airy_bi.hpp"
#include "bessel/entries/bessel_h.hpp"
#include "bessel/entries/bessel_i_j.hpp"
#include "bessel/entries/bessel_y.hpp"
#include "bessel/uniform/airy_ai.hpp"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

namespace golden_bits {
namespace {

// A quiet NaN with a recognisable payload, and an impossible status and count, written into
// the outputs before each call.
constexpr std::uint64_t sentinel_bits = 0x7ff80000deadbeefULL;
constexpr int sentinel_int = -7;

std::string hex(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016" PRIx64, bits);
  return buffer;
}

bool parse_hex(const std::string& token, double& value) {
  if (token.size() != 16) return false;
  char* end = nullptr;
  const std::uint64_t bits = std::strtoull(token.c_str(), &end, 16);
  if (end != token.c_str() + token.size()) return false;
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

double sentinel() {
  double value;
  std::memcpy(&value, &sentinel_bits, sizeof value);
  return value;
}

bool is_sequence_entry(const std::string& entry) {
  return entry == "bessel_k" || entry == "bessel_i" || entry == "bessel_j" ||
         entry == "bessel_y" || entry == "bessel_h";
}

}  // namespace

const char* column_description() {
  return "entry selector(kind of bessel_h, derivative of airy) scaling count order z.re z.im | "
         "status underflow_count re im (each member)";
}

std::string format_input(const golden_input& input) {
  std::ostringstream text;
  text << input.entry << ' ' << input.selector << ' ' << input.scaling << ' ' << input.count
       << ' ' << hex(input.order) << ' ' << hex(input.z.re) << ' ' << hex(input.z.im);
  return text.str();
}

bool parse_input(const std::string& text, golden_input& input) {
  std::istringstream fields(text);
  std::string order, re, im, rest;
  if (!(fields >> input.entry >> input.selector >> input.scaling >> input.count >> order >> re >>
        im) ||
      (fields >> rest)) {
    return false;
  }
  if (!is_sequence_entry(input.entry) && input.entry != "airy_ai" && input.entry != "airy_bi") {
    return false;
  }
  return parse_hex(order, input.order) && parse_hex(re, input.z.re) && parse_hex(im, input.z.im);
}

std::string evaluate(const golden_input& input) {
  int status = sentinel_int;
  int underflow_count = sentinel_int;
  std::string text;
  if (is_sequence_entry(input.entry)) {
    // At least one member of storage, so that a count below 1 (an input error) has somewhere
    // valid to point; only members 0..count-1 are printed.
    const std::size_t storage = input.count > 0 ? static_cast<std::size_t>(input.count) : 1;
    std::vector<double> re(storage, sentinel()), im(storage, sentinel());
    std::vector<double> work_re(storage, sentinel()), work_im(storage, sentinel());
    const bessel::complex_sequence values{re.data(), im.data()};
    if (input.entry == "bessel_k") {
      bessel::bessel_k(input.z, input.order, input.scaling, input.count, values, underflow_count,
                       status);
    } else if (input.entry == "bessel_i") {
      bessel::bessel_i(input.z, input.order, input.scaling, input.count, values, underflow_count,
                       status);
    } else if (input.entry == "bessel_j") {
      bessel::bessel_j(input.z, input.order, input.scaling, input.count, values, underflow_count,
                       status);
    } else if (input.entry == "bessel_y") {
      bessel::bessel_y(input.z, input.order, input.scaling, input.count, values, underflow_count,
                       bessel::complex_sequence{work_re.data(), work_im.data()}, status);
    } else {
      bessel::bessel_h(input.z, input.order, input.scaling, input.selector, input.count, values,
                       underflow_count, status);
    }
    text = std::to_string(status) + ' ' + std::to_string(underflow_count);
    for (int k = 0; k < input.count; ++k) {
      text += ' ' + hex(re[static_cast<std::size_t>(k)]) + ' ' +
              hex(im[static_cast<std::size_t>(k)]);
    }
    return text;
  }
  bessel::complex_pair value{sentinel(), sentinel()};
  if (input.entry == "airy_ai") {
    bessel::airy_ai(input.z, input.selector, input.scaling, value, underflow_count, status);
    text = std::to_string(status) + ' ' + std::to_string(underflow_count);
  } else {
    bessel::airy_bi(input.z, input.selector, input.scaling, value, status);
    text = std::to_string(status) + " -";
  }
  return text + ' ' + hex(value.re) + ' ' + hex(value.im);
}

}  // namespace golden_bits
