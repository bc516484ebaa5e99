// Accuracy harness shared by the table-driven tests against the committed reference data in
// tests/data (tools/generate_k_reference.py). One loop drives every routine: read the cases, call,
// check the status, measure the error of each member, report per-region maxima (per half plane)
// and the worst case, and hold the routine's tolerance.
//
// The error of a member is normwise: |computed - exact| / max(|exact|, s), with |.| the complex
// modulus and s the member's scale from a normwise data file (0 otherwise, giving the relative
// error). s is the size of the absolute error a method leaves where the value itself can be far
// smaller, near zeros (see the data files and the tests using them); away from zeros s is below or
// about |exact| and the error is the relative one.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "tests/support/reference_data.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace bessel::accuracy {

using reference::reference_case;

// What a routine returned besides the values: a status comparable with the expected one and the
// number of members it set to zero as underflowed.
struct outcome {
  int status;
  int underflow_count;
};

// A known defect of the library: the cases it applies to are reported apart and do not fail the
// test, but the test fails once none of them is out of bounds any more (the exemption has to go
// with the defect).
struct known_defect {
  const char* name;
  bool (*applies)(const reference_case& c);
};

struct routine {
  const char* name;
  const char* file;
  reference::layout columns;
  outcome (*call)(const reference_case& c, const complex_sequence& out);
  outcome (*expected)(const reference_case& c);
  // Largest accepted error of member k; the reasons are stated where each test defines it.
  double (*tolerance)(const reference_case& c, int k);
  // Known defects (described where the test defines them): an array of defect_count entries.
  const known_defect* defects = nullptr;
  int defect_count = 0;
};

inline void PrintTo(const routine& r, std::ostream* os) { *os << r.name; }

// Expected outcome of a status data file: as stored.
inline outcome stored_outcome(const reference_case& c) { return {c.status, c.underflow_count}; }
// Every member computed, nothing underflowed.
inline outcome normal_outcome(const reference_case&) { return {0, 0}; }

// Statuses under which values are written.
inline bool computed(int status) { return status == 0 || status == 3; }

// Report regions; a member counts in every region that contains it, separately for each half
// plane (Re z < 0 left; Re z = -0.0 is the right half plane, as in the library).
constexpr double large_z_radius = 21.784271729432426;  // the large-argument I expansion from here
constexpr const char* region_names[] = {"|z| <= 2",   "2 < |z| <= 21.78", "21.78 < |z| <= 1000",
                                        "|z| > 1000", "imaginary axis",   "negative real axis"};
constexpr int region_count = sizeof(region_names) / sizeof(region_names[0]);

inline bool in_region(int g, const complex_pair& z, double az) {
  switch (g) {
    case 0: return az <= 2.0;
    case 1: return az > 2.0 && az <= large_z_radius;
    case 2: return az > large_z_radius && az <= 1000.0;
    case 3: return az > 1000.0;
    case 4: return z.re == 0.0;
    default: return z.re < 0.0 && z.im == 0.0;
  }
}

struct member_result {
  double error = -1.0;     // the held measure: |computed - exact| / max(|exact|, s)
  double relative = -1.0;  // |computed - exact| / |exact|, for the report
  const reference_case* c = nullptr;
  int k = 0;
  complex_pair computed{0.0, 0.0};
};

constexpr double eps = 2.220446049250313e-16;

// eps |ln x|: the relative error of a value x formed as exp(l) from a logarithm l ~ ln x that is
// itself rounded (l carries an absolute error of about eps |l|).
inline double exponent_allowance(double x) { return eps * std::fabs(std::log(x)); }

inline double not_nan(double e) {
  return std::isnan(e) ? std::numeric_limits<double>::infinity() : e;
}

inline member_result measure(const reference_case& c, int k, const complex_pair& got) {
  const complex_pair& e = c.values[k];
  const double difference = std::hypot(got.re - e.re, got.im - e.im);
  const double size = std::hypot(e.re, e.im);
  const double scale = c.scales.empty() ? 0.0 : c.scales[k];
  return {not_nan(difference / std::fmax(size, scale)), not_nan(difference / size), &c, k, got};
}

inline std::string describe(const member_result& w) {
  const reference_case& c = *w.c;
  const complex_pair& e = c.values[w.k];
  char text[480];
  std::snprintf(text, sizeof text,
                "line %d: order %.17g count %d scaling %d z = %.17g%+.17gi member %d: computed "
                "%.17g%+.17gi exact %.17g%+.17gi error %.3g (rel. error %.3g, scale %.3g)",
                c.line, c.order, c.count, c.scaling, c.z.re, c.z.im, w.k, w.computed.re,
                w.computed.im, e.re, e.im, w.error, w.relative,
                c.scales.empty() ? 0.0 : c.scales[w.k]);
  return text;
}

