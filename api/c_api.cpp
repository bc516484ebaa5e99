// The C interface of include/tolvane/bessel.h: one table of the ten functions, each row calling
// the package's entry routine with the caller's storage; every public function, the batches and
// K0/K1 go through a row, with the argument checks at the boundary before it and NaN in every
// member of a failed call after it, so that a value that was not computed never looks like one.
// The numerical routines are called exactly as the internal callers call them, so the bits are
// theirs.
#include "tolvane/bessel.h"

#include "bessel/core/bessel_k.hpp"
#include "bessel/core/status_codes.hpp"
#include "bessel/core/complex_pair.hpp"
#include "bessel/core/entry_validation.hpp"
#include "bessel/entries/airy_bi.hpp"
#include "bessel/entries/bessel_h.hpp"
#include "bessel/entries/bessel_i_j.hpp"
#include "bessel/entries/bessel_y.hpp"
#include "bessel/uniform/airy_ai.hpp"

#include <cstddef>
#include <cstdlib>
#include <limits>

#ifndef TOLVANE_BESSEL_VERSION_STRING
#error "TOLVANE_BESSEL_VERSION_STRING is defined by the build from the project version"
#endif

namespace {

constexpr double not_computed = std::numeric_limits<double>::quiet_NaN();

// What one row of the table computes: members 0..count-1 of its function at z (the one-value
// functions ignore order and fill member 0), the underflow count, and the status the package's
// entry returned. The members are written only as the entry writes them; the callers below
// apply the rule for a failed call.
using entry_routine = int (*)(const bessel::complex_pair& z, double order, int scaling, int count,
                              const bessel::complex_sequence& values, int& underflow_count);

int compute_k(const bessel::complex_pair& z, double order, int scaling, int count,
              const bessel::complex_sequence& values, int& underflow_count) {
  int status = bessel::status_normal;
  bessel::bessel_k(z, order, scaling, count, values, underflow_count, status);
  return status;
}

int compute_i(const bessel::complex_pair& z, double order, int scaling, int count,
              const bessel::complex_sequence& values, int& underflow_count) {
  int status = bessel::status_normal;
  bessel::bessel_i(z, order, scaling, count, values, underflow_count, status);
  return status;
}

int compute_j(const bessel::complex_pair& z, double order, int scaling, int count,
              const bessel::complex_sequence& values, int& underflow_count) {
  int status = bessel::status_normal;
  bessel::bessel_j(z, order, scaling, count, values, underflow_count, status);
  return status;
}

// Y needs count members of work storage (the K values of the rotated argument): on the stack for
// short sequences, else from malloc. The request is checked first, so that an invalid one is an
// input error whatever its count and only a request that will compute asks for storage; a
// sequence too long to allocate is reported as too large.
int compute_y(const bessel::complex_pair& z, double order, int scaling, int count,
              const bessel::complex_sequence& values, int& underflow_count) {
  int status = bessel::status_normal;
  if (!bessel::valid_entry_request(z, order, scaling, count, false, status)) {
    underflow_count = 0;
    return status;
  }
  constexpr int stack_members = 64;
  double stack_re[stack_members];
  double stack_im[stack_members];
  double* heap = nullptr;
  bessel::complex_sequence work{stack_re, stack_im};
  if (count > stack_members) {
    // malloc rather than operator new: the library links no C++ runtime (nothing throws). The
    // size is checked first, as new[] would: on 32-bit Windows 16 bytes times count can wrap.
    const std::size_t members = static_cast<std::size_t>(count);
    if (members <= std::numeric_limits<std::size_t>::max() / (2 * sizeof(double))) {
      heap = static_cast<double*>(std::malloc(2 * sizeof(double) * members));
    }
    if (heap == nullptr) {
      underflow_count = 0;
      return bessel::status_too_large;
    }
    work = bessel::complex_sequence{heap, heap + count};
  }
  bessel::bessel_y(z, order, scaling, count, values, underflow_count, work, status);
  std::free(heap);
  return status;
}

template <int kind>
int compute_h(const bessel::complex_pair& z, double order, int scaling, int count,
              const bessel::complex_sequence& values, int& underflow_count) {
  int status = bessel::status_normal;
  bessel::bessel_h(z, order, scaling, kind, count, values, underflow_count, status);
  return status;
}

template <int derivative>
int compute_ai(const bessel::complex_pair& z, double /*order*/, int scaling, int /*count*/,
               const bessel::complex_sequence& values, int& underflow_count) {
  int status = bessel::status_normal;
  bessel::complex_pair value{0.0, 0.0};
  bessel::airy_ai(z, derivative, scaling, value, underflow_count, status);
  values.set(0, value);
  return status;
}

template <int derivative>
int compute_bi(const bessel::complex_pair& z, double /*order*/, int scaling, int /*count*/,
               const bessel::complex_sequence& values, int& underflow_count) {
  int status = bessel::status_normal;
  bessel::complex_pair value{0.0, 0.0};
  bessel::airy_bi(z, derivative, scaling, value, status);
  underflow_count = 0;  // Bi and Bi' grow where they are not oscillating: nothing underflows
  values.set(0, value);
  return status;
}

struct entry {
  int function;       // the selector, equal to the row's index
  bool sequence;      // takes an order and a count (else one value of no order)
  entry_routine compute;
};

// The table of the C interface: every function, sequence or batch call goes through its row.
constexpr entry entries[] = {
    {TOLVANE_BESSEL_FUNCTION_K, true, compute_k},
    {TOLVANE_BESSEL_FUNCTION_I, true, compute_i},
    {TOLVANE_BESSEL_FUNCTION_J, true, compute_j},
    {TOLVANE_BESSEL_FUNCTION_Y, true, compute_y},
    {TOLVANE_BESSEL_FUNCTION_H1, true, compute_h<1>},
    {TOLVANE_BESSEL_FUNCTION_H2, true, compute_h<2>},
    {TOLVANE_BESSEL_FUNCTION_AI, false, compute_ai<0>},
    {TOLVANE_BESSEL_FUNCTION_AI_PRIME, false, compute_ai<1>},
    {TOLVANE_BESSEL_FUNCTION_BI, false, compute_bi<0>},
    {TOLVANE_BESSEL_FUNCTION_BI_PRIME, false, compute_bi<1>},
};
constexpr int entry_count = static_cast<int>(sizeof entries / sizeof entries[0]);

constexpr bool rows_in_selector_order() {
  for (int row = 0; row < entry_count; ++row) {
    if (entries[row].function != row) return false;
  }
  return true;
}
static_assert(rows_in_selector_order(), "entries[] is indexed by the function selector");

// After a failed call the members are NaN (bessel::mark_not_computed, the one rule shared with
// libbesselk) and the underflow count is 0.
int finish(int status, int count, double* re, double* im, int* underflow_count) {
  if (bessel::mark_not_computed(status, count, bessel::complex_sequence{re, im})) {
    *underflow_count = 0;
  }
  return status;
}

// A sequence call of row `function` into the caller's storage.
int call_sequence(int function, double z_re, double z_im, double order, int count, int scaling,
                  double* re, double* im, int* underflow_count) {
  if (count < 1 || re == nullptr || im == nullptr || underflow_count == nullptr) {
    // What storage there is gets the marks of a failed call (a count below 1 means no members).
    int ignored = 0;
    if (re != nullptr && im != nullptr) {
      finish(bessel::status_input_error, count, re, im,
             underflow_count != nullptr ? underflow_count : &ignored);
    } else if (underflow_count != nullptr) {
      *underflow_count = 0;
    }
    return bessel::status_input_error;
  }
  int underflow = 0;
  const int status = entries[function].compute({z_re, z_im}, order, scaling, count,
                                               bessel::complex_sequence{re, im}, underflow);
  *underflow_count = underflow;
  return finish(status, count, re, im, underflow_count);
}

// A one-value call of row `function` (the Airy functions).
int call_value(int function, double z_re, double z_im, int scaling, double* re, double* im,
               int* underflow_count) {
  if (re == nullptr || im == nullptr || underflow_count == nullptr) {
    if (re != nullptr) *re = not_computed;
    if (im != nullptr) *im = not_computed;
    if (underflow_count != nullptr) *underflow_count = 0;
    return bessel::status_input_error;
  }
  return call_sequence(function, z_re, z_im, 0.0, 1, scaling, re, im, underflow_count);
}

}  // namespace

