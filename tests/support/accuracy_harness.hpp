// Accuracy harness of the tests against the committed reference data in tests/data (read by
// tests/support/reference_data.hpp). Two layers:
//   error_report: holds measured errors to their bounds, keeps the largest error and the largest
//     error / bound of each report group, and prints them with the worst cases it saw;
//   check_routine: one loop for a routine and its data file: read the cases, call, compare
//     status and underflow count, measure each member's normwise error, report per region.
//
// The error of a member is normwise (tests/support/normwise_error.hpp): |computed - exact| / s,
// |.| the complex modulus, with the scale s chosen by the test (routine::scale): |exact| (the
// relative error), a scale stored in the data (an envelope or the size of the terms that cancel
// near a zero of the function, where the relative error is unbounded), or the larger of the two.
// A NaN error counts as infinite.
#pragma once

#include "bessel/core/complex_pair.hpp"
#include "tests/support/normwise_error.hpp"
#include "tests/support/outcome.hpp"
#include "tests/support/reference_data.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace bessel::accuracy {

using reference::reference_case;

constexpr double eps = 2.220446049250313e-16;

// eps |ln x|: the relative error of a value x formed as exp(l) from a logarithm l ~ ln x that is
// itself rounded (l carries an absolute error of about eps |l|).
inline double exponent_allowance(double x) { return eps * std::fabs(std::log(x)); }

inline double modulus(const complex_pair& z) { return std::hypot(z.re, z.im); }

// Errors held to their bounds, with the maxima of each group (a measurement counts in every
// group of its mask) and the two worst cases: the largest error and the closest to its bound.
class error_report {
 public:
  explicit error_report(std::string title) : title_(std::move(title)) {}

  // Adds a report group; its index is the bit of the mask passed to check (at most 64 groups).
  int add_group(std::string name) {
    EXPECT_LT(groups_.size(), 64u) << title_ << ": too many report groups for the mask";
    groups_.push_back({std::move(name)});
    return static_cast<int>(groups_.size()) - 1;
  }

  // Holds error <= tolerance (the test states the tolerance and its reason where it calls this).
  // describe() names the case for messages; it is called only for the cases reported.
  template <class Describe>
  void check(double error, double tolerance, unsigned long long mask, int line,
             const Describe& describe) {
    ++measured_;
    const double ratio = error / tolerance;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      if (!(mask >> g & 1u)) continue;
      group& r = groups_[g];
      ++r.members;
      if (r.line == 0 || error > r.error) r.error = error, r.line = line;
      if (r.ratio_line == 0 || ratio > r.ratio) r.ratio = ratio, r.ratio_line = line;
    }
    if (largest_.empty() || error > largest_error_) largest_error_ = error, largest_ = describe();
    if (closest_.empty() || ratio > closest_ratio_) closest_ratio_ = ratio, closest_ = describe();
    if (!(error <= tolerance)) fail("error " + format(error) + " above its tolerance " +
                                    format(tolerance) + ": " + describe());
  }

  // A failure that is not an error measure (a status, a member that should be zero); the first
  // 20 are listed.
  void fail(const std::string& message) {
    if (++failures_ <= 20) ADD_FAILURE() << title_ << ": " << message;
  }

  void count_unmeasured() { ++unmeasured_; }
  void set_note(std::string note) { note_ = std::move(note); }

  // Prints the report and fails the test if anything was out of bounds.
  void finish() const {
    std::printf("%s: %d members measured", title_.c_str(), measured_);
    if (unmeasured_ > 0) std::printf(", %d checked without a measure", unmeasured_);
    if (!note_.empty()) std::printf(" (%s)", note_.c_str());
    std::printf("\n");
    for (const group& r : groups_) {
      if (r.members == 0) continue;
      std::printf("  %-34s %6d  max error %-9.3g (line %5d)  max error/bound %.3g (line %d)\n",
                  r.name.c_str(), r.members, r.error, r.line, r.ratio, r.ratio_line);
      ::testing::Test::RecordProperty(title_ + ", " + r.name, format(r.error));
    }
    if (!largest_.empty()) std::printf("  largest error: %s\n", largest_.c_str());
    if (!closest_.empty())
      std::printf("  closest to its bound (%.3g of it): %s\n", closest_ratio_, closest_.c_str());
    EXPECT_EQ(failures_, 0) << title_ << ": out of bounds (the first 20 are listed above)";
  }

 private:
  struct group {
    std::string name;
    int members = 0;
    double error = 0.0;
    int line = 0;
    double ratio = 0.0;
    int ratio_line = 0;
  };
  static std::string format(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", x);
    return text;
  }
  std::string title_;
  std::string note_;
  std::vector<group> groups_;
  int measured_ = 0;
  int unmeasured_ = 0;
  int failures_ = 0;
  double largest_error_ = 0.0;
  double closest_ratio_ = 0.0;
  std::string largest_;
  std::string closest_;
};