// Runs routine r over its data file and reports; fails the current test on a missing or empty
// file, on an unexpected status or underflow count, or on a member above its tolerance.
inline void check_routine(const routine& r) {
  std::string error;
  const std::vector<reference_case> cases = reference::read_reference_cases(
      std::string(REFERENCE_DATA_DIR) + "/" + r.file, error, r.columns);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_FALSE(cases.empty()) << "no cases in " << r.file;

  const char* half_name[2] = {"right half plane", "left half plane"};
  member_result worst[2][region_count];
  int members_in[2][region_count] = {};
  int members[2] = {0, 0};
  int cancelling = 0;  // members whose scale exceeds 10 |exact|
  int failures = 0;
  std::vector<int> defect_cases(r.defect_count), defect_misses(r.defect_count);
  std::vector<member_result> worst_defect(r.defect_count);
  member_result worst_overall;
  for (const reference_case& c : cases) {
    const double az = std::hypot(c.z.re, c.z.im);
    std::vector<double> re(c.count, std::nan("")), im(c.count, std::nan(""));
    const outcome got = r.call(c, complex_sequence{re.data(), im.data()});
    const outcome want = r.expected(c);
    int d = 0;
    while (d < r.defect_count && !r.defects[d].applies(c)) ++d;
    if (d < r.defect_count) {
      ++defect_cases[d];
      bool miss = got.status != want.status || got.underflow_count != want.underflow_count;
      for (int k = 0; !miss && computed(got.status) && k < c.count; ++k) {
        if (c.values[k].re == 0.0 && c.values[k].im == 0.0) continue;
        const member_result m = measure(c, k, {re[k], im[k]});
        if (m.error > worst_defect[d].error) worst_defect[d] = m;
        if (!(m.error <= r.tolerance(c, k))) miss = true;
      }
      if (miss) ++defect_misses[d];
      continue;
    }
    if (got.status != want.status || got.underflow_count != want.underflow_count) {
      if (++failures <= 20)
        ADD_FAILURE() << r.name << " line " << c.line << ": status " << got.status
                      << " underflow count " << got.underflow_count << ", expected status "
                      << want.status << " and " << want.underflow_count;
      continue;
    }
    if (!computed(got.status)) continue;
    const int half = c.z.re < 0.0 ? 1 : 0;
    for (int k = 0; k < c.count; ++k) {
      const complex_pair& e = c.values[k];
      if (e.re == 0.0 && e.im == 0.0) {
        // A member expected to underflow: zero exactly (status data only).
        if ((re[k] != 0.0 || im[k] != 0.0) && ++failures <= 20)
          ADD_FAILURE() << r.name << " line " << c.line << " member " << k
                        << ": expected zero (underflow), computed " << re[k] << " " << im[k];
        continue;
      }
      ++members[half];
      const member_result m = measure(c, k, {re[k], im[k]});
      if (!c.scales.empty() && c.scales[k] > 10.0 * std::hypot(e.re, e.im)) ++cancelling;
      for (int g = 0; g < region_count; ++g) {
        if (!in_region(g, c.z, az)) continue;
        ++members_in[half][g];
        if (m.error > worst[half][g].error) worst[half][g] = m;
      }
      if (m.error > worst_overall.error) worst_overall = m;
      // The bound of this member, stated with its reasons in the test defining r.tolerance.
      const double tolerance = r.tolerance(c, k);
      if (!(m.error <= tolerance) && ++failures <= 20)
        ADD_FAILURE() << r.name << " above tolerance " << tolerance << ": " << describe(m);
    }
  }

  std::printf("%s: %zu cases, %d members", r.name, cases.size(), members[0] + members[1]);
  if (!cases.front().scales.empty())
    std::printf(" (%d measured against a scale above 10 |exact|)", cancelling);
  std::printf("\n");
  for (int half = 0; half < 2; ++half) {
    if (members[half] == 0) continue;
    std::printf("  %s: %d members\n", half_name[half], members[half]);
    for (int g = 0; g < region_count; ++g) {
      if (members_in[half][g] == 0) continue;
      std::printf("    %-20s %5d members  max error %-9.3g (line %d)\n", region_names[g],
                  members_in[half][g], worst[half][g].error, worst[half][g].c->line);
    }
  }
  if (worst_overall.c != nullptr) std::printf("  worst %s\n", describe(worst_overall).c_str());
  for (int d = 0; d < r.defect_count; ++d) {
    if (defect_cases[d] == 0) continue;
    std::printf("  known defect (%s): %d cases set apart, %d of them out of bounds\n",
                r.defects[d].name, defect_cases[d], defect_misses[d]);
    if (worst_defect[d].c != nullptr)
      std::printf("    largest error %s\n", describe(worst_defect[d]).c_str());
    EXPECT_GT(defect_misses[d], 0) << r.name << ": the known defect (" << r.defects[d].name
                                   << ") no longer shows in the data; remove its exemption";
  }
  EXPECT_EQ(failures, 0) << "members or statuses out of bounds (first 20 listed above)";
}

}  // namespace bessel::accuracy
