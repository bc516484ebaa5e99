// tolvane::bessel: Bessel functions of complex argument and real order >= 0, C++ interface.
//
// A header-only layer over the C interface of tolvane/bessel.h (link tolvane::bessel): the same
// functions, definitions, branch cut, status rules and bits, with the choices as enums, the
// sequences as views of caller storage with their length, and std::complex<double> at the
// boundary for one value. Every call is noexcept and re-entrant; a value that was not computed is
// NaN, never a plausible 0.
//
//   tolvane::bessel::sequence_view values{re, im, 10};
//   tolvane::bessel::result r = tolvane::bessel::k({2.0, 1.0}, 0.5, values);
//   if (r.has_values()) { ... re[k] + i im[k] = K(0.5 + k, 2 + i) ... }
#ifndef TOLVANE_BESSEL_HPP
#define TOLVANE_BESSEL_HPP

#include "tolvane/bessel.h"

#include <climits>
#include <complex>
#include <cstddef>

namespace tolvane {
namespace bessel {

// The status of a call (see tolvane/bessel.h); values are present for normal and
// reduced_precision only.
enum class status : int {
  normal = TOLVANE_BESSEL_NORMAL,
  input_error = TOLVANE_BESSEL_INPUT_ERROR,
  overflow = TOLVANE_BESSEL_OVERFLOW,
  reduced_precision = TOLVANE_BESSEL_REDUCED_PRECISION,
  too_large = TOLVANE_BESSEL_TOO_LARGE,
  no_convergence = TOLVANE_BESSEL_NO_CONVERGENCE,
};

// unscaled: the function itself; scaled: times the exponential factor of tolvane/bessel.h.
enum class scaling : int { unscaled = TOLVANE_BESSEL_UNSCALED, scaled = TOLVANE_BESSEL_SCALED };

// H(1) = J + iY, H(2) = J - iY.
enum class hankel_kind : int { first = 1, second = 2 };

// Ai or Ai', Bi or Bi'.
enum class airy_part : int { value = 0, derivative = 1 };

// What every call returns besides its values.
struct result {
  bessel::status status;
  int underflow_count;  // members set to 0 because they underflow, within [0, length]
  bool has_values() const noexcept {
    return status == bessel::status::normal || status == bessel::status::reduced_precision;
  }
};

// One value with its status.
struct value_result {
  std::complex<double> value;  // NaN unless has_value()
  bessel::status status;
  int underflow_count;  // 0 or 1
  bool has_value() const noexcept {
    return status == bessel::status::normal || status == bessel::status::reduced_precision;
  }
};

struct k0_k1_result {
  std::complex<double> k0;  // NaN unless has_values()
  std::complex<double> k1;
  bessel::status status;
  bool has_values() const noexcept {
    return status == bessel::status::normal || status == bessel::status::reduced_precision;
  }
};

// Caller storage of a sequence: member k is re[k] + i im[k], k = 0..length-1. Nothing is written
// outside it.
struct sequence_view {
  double* re;
  double* im;
  std::size_t length;
};

namespace detail {

using sequence_function = int (*)(double, double, double, int, int, double*, double*, int*);
using airy_function = int (*)(double, double, int, double*, double*, int*);

inline result call(sequence_function function, std::complex<double> z, double order,
                   sequence_view values, scaling scale) noexcept {
  int underflow_count = 0;
  // A length beyond int is refused as an input error rather than silently truncated.
  const int count = values.length > static_cast<std::size_t>(INT_MAX)
                        ? 0
                        : static_cast<int>(values.length);
  const int code = function(z.real(), z.imag(), order, count, static_cast<int>(scale), values.re,
                            values.im, &underflow_count);
  return {static_cast<status>(code), underflow_count};
}

inline value_result call_one(sequence_function function, std::complex<double> z, double order,
                             scaling scale) noexcept {
  double re = 0.0;
  double im = 0.0;
  const result r = call(function, z, order, sequence_view{&re, &im, 1}, scale);
  return {{re, im}, r.status, r.underflow_count};
}

inline value_result call_airy(airy_function function, std::complex<double> z,
                              scaling scale) noexcept {
  double re = 0.0;
  double im = 0.0;
  int underflow_count = 0;
  const int code = function(z.real(), z.imag(), static_cast<int>(scale), &re, &im,
                            &underflow_count);
  return {{re, im}, static_cast<status>(code), underflow_count};
}

inline sequence_function hankel_function(hankel_kind kind) noexcept {
  return kind == hankel_kind::first ? tolvane_bessel_h1 : tolvane_bessel_h2;
}

}  // namespace detail

// Sequences: values member k = F(order + k, z).
inline result k(std::complex<double> z, double order, sequence_view values,
                scaling scale = scaling::unscaled) noexcept {
  return detail::call(tolvane_bessel_k, z, order, values, scale);
}
inline result i(std::complex<double> z, double order, sequence_view values,
                scaling scale = scaling::unscaled) noexcept {
  return detail::call(tolvane_bessel_i, z, order, values, scale);
}
inline result j(std::complex<double> z, double order, sequence_view values,
                scaling scale = scaling::unscaled) noexcept {
  return detail::call(tolvane_bessel_j, z, order, values, scale);
}
inline result y(std::complex<double> z, double order, sequence_view values,
                scaling scale = scaling::unscaled) noexcept {
  return detail::call(tolvane_bessel_y, z, order, values, scale);
}
inline result hankel(hankel_kind kind, std::complex<double> z, double order,
                     sequence_view values, scaling scale = scaling::unscaled) noexcept {
  return detail::call(detail::hankel_function(kind), z, order, values, scale);
}

// One value: F(order, z), bit for bit member 0 of the sequence.
inline value_result k(std::complex<double> z, double order,
                      scaling scale = scaling::unscaled) noexcept {
  return detail::call_one(tolvane_bessel_k, z, order, scale);
}
inline value_result i(std::complex<double> z, double order,
                      scaling scale = scaling::unscaled) noexcept {
  return detail::call_one(tolvane_bessel_i, z, order, scale);
}
inline value_result j(std::complex<double> z, double order,
                      scaling scale = scaling::unscaled) noexcept {
  return detail::call_one(tolvane_bessel_j, z, order, scale);
}
inline value_result y(std::complex<double> z, double order,
                      scaling scale = scaling::unscaled) noexcept {
  return detail::call_one(tolvane_bessel_y, z, order, scale);
}
inline value_result hankel(hankel_kind kind, std::complex<double> z, double order,
                           scaling scale = scaling::unscaled) noexcept {
  return detail::call_one(detail::hankel_function(kind), z, order, scale);
}

// Airy functions: Ai(z) or Ai'(z), Bi(z) or Bi'(z).
inline value_result airy_ai(std::complex<double> z, airy_part part = airy_part::value,
                            scaling scale = scaling::unscaled) noexcept {
  return detail::call_airy(part == airy_part::value ? tolvane_bessel_airy_ai
                                                    : tolvane_bessel_airy_ai_prime,
                           z, scale);
}
inline value_result airy_bi(std::complex<double> z, airy_part part = airy_part::value,
                            scaling scale = scaling::unscaled) noexcept {
  return detail::call_airy(part == airy_part::value ? tolvane_bessel_airy_bi
                                                    : tolvane_bessel_airy_bi_prime,
                           z, scale);
}

// K0(z) and K1(z), the values of the JNI entry.
inline k0_k1_result k0_k1(std::complex<double> z) noexcept {
  double k0_re = 0.0;
  double k0_im = 0.0;
  double k1_re = 0.0;
  double k1_im = 0.0;
  const int code = tolvane_bessel_k0_k1(z.real(), z.imag(), &k0_re, &k0_im, &k1_re, &k1_im);
  return {{k0_re, k0_im}, {k1_re, k1_im}, static_cast<status>(code)};
}

inline const char* status_name(status code) noexcept {
  return tolvane_bessel_status_name(static_cast<int>(code));
}

inline const char* version() noexcept { return tolvane_bessel_version(); }

}  // namespace bessel
}  // namespace tolvane

#endif  // TOLVANE_BESSEL_HPP
