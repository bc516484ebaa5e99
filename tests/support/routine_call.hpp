// The one adapter of the tests over the package's routines: every entry (K, I, J, Y, H1, H2, Ai,
// Ai', Bi, Bi') called through one table with the caller's storage, and every method of the common
// shape routine(z, order, scaling, count, values, flag, precision) called with the machine
// precision parameters; both give an outcome {status, underflow count}. A test names what it
// calls, with its reference case or its own arguments, instead of writing its own wrapper.
#pragma once

#include "bessel/core/bessel_k.hpp"
#include "bessel/core/complex_pair.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/entries/airy_bi.hpp"
#include "bessel/entries/bessel_h.hpp"
#include "bessel/entries/bessel_i_j.hpp"
#include "bessel/entries/bessel_y.hpp"
#include "bessel/uniform/airy_ai.hpp"
#include "tests/support/outcome.hpp"
#include "tests/support/reference_data.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <string>

namespace bessel {

// The entries, named as the reference files and the C interface name them.
enum class entry { k, i, j, y, h1, h2, ai, ai_prime, bi, bi_prime };

namespace routine_call_detail {

struct entry_name {
  const char* name;
  entry function;
};

inline constexpr entry_name entry_names[] = {
    {"K", entry::k},        {"I", entry::i},          {"J", entry::j},   {"Y", entry::y},
    {"H1", entry::h1},      {"H2", entry::h2},        {"AI", entry::ai}, {"AIP", entry::ai_prime},
    {"BI", entry::bi},      {"BIP", entry::bi_prime},
};

}  // namespace routine_call_detail

// The entry of a reference file's function name; false for a name no entry has.
inline bool entry_named(const std::string& name, entry& function) {
  for (const routine_call_detail::entry_name& row : routine_call_detail::entry_names) {
    if (name == row.name) {
      function = row.function;
      return true;
    }
  }
  return false;
}

// Members 0..count-1 of the entry at z into out (one member for the Airy functions, which ignore
// order and count), starting from status -1 and underflow count -1 so that an entry that leaves
// either unset shows. Y gets count members of work storage; Bi and Bi' report no underflow
// count, given as 0.
inline outcome call_entry(entry function, const complex_pair& z, double order, int scaling,
                          int count, const complex_sequence& out) {
  outcome r{-1, -1};
  complex_pair value{};
  switch (function) {
    case entry::k:
      bessel_k(z, order, scaling, count, out, r.underflow_count, r.status);
      return r;
    case entry::i:
      bessel_i(z, order, scaling, count, out, r.underflow_count, r.status);
      return r;
    case entry::j:
      bessel_j(z, order, scaling, count, out, r.underflow_count, r.status);
      return r;
    case entry::y: {
      sequence_storage work(count > 0 ? count : 1);
      bessel_y(z, order, scaling, count, out, r.underflow_count, work.view(), r.status);
      return r;
    }
    case entry::h1:
      bessel_h(z, order, scaling, 1, count, out, r.underflow_count, r.status);
      return r;
    case entry::h2:
      bessel_h(z, order, scaling, 2, count, out, r.underflow_count, r.status);
      return r;
    case entry::ai:
    case entry::ai_prime:
      value = out.get(0);  // left as the caller's marker if the entry does not write it
      airy_ai(z, function == entry::ai_prime ? 1 : 0, scaling, value, r.underflow_count,
              r.status);
      break;
    case entry::bi:
    case entry::bi_prime:
      value = out.get(0);
      airy_bi(z, function == entry::bi_prime ? 1 : 0, scaling, value, r.status);
      r.underflow_count = 0;
      break;
  }
  out.set(0, value);
  return r;
}

// The same on sequence_storage, count taken from its size.
inline outcome call_entry(entry function, const complex_pair& z, double order, int scaling,
                          sequence_storage& out) {
  return call_entry(function, z, order, scaling, static_cast<int>(out.re.size()), out.view());
}

// The entry of a reference case: the function given (for the Airy functions the case's
// derivative column picks Ai' or Bi'), on the case's order, count, scaling and z.
template <entry function>
outcome entry_outcome(const reference::reference_case& c, const complex_sequence& out) {
  entry called = function;
  if (c.derivative == 1 && function == entry::ai) called = entry::ai_prime;
  if (c.derivative == 1 && function == entry::bi) called = entry::bi_prime;
  return call_entry(called, c.z, c.order, c.scaling, c.count, out);
}

// The entry of a reference file's function name (K, I, J, Y, H1, H2, AI, AIP, BI, BIP); an unknown
// name is a test failure with status -100.
inline outcome call_entry(const std::string& name, const complex_pair& z, double order,
                          int scaling, int count, const complex_sequence& out) {
  entry function = entry::k;
  if (!entry_named(name, function)) {
    ADD_FAILURE() << "no entry is named " << name;
    return {-100, -100};
  }
  return call_entry(function, z, order, scaling, count, out);
}

// The entry a reference case names in its function column.
inline outcome named_entry_outcome(const reference::reference_case& c,
                                   const complex_sequence& out) {
  return call_entry(c.function, c.z, c.order, c.scaling, c.count, out);
}

// A method of the common shape; its flag: >= 0 the number of underflowed members, < 0 a failure.
using method_routine = void (*)(const complex_pair& z, const double& order, const int& scaling,
                                const int& count, const complex_sequence& values, int& flag,
                                const precision_parameters& p);

// The method's flag with the machine precision parameters, starting from -99 so that a method
// that leaves it unset shows.
inline int method_flag(method_routine method, const complex_pair& z, double order, int scaling,
                       int count, const complex_sequence& out) {
  const precision_parameters p = compute_precision_parameters();
  int flag = -99;
  method(z, order, scaling, count, out, flag, p);
  return flag;
}

inline int method_flag(method_routine method, const complex_pair& z, double order, int scaling,
                       sequence_storage& out) {
  return method_flag(method, z, order, scaling, static_cast<int>(out.re.size()), out.view());
}

// A method on a reference case, its flag as an outcome: a failure as the status, a count >= 0
// as the underflow count.
template <method_routine method>
outcome method_outcome(const reference::reference_case& c, const complex_sequence& out) {
  const int flag = method_flag(method, c.z, c.order, c.scaling, c.count, out);
  return {flag < 0 ? flag : 0, flag > 0 ? flag : 0};
}

}  // namespace bessel
