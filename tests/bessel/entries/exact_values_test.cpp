// Values that are exact by the mathematics, and single former faults, against the committed mpmath
// data of tools/generate_exact_values_reference.py:
//   - real functions of a real argument (I, J, K, Y, Ai, Ai', Bi, Bi', scaled or not) have an
//     imaginary part of exactly +0.0, and a real part within the tolerance of the reference;
//   - integer orders on the axes near 1e-296, scaled Y of large order at large |Im z|, and the
//     Airy functions just off the negative real axis (Im z / Re z below the range).
#include "bessel/core/bessel_k.hpp"
#include "bessel/entries/airy_bi.hpp"
#include "bessel/entries/bessel_i_j.hpp"
#include "bessel/entries/bessel_y.hpp"
#include "bessel/uniform/airy_ai.hpp"
#include "tests/support/accuracy_harness.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace bessel {
namespace {

using accuracy::eps;
using accuracy::region;
using reference::reference_case;

bool airy_function(const std::string& func) { return func[0] == 'A' || func[0] == 'B'; }

// One call of the entry c.function: I, J, K, Y (sequences) or AI, AIP, BI, BIP (one value).
outcome evaluate(const reference_case& c, const complex_sequence& out) {
  outcome r{-1, -1};
  const std::string& func = c.function;
  if (func == "I") {
    bessel_i(c.z, c.order, c.scaling, c.count, out, r.underflow_count, r.status);
  } else if (func == "J") {
    bessel_j(c.z, c.order, c.scaling, c.count, out, r.underflow_count, r.status);
  } else if (func == "K") {
    bessel_k(c.z, c.order, c.scaling, c.count, out, r.underflow_count, r.status);
  } else if (func == "Y") {
    sequence_storage work(c.count);
    bessel_y(c.z, c.order, c.scaling, c.count, out, r.underflow_count, work.view(), r.status);
  } else if (airy_function(func)) {
    const int derivative = (func == "AIP" || func == "BIP") ? 1 : 0;
    complex_pair v{std::nan(""), std::nan("")};
    if (func[0] == 'A') {
      airy_ai(c.z, derivative, c.scaling, v, r.underflow_count, r.status);
    } else {
      airy_bi(c.z, derivative, c.scaling, v, r.status);
      r.underflow_count = 0;
    }
    out.set(0, v);
  } else {
    ADD_FAILURE() << "line " << c.line << ": unknown function " << func;
  }
  return r;
}

const region function_regions[] = {
    {"Bessel functions", [](const reference_case& c, int) { return !airy_function(c.function); }},
    {"Airy functions", [](const reference_case& c, int) { return airy_function(c.function); }},
};

// Largest accepted error of a real value, relative to the stored size: 64 eps (1 + |x|^p) of the
// size stored beside it, p = 1 for the Bessel functions and 1.5 for the Airy functions: the
// rounding of the phase of the oscillation, x resp. (2/3) |x|^(3/2), enters every method in
// proportion to it (measured up to
// about 40 eps (1 + |x|^p), at the large-order J and Y near the turning point and Ai, Bi of
// x = -500). The size is the modulus of the oscillating pair where there is one (sqrt(J^2 + Y^2),
// sqrt(Ai^2 + Bi^2)), so that zeros of the function do not make the measure unbounded.
// Values far from 1 are formed as the exponential of their logarithm by the power series and the
// uniform expansions: 8 eps |ln size| more.
double real_axis_tolerance(const reference_case& c, int k) {
  const double p = airy_function(c.function) ? 1.5 : 1.0;
  return 64.0 * eps * (1.0 + std::pow(std::fabs(c.z.re), p)) +
         8.0 * eps * std::fabs(std::log(c.scales[k]));
}

// The entry on the real axis with a zero imaginary part of either sign; every member's imaginary
// part must be exactly +0.0 (the error measure sees only its size).
template <bool negative_zero>
outcome evaluate_on_axis(const reference_case& c, const complex_sequence& out) {
  reference_case on_axis = c;
  on_axis.z.im = negative_zero ? -0.0 : 0.0;
  const outcome r = evaluate(on_axis, out);
  if (!accuracy::computed(r.status)) return r;
  for (int k = 0; k < c.count; ++k) {
    const complex_pair v = out.get(k);
    EXPECT_EQ(v.im, 0.0) << "line " << c.line << " member " << k << " Im z " << on_axis.z.im;
    EXPECT_FALSE(std::signbit(v.im))
        << "line " << c.line << " member " << k << " Im z " << on_axis.z.im << ": Im is -0.0";
  }
  return r;
}

// Status 3 (reduced precision) for the Airy functions above |x| = 1024 (about the square root
// of their size limit 2^20) and for the Bessel functions above 32768; none underflows.
outcome real_axis_outcome(const reference_case& c) {
  const double x = std::fabs(c.z.re);
  const double top = c.order + (c.count - 1);
  const bool reduced = airy_function(c.function) ? x > 1024.0 : (x > 32768.0 || top > 32768.0);
  return {reduced ? 3 : 0, 0};
}

TEST(ExactValues, RealFunctionsOnTheRealAxisAreReal) {
  for (const auto call : {evaluate_on_axis<false>, evaluate_on_axis<true>}) {
    const int cases = accuracy::check_routine(
        {call == evaluate_on_axis<false> ? "real axis, Im z = +0.0" : "real axis, Im z = -0.0",
         "real_axis_reference.txt", call, real_axis_outcome, real_axis_tolerance,
         accuracy::stored_scale, accuracy::regions_of(function_regions)});
    EXPECT_GT(cases, 1000);
  }
}

// Normwise (|computed - exact| / |exact|): 1e-13 for the power series cases; 1e-12 for the scaled
// Y of order 700..1000, which comes from K of the Debye expansion (K(1000, 400) alone is off by
// 1.7e-13) and an exponential of size up to 800 applied in steps (measured up to 3e-13); for the
// Airy functions 64 eps (1 + |z|^1.5), as on the real axis (Ai'(-7.5) is off by 1.2e-13 there).
double case_tolerance(const reference_case& c, int) {
  if (c.function == "Y") return 1e-12;
  if (airy_function(c.function)) return 64.0 * eps * (1.0 + std::pow(accuracy::modulus(c.z), 1.5));
  return 1e-13;
}
TEST(ExactValues, FormerFaultCases) {
  const int cases = accuracy::check_routine(
      {"former fault cases", "value_cases_reference.txt", evaluate, accuracy::stored_outcome,
       case_tolerance, accuracy::relative_scale, accuracy::regions_of(function_regions)});
  EXPECT_GT(cases, 40);
}

}  // namespace
}  // namespace bessel