// A report region of check_routine; a member counts in every region that contains it.
struct region {
  const char* name;
  bool (*contains)(const reference_case& c, int k);
};

struct region_list {
  const region* regions;
  int count;
};
template <int n>
constexpr region_list regions_of(const region (&regions)[n]) {
  return {regions, n};
}

// Regions by |z| (the bounds of the K and I methods: the series, Miller's recurrence, the
// large-|z| expansion from 21.78) and the axes, for each half plane (Re z < 0 left; Re z = -0.0
// is the right half plane, as in the library).
constexpr double large_z_radius = 21.784271729432426;
inline bool on_left(const reference_case& c) { return c.z.re < 0.0; }
inline bool modulus_in(const reference_case& c, double above, double up_to) {
  const double r = modulus(c.z);
  return r > above && r <= up_to;
}
constexpr double infinity = std::numeric_limits<double>::infinity();
inline const region half_plane_regions[] = {
    {"right, |z| <= 2",
     [](const reference_case& c, int) { return !on_left(c) && modulus_in(c, -1.0, 2.0); }},
    {"right, 2 < |z| <= 21.78",
     [](const reference_case& c, int) {
       return !on_left(c) && modulus_in(c, 2.0, large_z_radius);
     }},
    {"right, 21.78 < |z| <= 1000",
     [](const reference_case& c, int) {
       return !on_left(c) && modulus_in(c, large_z_radius, 1000.0);
     }},
    {"right, |z| > 1000",
     [](const reference_case& c, int) { return !on_left(c) && modulus_in(c, 1000.0, infinity); }},
    {"imaginary axis", [](const reference_case& c, int) { return c.z.re == 0.0; }},
    {"left, |z| <= 2",
     [](const reference_case& c, int) { return on_left(c) && modulus_in(c, -1.0, 2.0); }},
    {"left, 2 < |z| <= 21.78",
     [](const reference_case& c, int) {
       return on_left(c) && modulus_in(c, 2.0, large_z_radius);
     }},
    {"left, 21.78 < |z| <= 1000",
     [](const reference_case& c, int) {
       return on_left(c) && modulus_in(c, large_z_radius, 1000.0);
     }},
    {"left, |z| > 1000",
     [](const reference_case& c, int) { return on_left(c) && modulus_in(c, 1000.0, infinity); }},
    {"negative real axis",
     [](const reference_case& c, int) { return on_left(c) && c.z.im == 0.0; }},
};

// Error scales (routine::scale) of member k.
// |exact|: the relative error.
inline double relative_scale(const reference_case& c, int k) { return modulus(c.values[k]); }
// The stored scale s_k (an envelope, or the size of cancelling terms, always >= about |exact|).
inline double stored_scale(const reference_case& c, int k) { return c.scales[k]; }
// max(|exact|, s_k) with s_k stored (0 where the relative error is meant), |exact| without one.
inline double larger_scale(const reference_case& c, int k) {
  return c.scales.empty() ? modulus(c.values[k]) : std::fmax(modulus(c.values[k]), c.scales[k]);
}

// Expected outcomes (routine::expected): as stored in a status file, or every member computed.
inline outcome stored_outcome(const reference_case& c) { return {c.status, c.underflow_count}; }
inline outcome normal_outcome(const reference_case&) { return {0, 0}; }

// Statuses under which values are written.
inline bool computed(int status) { return status == 0 || status == 3; }

struct routine {
  const char* name;
  const char* file;
  outcome (*call)(const reference_case& c, const complex_sequence& out);
  outcome (*expected)(const reference_case& c);
  // Largest accepted error of member k; the reasons are stated where each test defines it.
  double (*tolerance)(const reference_case& c, int k);
  double (*scale)(const reference_case& c, int k);
  region_list regions;
};

