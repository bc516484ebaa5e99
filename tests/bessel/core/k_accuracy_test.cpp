// Accuracy of K(order + k, z), Re z >= 0, against the committed mpmath reference data in
// tests/data (tools/generate_k_reference.py). One harness drives every routine through the same
// loop: read the cases, call, check the status, measure the normwise relative error
// |computed - exact| / |exact| (complex modulus) of each member, report per-region maxima and the
// worst case, and hold the bound of the |z| range.
#include "bessel/core/bessel_k.hpp"
#include "bessel/core/k_right_half_plane.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "tests/support/reference_data.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace bessel {
namespace {

using reference::reference_case;

// Largest accepted normwise relative error of one member, over the whole data range |z| <= 3e4:
// 1e-13, about 450 eps, for sequences whose top order is at most 50; 2e-13 above.
//   |z| <= 1000: the start pair (Temme's series, or Miller's recurrence and its normalisation)
//     loses a few eps and the forward recurrence up to the top order about 1 to 2 eps per step;
//     near the imaginary axis with |z| below the order neither K nor I dominates the recurrence,
//     so those errors are not damped: measured at most 6e-14 for orders <= 64 and 1.1e-13 for
//     order 85 at |z| ~ 30, hence the looser bound for high orders.
//   1000 < |z| <= 3e4: errors proportional to |z| eps would come from rounding a quantity derived
//     from z before exp(-z) and the phase of the normalisation are formed (K's condition number in
//     z is about |z|). The data's arguments are exact doubles and the oracle was evaluated at
//     exactly those doubles, so only the library's own roundings count; they show no such growth:
//     measured at most 4e-15. The bound keeps a factor of 25 over that and would still catch a
//     loss in the reduced argument (|z| eps is 7e-12 at 3e4).
double tolerance_for(double top_order) { return top_order <= 50.0 ? 1e-13 : 2e-13; }

// What a routine returned besides the values: a status comparable with expected_status and the
// number of members it set to zero as underflowed.
struct outcome {
  int status;
  int underflow_count;
};

outcome call_bessel_k(const reference_case& c, const complex_sequence& out) {
  outcome r{-1, -1};
  bessel_k(c.z, c.order, c.scaling, c.count, out, r.underflow_count, r.status);
  return r;
}

// k_right_half_plane's flag: 0 computed, m > 0 m members underflowed, -2 no convergence.
outcome call_k_right_half_plane(const reference_case& c, const complex_sequence& out) {
  const precision_parameters p = compute_precision_parameters();
  int flag = -99;
  k_right_half_plane(c.z, c.order, c.scaling, c.count, out, flag, p.tolerance, p.exp_limit,
                     p.scale_limit);
  return {flag > 0 ? 0 : flag, flag > 0 ? flag : 0};
}

// bessel_k: status 3 (computed with reduced precision) above |z| = sqrt(2^30) = 32768.
int bessel_k_status(double az) { return az > 32768.0 ? 3 : 0; }
int flag_zero(double) { return 0; }

struct routine {
  const char* name;
  const char* file;
  outcome (*call)(const reference_case&, const complex_sequence&);
  int (*expected_status)(double az);
};

void PrintTo(const routine& r, std::ostream* os) { *os << r.name; }

const routine routines[] = {
    {"bessel_k", "k_bessel_k_reference.txt", call_bessel_k, bessel_k_status},
    {"k_right_half_plane", "k_right_half_plane_reference.txt", call_k_right_half_plane,
     flag_zero},
};

// Regions for the report; a case counts in every region whose predicate holds.
struct region {
  const char* name;
  bool (*contains)(const reference_case& c, double az);
};

const region regions[] = {
    {"|z| <= 2", [](const reference_case&, double az) { return az <= 2.0; }},
    {"2 < |z| <= 28.7", [](const reference_case&, double az) { return az > 2.0 && az <= 28.7; }},
    {"28.7 < |z| <= 1000",
     [](const reference_case&, double az) { return az > 28.7 && az <= 1000.0; }},
    {"|z| > 1000", [](const reference_case&, double az) { return az > 1000.0; }},
    {"imaginary axis", [](const reference_case& c, double) { return c.z.re == 0.0; }},
};
constexpr int region_count = sizeof(regions) / sizeof(regions[0]);

struct worst_member {
  double error = -1.0;
  const reference_case* c = nullptr;
  int k = 0;
  complex_pair computed{0.0, 0.0};
};

double relative_error(const complex_pair& computed, const complex_pair& exact) {
  const double e = std::hypot(computed.re - exact.re, computed.im - exact.im) /
                   std::hypot(exact.re, exact.im);
  return std::isnan(e) ? std::numeric_limits<double>::infinity() : e;
}

std::string describe(const worst_member& w) {
  const reference_case& c = *w.c;
  const complex_pair& e = c.values[w.k];
  char text[400];
  std::snprintf(text, sizeof text,
                "line %d: order %.17g count %d scaling %d z = %.17g%+.17gi member %d: computed "
                "%.17g%+.17gi exact %.17g%+.17gi rel. error %.3g",
                c.line, c.order, c.count, c.scaling, c.z.re, c.z.im, w.k, w.computed.re,
                w.computed.im, e.re, e.im, w.error);
  return text;
}

class KAccuracy : public ::testing::TestWithParam<routine> {};

TEST_P(KAccuracy, MembersWithinTolerance) {
  const routine& r = GetParam();
  std::string error;
  const std::vector<reference_case> cases =
      reference::read_reference_cases(std::string(REFERENCE_DATA_DIR) + "/" + r.file, error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_FALSE(cases.empty()) << "no cases in " << r.file;

  worst_member worst[region_count];
  int members_in[region_count] = {};
  int failures = 0;
  int members = 0;
  for (const reference_case& c : cases) {
    const double az = std::hypot(c.z.re, c.z.im);
    std::vector<double> re(c.count, std::nan("")), im(c.count, std::nan(""));
    const outcome got = r.call(c, complex_sequence{re.data(), im.data()});
    // Every case of the data is representable and above the underflow limit: status normal (3
    // above |z| = 32768) and nothing set to zero.
    if (got.status != r.expected_status(az) || got.underflow_count != 0) {
      if (++failures <= 20)
        ADD_FAILURE() << r.name << " line " << c.line << ": status " << got.status
                      << " underflow count " << got.underflow_count << ", expected status "
                      << r.expected_status(az) << " and 0";
      continue;
    }
    for (int k = 0; k < c.count; ++k) {
      ++members;
      worst_member m{relative_error({re[k], im[k]}, c.values[k]), &c, k, {re[k], im[k]}};
      for (int g = 0; g < region_count; ++g) {
        if (!regions[g].contains(c, az)) continue;
        ++members_in[g];
        if (m.error > worst[g].error) worst[g] = m;
      }
      const double tolerance = tolerance_for(c.order + (c.count - 1));
      if (!(m.error <= tolerance) && ++failures <= 20)
        ADD_FAILURE() << r.name << " above tolerance " << tolerance << ": "
                      << describe(m);
    }
  }

  std::printf("%s: %zu cases, %d members\n", r.name, cases.size(), members);
  int overall = -1;
  for (int g = 0; g < region_count; ++g) {
    std::printf("  %-20s %5d members  max rel. error %-9.3g (line %d)\n", regions[g].name,
                members_in[g], worst[g].error, worst[g].c != nullptr ? worst[g].c->line : 0);
    if (worst[g].c != nullptr && (overall < 0 || worst[g].error > worst[overall].error))
      overall = g;
  }
  if (overall >= 0) std::printf("  worst %s\n", describe(worst[overall]).c_str());
  EXPECT_EQ(failures, 0) << "members or statuses out of bounds (first 20 listed above)";
}

INSTANTIATE_TEST_SUITE_P(Routines, KAccuracy, ::testing::ValuesIn(routines),
                         [](const ::testing::TestParamInfo<routine>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace bessel