extern "C" {

const char* tolvane_bessel_version(void) { return TOLVANE_BESSEL_VERSION_STRING; }

const char* tolvane_bessel_status_name(int status) {
  switch (status) {
    case TOLVANE_BESSEL_NORMAL: return "normal";
    case TOLVANE_BESSEL_INPUT_ERROR: return "input error";
    case TOLVANE_BESSEL_OVERFLOW: return "overflow";
    case TOLVANE_BESSEL_REDUCED_PRECISION: return "reduced precision";
    case TOLVANE_BESSEL_TOO_LARGE: return "argument too large";
    case TOLVANE_BESSEL_NO_CONVERGENCE: return "no convergence";
    default: return "unknown status";
  }
}

int tolvane_bessel_k(double z_re, double z_im, double order, int count, int scaling, double* re,
                     double* im, int* underflow_count) {
  return call_sequence(TOLVANE_BESSEL_FUNCTION_K, z_re, z_im, order, count, scaling, re, im,
                       underflow_count);
}

int tolvane_bessel_i(double z_re, double z_im, double order, int count, int scaling, double* re,
                     double* im, int* underflow_count) {
  return call_sequence(TOLVANE_BESSEL_FUNCTION_I, z_re, z_im, order, count, scaling, re, im,
                       underflow_count);
}

int tolvane_bessel_j(double z_re, double z_im, double order, int count, int scaling, double* re,
                     double* im, int* underflow_count) {
  return call_sequence(TOLVANE_BESSEL_FUNCTION_J, z_re, z_im, order, count, scaling, re, im,
                       underflow_count);
}

int tolvane_bessel_y(double z_re, double z_im, double order, int count, int scaling, double* re,
                     double* im, int* underflow_count) {
  return call_sequence(TOLVANE_BESSEL_FUNCTION_Y, z_re, z_im, order, count, scaling, re, im,
                       underflow_count);
}

int tolvane_bessel_h1(double z_re, double z_im, double order, int count, int scaling, double* re,
                      double* im, int* underflow_count) {
  return call_sequence(TOLVANE_BESSEL_FUNCTION_H1, z_re, z_im, order, count, scaling, re, im,
                       underflow_count);
}

int tolvane_bessel_h2(double z_re, double z_im, double order, int count, int scaling, double* re,
                      double* im, int* underflow_count) {
  return call_sequence(TOLVANE_BESSEL_FUNCTION_H2, z_re, z_im, order, count, scaling, re, im,
                       underflow_count);
}

int tolvane_bessel_airy_ai(double z_re, double z_im, int scaling, double* re, double* im,
                           int* underflow_count) {
  return call_value(TOLVANE_BESSEL_FUNCTION_AI, z_re, z_im, scaling, re, im, underflow_count);
}

int tolvane_bessel_airy_ai_prime(double z_re, double z_im, int scaling, double* re, double* im,
                                 int* underflow_count) {
  return call_value(TOLVANE_BESSEL_FUNCTION_AI_PRIME, z_re, z_im, scaling, re, im, underflow_count);
}

int tolvane_bessel_airy_bi(double z_re, double z_im, int scaling, double* re, double* im,
                           int* underflow_count) {
  return call_value(TOLVANE_BESSEL_FUNCTION_BI, z_re, z_im, scaling, re, im, underflow_count);
}

int tolvane_bessel_airy_bi_prime(double z_re, double z_im, int scaling, double* re, double* im,
                                 int* underflow_count) {
  return call_value(TOLVANE_BESSEL_FUNCTION_BI_PRIME, z_re, z_im, scaling, re, im, underflow_count);
}

int tolvane_bessel_k0_k1(double z_re, double z_im, double* k0_re, double* k0_im, double* k1_re,
                         double* k1_im) {
  if (k0_re == nullptr || k0_im == nullptr || k1_re == nullptr || k1_im == nullptr) {
    return TOLVANE_BESSEL_INPUT_ERROR;
  }
  // Members 0 and 1 of the unscaled K sequence of order 0; an underflowed member is 0.
  double re[2] = {0.0, 0.0};
  double im[2] = {0.0, 0.0};
  int underflow_count = 0;
  const int status = call_sequence(TOLVANE_BESSEL_FUNCTION_K, z_re, z_im, 0.0, 2,
                                   TOLVANE_BESSEL_UNSCALED, re, im, &underflow_count);
  *k0_re = re[0];
  *k0_im = im[0];
  *k1_re = re[1];
  *k1_im = im[1];
  return status;
}

int tolvane_bessel_k0_k1_batch(int64_t n, const double* z_re, const double* z_im, double* k0_re,
                               double* k0_im, double* k1_re, double* k1_im, int* status) {
  if (n < 0 || z_re == nullptr || z_im == nullptr || k0_re == nullptr || k0_im == nullptr ||
      k1_re == nullptr || k1_im == nullptr || status == nullptr) {
    return TOLVANE_BESSEL_INPUT_ERROR;
  }
  for (int64_t j = 0; j < n; ++j) {
    const double re = z_re[j];
    const double im = z_im[j];
    status[j] = tolvane_bessel_k0_k1(re, im, &k0_re[j], &k0_im[j], &k1_re[j], &k1_im[j]);
  }
  return TOLVANE_BESSEL_NORMAL;
}

int tolvane_bessel_batch(int function, double order, int scaling, int64_t n, const double* z_re,
                         const double* z_im, double* re, double* im, int* underflow_count,
                         int* status) {
  if (n < 0 || z_re == nullptr || z_im == nullptr || re == nullptr || im == nullptr ||
      underflow_count == nullptr || status == nullptr || function < TOLVANE_BESSEL_FUNCTION_K ||
      function > TOLVANE_BESSEL_FUNCTION_BI_PRIME) {
    return TOLVANE_BESSEL_INPUT_ERROR;
  }
  for (int64_t j = 0; j < n; ++j) {
    const double point_re = z_re[j];
    const double point_im = z_im[j];
    status[j] = entries[function].sequence
                    ? call_sequence(function, point_re, point_im, order, 1, scaling, &re[j],
                                    &im[j], &underflow_count[j])
                    : call_value(function, point_re, point_im, scaling, &re[j], &im[j],
                                 &underflow_count[j]);
  }
  return TOLVANE_BESSEL_NORMAL;
}

}  // extern "C"