inline void PrintTo(const routine& r, std::ostream* os) { *os << r.name; }

// The test names of a suite parameterised by routines: the routines' names.
inline std::string routine_name(const ::testing::TestParamInfo<routine>& param_info) {
  return param_info.param.name;
}

inline std::string describe_case(const reference_case& c) {
  char text[256];
  std::snprintf(text, sizeof text,
                "line %d: %s%sorder %.17g count %d scaling %d%s z = %.17g%+.17gi", c.line,
                c.function.c_str(), c.function.empty() ? "" : " ", c.order, c.count, c.scaling, c.derivative ? " derivative" : "", c.z.re, c.z.im);
  return text;
}

inline std::string describe_member(const reference_case& c, int k, const complex_pair& got,
                                   double scale) {
  const complex_pair& e = c.values[k];
  char text[256];
  std::snprintf(text, sizeof text,
                " member %d: computed %.17g%+.17gi exact %.17g%+.17gi scale %.4g (relative "
                "error %.3g)",
                k, got.re, got.im, e.re, e.im, scale, relative_error(got, e));
  return describe_case(c) + text;
}

inline std::vector<reference_case> load_cases(const char* file) {
  std::string error;
  std::vector<reference_case> cases =
      reference::read_reference_cases(std::string(REFERENCE_DATA_DIR) + "/" + file, error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_FALSE(cases.empty()) << "no cases in " << file;
  return cases;
}

// Runs routine r over its data file and reports; fails the current test on a missing, malformed
// or empty file, on an unexpected status or underflow count, on a member expected to underflow
// that is not exactly zero, or on a member above its tolerance. Returns the number of cases.
inline int check_routine(const routine& r) {
  const std::vector<reference_case> cases = load_cases(r.file);
  error_report report(std::string(r.name) + " (" + r.file + ")");
  for (int g = 0; g < r.regions.count; ++g) report.add_group(r.regions.regions[g].name);
  int cancelling = 0;  // members measured against a scale above 10 |exact|
  for (const reference_case& c : cases) {
    std::vector<double> re(c.count, std::nan("")), im(c.count, std::nan(""));
    const outcome got = r.call(c, complex_sequence{re.data(), im.data()});
    const outcome want = r.expected(c);
    if (got.status != want.status || got.underflow_count != want.underflow_count) {
      report.fail(describe_case(c) + ": status " + std::to_string(got.status) +
                  " underflow count " + std::to_string(got.underflow_count) +
                  ", expected status " + std::to_string(want.status) + " and " +
                  std::to_string(want.underflow_count));
      continue;
    }
    if (!computed(got.status)) continue;
    if (static_cast<int>(c.values.size()) != c.count) {
      report.fail(describe_case(c) + ": no values in the data for a computed status");
      continue;
    }
    for (int k = 0; k < c.count; ++k) {
      const complex_pair& e = c.values[k];
      const complex_pair computed{re[k], im[k]};
      if (e.re == 0.0 && e.im == 0.0) {
        // A member expected to underflow: zero exactly.
        report.count_unmeasured();
        if (computed.re != 0.0 || computed.im != 0.0)
          report.fail(describe_case(c) + " member " + std::to_string(k) +
                      ": expected zero (underflow), computed " + std::to_string(computed.re) +
                      " " + std::to_string(computed.im));
        continue;
      }
      unsigned long long mask = 0;
      for (int g = 0; g < r.regions.count; ++g)
        if (r.regions.regions[g].contains(c, k)) mask |= 1ull << g;
      const double scale = r.scale(c, k);
      if (scale > 10.0 * modulus(e)) ++cancelling;
      // The bound of this member, stated with its reasons in the test defining r.tolerance.
      report.check(normwise_error(computed, e, scale), r.tolerance(c, k), mask, c.line,
                   [&] { return describe_member(c, k, computed, scale); });
    }
  }
  report.set_note(std::to_string(cases.size()) + " cases" +
                  (cancelling > 0 ? ", " + std::to_string(cancelling) +
                                        " measured against a scale above 10 |exact|"
                                  : ""));
  report.finish();
  return static_cast<int>(cases.size());
}

}  // namespace bessel::accuracy
