// Evaluation and text form of the golden-bits cases (see golden_case.hpp), through the public
// C interface of libtolvane_bessel.
#include "golden_case.hpp"

#include "tolvane/bessel.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>
#include <vector>

namespace golden_bits {
namespace {

// A quiet NaN with a recognisable payload, and an impossible status and count, written into
// the outputs before each call.
constexpr std::uint64_t sentinel_bits = 0x7ff80000deadbeefULL;
constexpr int sentinel_int = -7;

// Copying the bytes, rather than printing a decimal, keeps signed zeros and NaN payloads distinct:
// 1.0 becomes 3ff0000000000000 and -0.0 becomes 8000000000000000. Zero padding fixes the width at
// 16, which parse_hex requires.
std::string hex(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // Sixteen digits and the terminating null.
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016" PRIx64, bits);
  return buffer;
}

// Inverse of hex. On failure value is left as it was.
bool parse_hex(const std::string& token, double& value) {
  if (token.size() != 16) return false;
  char* end = nullptr;
  const std::uint64_t bits = std::strtoull(token.c_str(), &end, 16);
  // strtoull stops at the first character that is not a hex digit, so a token ending in "g" leaves
  // end one short and is refused.
  if (end != token.c_str() + token.size()) return false;
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

double sentinel() {
  double value;
  std::memcpy(&value, &sentinel_bits, sizeof value);
  return value;
}

using sequence_function = int (*)(double z_re, double z_im, double order, int count, int scaling,
                                  double* re, double* im, int* underflow_count);
using value_function = int (*)(double z_re, double z_im, int scaling, double* re, double* im,
                               int* underflow_count);

// The C function of each entry name and selector (kind of bessel_h, derivative of the Airy
// functions); a selector with no C function is left null.
struct entry_row {
  const char* entry;
  // Indexed directly by selector. The kinds of bessel_h start at 1, so its slot 0 is null; the
  // other sequence entries use slot 0 alone.
  sequence_function sequence[3];
  // Indexed by the derivative flag. A non-null slot 0 is also what marks the row as an Airy row,
  // see is_value_row.
  value_function value[2];
  bool no_underflow_count;  // airy_bi: the file shows "-" where the count is always 0
};

const entry_row rows[] = {
    {"bessel_k", {tolvane_bessel_k, nullptr, nullptr}, {nullptr, nullptr}, false},
    {"bessel_i", {tolvane_bessel_i, nullptr, nullptr}, {nullptr, nullptr}, false},
    {"bessel_j", {tolvane_bessel_j, nullptr, nullptr}, {nullptr, nullptr}, false},
    {"bessel_y", {tolvane_bessel_y, nullptr, nullptr}, {nullptr, nullptr}, false},
    {"bessel_h", {nullptr, tolvane_bessel_h1, tolvane_bessel_h2}, {nullptr, nullptr}, false},
    {"airy_ai", {nullptr, nullptr, nullptr},
     {tolvane_bessel_airy_ai, tolvane_bessel_airy_ai_prime}, false},
    {"airy_bi", {nullptr, nullptr, nullptr},
     {tolvane_bessel_airy_bi, tolvane_bessel_airy_bi_prime}, true},
};

// The match is exact and case-sensitive. The pointer refers to the static table, so it stays valid
// and must not be freed.
const entry_row* find_row(const std::string& entry) {
  for (const entry_row& row : rows) {
    if (entry == row.entry) return &row;
  }
  return nullptr;
}

bool is_value_row(const entry_row& row) { return row.value[0] != nullptr; }

// The range test comes before the indexing because selector may come straight from a parsed line;
// 5 or -1 yields null instead of reading past the array.
sequence_function sequence_for(const entry_row& row, int selector) {
  return selector >= 0 && selector < 3 ? row.sequence[selector] : nullptr;
}

value_function value_for(const entry_row& row, int selector) {
  return selector >= 0 && selector < 2 ? row.value[selector] : nullptr;
}

// Splits on runs of whitespace, so no field is ever empty and an empty text gives an empty vector.
std::vector<std::string> fields_of(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> fields;
  std::string field;
  while (stream >> field) fields.push_back(field);
  return fields;
}

}  // namespace

// The names must stay in the order that format_input writes before the bar and evaluate writes
// after it.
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

// Reads straight into input, so a false return can leave it partly overwritten. The selector's
// range is not checked here; has_c_function does that.
bool parse_input(const std::string& text, golden_input& input) {
  std::istringstream fields(text);
  std::string order, re, im, rest;
  // The last extraction must fail: an eighth field means the line is malformed.
  if (!(fields >> input.entry >> input.selector >> input.scaling >> input.count >> order >> re >>
        im) ||
      (fields >> rest)) {
    return false;
  }
  if (find_row(input.entry) == nullptr) return false;
  return parse_hex(order, input.order) && parse_hex(re, input.z.re) && parse_hex(im, input.z.im);
}

bool has_c_function(const golden_input& input) {
  const entry_row* row = find_row(input.entry);
  if (row == nullptr) return false;
  return is_value_row(*row) ? value_for(*row, input.selector) != nullptr
                            : sequence_for(*row, input.selector) != nullptr;
}

std::string evaluate(const golden_input& input) {
  // This check is what lets the code below dereference find_row's result and call the selected
  // function pointer without testing for null.
  if (!has_c_function(input)) return "";
  const entry_row& row = *find_row(input.entry);
  int status = sentinel_int;
  int underflow_count = sentinel_int;
  // At least one member of storage, so that a count below 1 (an input error) has somewhere
  // valid to point; only members 0..count-1 are printed (one for the Airy functions).
  const int members = is_value_row(row) ? 1 : input.count;
  const std::size_t storage = members > 0 ? static_cast<std::size_t>(members) : 1;
  std::vector<double> re(storage, sentinel()), im(storage, sentinel());
  if (is_value_row(row)) {
    status = value_for(row, input.selector)(input.z.re, input.z.im, input.scaling, re.data(),
                                            im.data(), &underflow_count);
  } else {
    status = sequence_for(row, input.selector)(input.z.re, input.z.im, input.order, input.count,
                                               input.scaling, re.data(), im.data(),
                                               &underflow_count);
  }
  // The dash appears only if the count really came back as 0. Any other value, including an
  // untouched -7, is printed as a number and so shows up in a text comparison.
  std::string text = std::to_string(status) + ' ' +
                     (row.no_underflow_count && underflow_count == 0
                          ? std::string("-")
                          : std::to_string(underflow_count));
  // With a count of 0 or less the loop does not run, and the text ends after the underflow count.
  for (int k = 0; k < members; ++k) {
    text += ' ' + hex(re[static_cast<std::size_t>(k)]) + ' ' +
            hex(im[static_cast<std::size_t>(k)]);
  }
  return text;
}

std::string as_the_c_interface_gives(const std::string& recorded) {
  std::vector<std::string> fields = fields_of(recorded);
  // Covers the empty text that evaluate returns for a case without a C function.
  if (fields.size() < 2) return recorded;
  const std::string& status = fields[0];
  if (status == "0" || status == "3") return recorded;
  if (fields[1] != "-") fields[1] = "0";
  // Results are compared as text, so the exact bit pattern of this NaN matters, not just that it
  // is a NaN.
  const double not_computed = std::numeric_limits<double>::quiet_NaN();
  // For example, "1 2 A B" becomes "1 0 N N", where N is the hex of the quiet NaN; the number of
  // members is kept.
  for (std::size_t k = 2; k < fields.size(); ++k) fields[k] = hex(not_computed);
  // Joins with single spaces and no trailing one, the same layout evaluate produces.
  std::string text = fields[0];
  for (std::size_t k = 1; k < fields.size(); ++k) text += ' ' + fields[k];
  return text;
}

}  // namespace golden_bits
