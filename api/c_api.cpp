// The C interface of include/tolvane/bessel.h: argument checks at the boundary, then one call of
// the package's entry routine with the caller's storage, then NaN in every member of a failed
// call, so that a value that was not computed never looks like one. The numerical routines are
// called exactly as the internal callers call them, so the bits are theirs.
#include "tolvane/bessel.h"

#include "bessel/core/bessel_k.hpp"
#include "bessel/core/status_codes.hpp"
#include "bessel/core/complex_pair.hpp"
#include "bessel/entries/airy_bi.hpp"
#include "bessel/entries/bessel_h.hpp"
#include "bessel/entries/bessel_i_j.hpp"
#include "bessel/entries/bessel_y.hpp"
#include "bessel/uniform/airy_ai.hpp"
#include "jni/besselk_k0k1.hpp"

#include <cstddef>
#include <cstdlib>
#include <limits>

#ifndef TOLVANE_BESSEL_VERSION_STRING
#error "TOLVANE_BESSEL_VERSION_STRING is defined by the build from the project version"
#endif

namespace {

constexpr double not_computed = std::numeric_limits<double>::quiet_NaN();

// Members 0..count-1 of a failed call become NaN; the underflow count of a failed call is 0.
int finish_sequence(int status, int count, double* re, double* im, int* underflow_count) {
  if (!bessel::status_has_values(status)) {
    for (int k = 0; k < count; ++k) {
      re[k] = not_computed;
      im[k] = not_computed;
    }
    *underflow_count = 0;
  }
  return status;
}

bool valid_sequence_storage(int count, const double* re, const double* im,
                            const int* underflow_count) {
  return count >= 1 && re != nullptr && im != nullptr && underflow_count != nullptr;
}

using sequence_entry = void (*)(const bessel::complex_pair&, const double&, const int&,
                                const int&, const bessel::complex_sequence&, int&, int&);

int call_sequence(sequence_entry entry, double z_re, double z_im, double order, int count,
                  int scaling, double* re, double* im, int* underflow_count) {
  if (!valid_sequence_storage(count, re, im, underflow_count)) {
    // What storage there is gets the marks of a failed call (a count below 1 means no members).
    int ignored = 0;
    if (re != nullptr && im != nullptr) {
      finish_sequence(bessel::status_input_error, count, re, im,
                      underflow_count != nullptr ? underflow_count : &ignored);
    } else if (underflow_count != nullptr) {
      *underflow_count = 0;
    }
    return bessel::status_input_error;
  }
  int status = bessel::status_normal;
  entry({z_re, z_im}, order, scaling, count, bessel::complex_sequence{re, im}, *underflow_count,
        status);
  return finish_sequence(status, count, re, im, underflow_count);
}

void hankel_1(const bessel::complex_pair& z, const double& order, const int& scaling,
              const int& count, const bessel::complex_sequence& values, int& underflow_count,
              int& status) {
  bessel::bessel_h(z, order, scaling, 1, count, values, underflow_count, status);
}

void hankel_2(const bessel::complex_pair& z, const double& order, const int& scaling,
              const int& count, const bessel::complex_sequence& values, int& underflow_count,
              int& status) {
  bessel::bessel_h(z, order, scaling, 2, count, values, underflow_count, status);
}

// Y needs count members of work storage (the K values of the rotated argument): on the stack for
// short sequences, else from the heap; a sequence too long to allocate is reported as too large.
void bessel_y_with_work(const bessel::complex_pair& z, const double& order, const int& scaling,
                        const int& count, const bessel::complex_sequence& values,
                        int& underflow_count, int& status) {
  constexpr int stack_members = 64;
  double stack_re[stack_members];
  double stack_im[stack_members];
  // malloc rather than operator new: the library links no C++ runtime (nothing throws). The
  // size is checked first, as new[] would: on 32-bit Windows 16 bytes times count can wrap.
  double* heap = nullptr;
  bessel::complex_sequence work{stack_re, stack_im};
  if (count > stack_members) {
    const std::size_t members = static_cast<std::size_t>(count);
    if (members <= std::numeric_limits<std::size_t>::max() / (2 * sizeof(double))) {
      heap = static_cast<double*>(std::malloc(2 * members * sizeof(double)));
    }
    if (heap == nullptr) {
      underflow_count = 0;
      status = bessel::status_too_large;
      return;
    }
    work = bessel::complex_sequence{heap, heap + count};
  }
  bessel::bessel_y(z, order, scaling, count, values, underflow_count, work, status);
  std::free(heap);
}

using airy_entry = int (*)(const bessel::complex_pair& z, int scaling, bessel::complex_pair& value,
                           int& underflow_count);

int call_airy(airy_entry entry, double z_re, double z_im, int scaling, double* re, double* im,
              int* underflow_count) {
  if (re == nullptr || im == nullptr || underflow_count == nullptr) {
    if (re != nullptr) *re = not_computed;
    if (im != nullptr) *im = not_computed;
    if (underflow_count != nullptr) *underflow_count = 0;
    return bessel::status_input_error;
  }
  bessel::complex_pair value{0.0, 0.0};
  int underflow = 0;
  const int status = entry({z_re, z_im}, scaling, value, underflow);
  *re = value.re;
  *im = value.im;
  *underflow_count = underflow;
  return finish_sequence(status, 1, re, im, underflow_count);
}

template <int derivative>
int ai(const bessel::complex_pair& z, int scaling, bessel::complex_pair& value,
       int& underflow_count) {
  int status = bessel::status_normal;
  bessel::airy_ai(z, derivative, scaling, value, underflow_count, status);
  return status;
}

template <int derivative>
int bi(const bessel::complex_pair& z, int scaling, bessel::complex_pair& value,
       int& underflow_count) {
  int status = bessel::status_normal;
  bessel::airy_bi(z, derivative, scaling, value, status);
  underflow_count = 0;
  return status;
}

// The one-member evaluation of a batch selector at one point.
int evaluate_member(int function, double order, int scaling, double z_re, double z_im,
                    double* re, double* im, int* underflow_count) {
  switch (function) {
    case TOLVANE_BESSEL_FUNCTION_K:
      return call_sequence(bessel::bessel_k, z_re, z_im, order, 1, scaling, re, im,
                           underflow_count);
    case TOLVANE_BESSEL_FUNCTION_I:
      return call_sequence(bessel::bessel_i, z_re, z_im, order, 1, scaling, re, im,
                           underflow_count);
    case TOLVANE_BESSEL_FUNCTION_J:
      return call_sequence(bessel::bessel_j, z_re, z_im, order, 1, scaling, re, im,
                           underflow_count);
    case TOLVANE_BESSEL_FUNCTION_Y:
      return call_sequence(bessel_y_with_work, z_re, z_im, order, 1, scaling, re, im,
                           underflow_count);
    case TOLVANE_BESSEL_FUNCTION_H1:
      return call_sequence(hankel_1, z_re, z_im, order, 1, scaling, re, im, underflow_count);
    case TOLVANE_BESSEL_FUNCTION_H2:
      return call_sequence(hankel_2, z_re, z_im, order, 1, scaling, re, im, underflow_count);
    case TOLVANE_BESSEL_FUNCTION_AI:
      return call_airy(ai<0>, z_re, z_im, scaling, re, im, underflow_count);
    case TOLVANE_BESSEL_FUNCTION_AI_PRIME:
      return call_airy(ai<1>, z_re, z_im, scaling, re, im, underflow_count);
    case TOLVANE_BESSEL_FUNCTION_BI:
      return call_airy(bi<0>, z_re, z_im, scaling, re, im, underflow_count);
    case TOLVANE_BESSEL_FUNCTION_BI_PRIME:
      return call_airy(bi<1>, z_re, z_im, scaling, re, im, underflow_count);
    default:
      return bessel::status_input_error;
  }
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
  return call_sequence(bessel::bessel_k, z_re, z_im, order, count, scaling, re, im,
                       underflow_count);
}

int tolvane_bessel_i(double z_re, double z_im, double order, int count, int scaling, double* re,
                     double* im, int* underflow_count) {
  return call_sequence(bessel::bessel_i, z_re, z_im, order, count, scaling, re, im,
                       underflow_count);
}

int tolvane_bessel_j(double z_re, double z_im, double order, int count, int scaling, double* re,
                     double* im, int* underflow_count) {
  return call_sequence(bessel::bessel_j, z_re, z_im, order, count, scaling, re, im,
                       underflow_count);
}

int tolvane_bessel_y(double z_re, double z_im, double order, int count, int scaling, double* re,
                     double* im, int* underflow_count) {
  return call_sequence(bessel_y_with_work, z_re, z_im, order, count, scaling, re, im,
                       underflow_count);
}

int tolvane_bessel_h1(double z_re, double z_im, double order, int count, int scaling, double* re,
                      double* im, int* underflow_count) {
  return call_sequence(hankel_1, z_re, z_im, order, count, scaling, re, im, underflow_count);
}

int tolvane_bessel_h2(double z_re, double z_im, double order, int count, int scaling, double* re,
                      double* im, int* underflow_count) {
  return call_sequence(hankel_2, z_re, z_im, order, count, scaling, re, im, underflow_count);
}

int tolvane_bessel_airy_ai(double z_re, double z_im, int scaling, double* re, double* im,
                           int* underflow_count) {
  return call_airy(ai<0>, z_re, z_im, scaling, re, im, underflow_count);
}

int tolvane_bessel_airy_ai_prime(double z_re, double z_im, int scaling, double* re, double* im,
                                 int* underflow_count) {
  return call_airy(ai<1>, z_re, z_im, scaling, re, im, underflow_count);
}

int tolvane_bessel_airy_bi(double z_re, double z_im, int scaling, double* re, double* im,
                           int* underflow_count) {
  return call_airy(bi<0>, z_re, z_im, scaling, re, im, underflow_count);
}

int tolvane_bessel_airy_bi_prime(double z_re, double z_im, int scaling, double* re, double* im,
                                 int* underflow_count) {
  return call_airy(bi<1>, z_re, z_im, scaling, re, im, underflow_count);
}

int tolvane_bessel_k0_k1(double z_re, double z_im, double* k0_re, double* k0_im, double* k1_re,
                         double* k1_im) {
  if (k0_re == nullptr || k0_im == nullptr || k1_re == nullptr || k1_im == nullptr) {
    return TOLVANE_BESSEL_INPUT_ERROR;
  }
  bessel::complex_pair k0{0.0, 0.0};
  bessel::complex_pair k1{0.0, 0.0};
  int status = bessel::status_normal;
  bessel::besselk_k0k1({z_re, z_im}, k0, k1, status);
  if (!bessel::status_has_values(status)) {
    k0 = {not_computed, not_computed};
    k1 = k0;
  }
  *k0_re = k0.re;
  *k0_im = k0.im;
  *k1_re = k1.re;
  *k1_im = k1.im;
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
    status[j] = evaluate_member(function, order, scaling, point_re, point_im, &re[j], &im[j],
                                &underflow_count[j]);
  }
  return TOLVANE_BESSEL_NORMAL;
}

}  // extern "C"
