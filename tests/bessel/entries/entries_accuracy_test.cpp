// Accuracy of the entries I, J, Y, H(1), H(2) (sequences of count members) and Airy Bi, Bi'
// against the committed mpmath reference data in tests/data (tools/generate_entries_reference.py).
// One harness drives every function of a family through the same loop: read the cases, call,
// check status and underflow count, measure the normwise error of each member, report per-region
// maxima and the worst case, and hold the bound. A third test checks the status file (overflow,
// underflow counts, reduced precision, too large).
//
// Normwise error: |computed - exact| / a, with a the envelope stored in the data: the local
// amplitude sqrt(|C|^2 + |C'|^2 / q) of the solution of the member's differential equation (see
// the generator). Where one exponential dominates, a is within a factor of about 2 of |C| and the
// measure is the relative error; on and near the real axis for J, Y and H (the imaginary axis for
// I, the anti-Stokes lines for Bi) C combines two terms of equal size and has zeros, where |C|
// falls far below the size a of those terms, with which the library's rounding errors scale
// (for real x beyond the turning point a is the modulus sqrt(J^2 + Y^2) up to a factor in
// [1/sqrt 2, 1]).
//
// Branch convention on the cut (z on the negative real axis): the library gives the value from
// above, arg z = pi, for both signs of the zero imaginary part: its side tests are "Im z < 0",
// false for -0.0 (checked: for I, J, Y, H1 and H2 at z = -x + 0.0i and -x - 0.0i it returns the
// same values, those of mpmath at -x + i 1e-50 x). The data hold that value for both zero signs, so
// a change of convention fails the negative-real-axis members of order other than an integer (I,
// J) and of every order (Y, H).
#include "bessel/entries/airy_bi.hpp"
#include "bessel/entries/bessel_h.hpp"
#include "bessel/entries/bessel_i_j.hpp"
#include "bessel/entries/bessel_y.hpp"
#include "support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace bessel {
namespace {

constexpr double eps = 2.220446049250313e-16;

// Largest accepted normwise error of a member of order mu at |z| = az.
//
// Bessel functions: 1e-13 + 12 eps (|z| + mu), i.e. about 1e-13 (at most 1.5e-13) for |z| <= 85.92
// and orders <= 85, growing to 3e-12 at |z| = 1000 and to 3e-11 at |z| = 1e4, order 1000.
//   The constant part covers the series, Miller's and Wronskian normalisations and the order
//   recurrences (about eps per step; measured at most 9.4e-14, for H of order 85 at |z| ~ 0.02).
//   The part growing with |z| + mu is the exponent: the uniform expansions (used from order 85.92,
//   and for smaller orders once |z| > 85.92 and 2|z| < top order^2, by raising the order) and the
//   continuation's I evaluate exp(+-zeta) with |zeta| up to about |z| + mu, whose rounding costs
//   about |zeta| eps; the arguments are exact doubles, so that is the library's own loss. Measured:
//   at most 6.0 eps (|z| + mu) (I and J at order 90, |z| = 3162; J at x = 990, order 44.5: 5.3e-13),
//   hence the factor 12. H1 and H2 from K on the right half plane (orders <= 85, no
//   continuation) show no such growth: at most 1.0e-13 up to |z| = 1e4.
// Bi, Bi': 1e-13 + 2 eps |zeta|, zeta = (2/3) z^(3/2): the I functions of order +-1/3, +-2/3 at
// zeta carry exp(+-zeta). Measured at most 1.25e-13 at |z| = 100 (|zeta| = 667, bound 4e-13).
double bessel_tolerance(double mu, double az) { return 1e-13 + 12.0 * eps * (az + mu); }
double airy_tolerance(double, double az) { return 1e-13 + 2.0 * eps * (2.0 / 3.0) * az * std::sqrt(az); }

// One case of the data.
struct entry_case {
  int line;
  std::string name;  // status file: the routine
  double order;
  int count;
  int scaling;
  complex_pair z;
  int status;  // expected status and underflow count (status file; 0 0 for the accuracy files)
  int underflow_count;
  std::vector<complex_pair> values;
  std::vector<double> envelopes;  // 0 for members expected to be zero or not computed
};

// Layouts (see the generator): "order count scaling re(z) im(z)" or, for the status file,
// "name order count scaling re(z) im(z) status underflow_count", then re, im, envelope per member.
std::vector<entry_case> read_cases(const std::string& path, bool status_layout,
                                   std::string& error) {
  std::vector<entry_case> cases;
  error.clear();
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return cases;
  }
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (text.empty() || text[0] == '#') continue;
    const char* p = text.c_str();
    bool ok = true;
    auto number = [&]() {
      char* end = nullptr;
      errno = 0;
      const double v = std::strtod(p, &end);
      if (end == p || errno == ERANGE) ok = false;
      p = end;
      return v;
    };
    entry_case c{line, "", 0.0, 0, 0, {0.0, 0.0}, 0, 0, {}, {}};
    if (status_layout) {
      while (*p == ' ') ++p;
      while (*p != ' ' && *p != '\0') c.name += *p++;
    }
    c.order = number();
    const double count = number();
    const double scaling = number();
    c.z.re = number();
    c.z.im = number();
    c.count = static_cast<int>(count);
    c.scaling = static_cast<int>(scaling);
    if (status_layout) {
      c.status = static_cast<int>(number());
      c.underflow_count = static_cast<int>(number());
    }
    if (ok && (c.count < 1 || c.count != count || c.scaling != scaling)) ok = false;
    for (int k = 0; ok && k < c.count; ++k) {
      complex_pair v;
      v.re = number();
      v.im = number();
      c.values.push_back(v);
      c.envelopes.push_back(number());
    }
    while (ok && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
    if (!ok || *p != '\0') {
      error = path + ":" + std::to_string(line) + ": malformed case";
      return cases;
    }
    cases.push_back(c);
  }
  return cases;
}

struct outcome {
  int status;
  int underflow_count;
};

outcome call_i(const entry_case& c, const complex_sequence& out) {
  outcome r{-1, -1};
  bessel_i(c.z, c.order, c.scaling, c.count, out, r.underflow_count, r.status);
  return r;
}

outcome call_j(const entry_case& c, const complex_sequence& out) {
  outcome r{-1, -1};
  bessel_j(c.z, c.order, c.scaling, c.count, out, r.underflow_count, r.status);
  return r;
}

outcome call_y(const entry_case& c, const complex_sequence& out) {
  outcome r{-1, -1};
  sequence_storage work(c.count);
  bessel_y(c.z, c.order, c.scaling, c.count, out, r.underflow_count, work.view(), r.status);
  return r;
}

outcome call_h1(const entry_case& c, const complex_sequence& out) {
  outcome r{-1, -1};
  bessel_h(c.z, c.order, c.scaling, 1, c.count, out, r.underflow_count, r.status);
  return r;
}

outcome call_h2(const entry_case& c, const complex_sequence& out) {
  outcome r{-1, -1};
  bessel_h(c.z, c.order, c.scaling, 2, c.count, out, r.underflow_count, r.status);
  return r;
}

// Bi and Bi' have no underflow count (0) and one member.
outcome call_airy(const entry_case& c, const complex_sequence& out, int derivative) {
  outcome r{-1, 0};
  complex_pair v{std::nan(""), std::nan("")};
  airy_bi(c.z, derivative, c.scaling, v, r.status);
  out.set(0, v);
  return r;
}
outcome call_bi(const entry_case& c, const complex_sequence& out) { return call_airy(c, out, 0); }
outcome call_bi_prime(const entry_case& c, const complex_sequence& out) {
  return call_airy(c, out, 1);
}

struct routine {
  const char* name;  // as in the status file
  const char* file;
  outcome (*call)(const entry_case&, const complex_sequence&);
  double (*tolerance)(double mu, double az);
};

void PrintTo(const routine& r, std::ostream* os) { *os << r.name; }

const routine bessel_routines[] = {
    {"I", "entries_i.txt", call_i, bessel_tolerance},
    {"J", "entries_j.txt", call_j, bessel_tolerance},
    {"Y", "entries_y.txt", call_y, bessel_tolerance},
    {"H1", "entries_h1.txt", call_h1, bessel_tolerance},
    {"H2", "entries_h2.txt", call_h2, bessel_tolerance},
};
const routine airy_routines[] = {
    {"BI", "entries_bi.txt", call_bi, airy_tolerance},
    {"BIP", "entries_bi_prime.txt", call_bi_prime, airy_tolerance},
};

// Regions for the report; a member counts in every region whose predicate holds.
struct region {
  const char* name;
  bool (*contains)(double mu, const complex_pair& z, double az);
};

const region bessel_regions[] = {
    {"|z| <= 2", [](double, const complex_pair&, double az) { return az <= 2.0; }},
    {"2 < |z| <= 21.78",
     [](double, const complex_pair&, double az) { return az > 2.0 && az <= 21.784271729432426; }},
    {"21.78 < |z| <= 1000",
     [](double, const complex_pair&, double az) { return az > 21.784271729432426 && az <= 1000.0; }},
    {"|z| > 1000", [](double, const complex_pair&, double az) { return az > 1000.0; }},
    {"order <= 85", [](double mu, const complex_pair&, double) { return mu <= 85.0; }},
    {"order > 85", [](double mu, const complex_pair&, double) { return mu > 85.0; }},
    {"imaginary axis", [](double, const complex_pair& z, double) { return z.re == 0.0; }},
    {"negative real axis",
     [](double, const complex_pair& z, double) { return z.im == 0.0 && z.re < 0.0; }},
};
const region airy_regions[] = {
    {"|z| <= 1", [](double, const complex_pair&, double az) { return az <= 1.0; }},
    {"1 < |z| <= 10", [](double, const complex_pair&, double az) { return az > 1.0 && az <= 10.0; }},
    {"|z| > 10", [](double, const complex_pair&, double az) { return az > 10.0; }},
    {"imaginary axis", [](double, const complex_pair& z, double) { return z.re == 0.0; }},
    {"negative real axis",
     [](double, const complex_pair& z, double) { return z.im == 0.0 && z.re < 0.0; }},
};

struct member_error {
  double error = -1.0;
  const entry_case* c = nullptr;
  int k = 0;
  complex_pair computed{0.0, 0.0};
};

double normwise_error(const complex_pair& computed, const complex_pair& exact, double envelope) {
  const double e = std::hypot(computed.re - exact.re, computed.im - exact.im) / envelope;
  return std::isnan(e) ? std::numeric_limits<double>::infinity() : e;
}

std::string describe(const member_error& m) {
  const entry_case& c = *m.c;
  const complex_pair& e = c.values[m.k];
  char text[512];
  std::snprintf(text, sizeof text,
                "line %d: order %.17g count %d scaling %d z = %.17g%+.17gi member %d: computed "
                "%.17g%+.17gi exact %.17g%+.17gi envelope %.4g normwise error %.3g (relative "
                "%.3g)",
                c.line, c.order, c.count, c.scaling, c.z.re, c.z.im, m.k, m.computed.re,
                m.computed.im, e.re, e.im, c.envelopes[m.k], m.error,
                relative_error(m.computed, e));
  return text;
}

std::vector<entry_case> load(const char* file, bool status_layout) {
  std::string error;
  std::vector<entry_case> cases =
      read_cases(std::string(REFERENCE_DATA_DIR) + "/" + file, status_layout, error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_FALSE(cases.empty()) << "no cases in " << file;
  return cases;
}

// The shared loop: every member of every case against the bound, maxima per region.
template <int region_count>
void check_accuracy(const routine& r, const region (&regions)[region_count]) {
  const std::vector<entry_case> cases = load(r.file, false);
  if (cases.empty()) return;

  member_error worst[region_count];
  int members_in[region_count] = {};
  int failures = 0;
  int members = 0;
  for (const entry_case& c : cases) {
    const double az = std::hypot(c.z.re, c.z.im);
    sequence_storage out(c.count, std::nan(""));
    const outcome got = r.call(c, out.view());
    // Every member of the data is in range and |z|, top order <= 1e4: status 0, nothing zeroed.
    if (got.status != 0 || got.underflow_count != 0) {
      if (++failures <= 20)
        ADD_FAILURE() << r.name << " line " << c.line << ": status " << got.status
                      << " underflow count " << got.underflow_count << ", expected 0 and 0";
      continue;
    }
    for (int k = 0; k < c.count; ++k) {
      ++members;
      const double mu = c.order + k;
      const member_error m{normwise_error(out[k], c.values[k], c.envelopes[k]), &c, k, out[k]};
      for (int g = 0; g < region_count; ++g) {
        if (!regions[g].contains(mu, c.z, az)) continue;
        ++members_in[g];
        if (m.error > worst[g].error) worst[g] = m;
      }
      const double tolerance = r.tolerance(mu, az);
      if (!(m.error <= tolerance) && ++failures <= 20)
        ADD_FAILURE() << r.name << " above tolerance " << tolerance << ": " << describe(m);
    }
  }

  std::printf("%s: %zu cases, %d members\n", r.name, cases.size(), members);
  int overall = -1;
  for (int g = 0; g < region_count; ++g) {
    std::printf("  %-20s %5d members  max normwise error %-9.3g (line %d)\n", regions[g].name,
                members_in[g], worst[g].error, worst[g].c != nullptr ? worst[g].c->line : 0);
    if (worst[g].c != nullptr && (overall < 0 || worst[g].error > worst[overall].error))
      overall = g;
  }
  if (overall >= 0) std::printf("  worst %s\n", describe(worst[overall]).c_str());
  EXPECT_EQ(failures, 0) << "members or statuses out of bounds (first 20 listed above)";
}

class BesselEntryAccuracy : public ::testing::TestWithParam<routine> {};
class AiryEntryAccuracy : public ::testing::TestWithParam<routine> {};

TEST_P(BesselEntryAccuracy, MembersWithinTolerance) { check_accuracy(GetParam(), bessel_regions); }
TEST_P(AiryEntryAccuracy, ValuesWithinTolerance) { check_accuracy(GetParam(), airy_regions); }

std::string routine_name(const ::testing::TestParamInfo<routine>& info) {
  return std::string(info.param.name);
}
INSTANTIATE_TEST_SUITE_P(Entries, BesselEntryAccuracy, ::testing::ValuesIn(bessel_routines),
                         routine_name);
INSTANTIATE_TEST_SUITE_P(Entries, AiryEntryAccuracy, ::testing::ValuesIn(airy_routines),
                         routine_name);

// Status file: overflow (2), underflow (members below e^-700.92 zero and counted), reduced
// precision (3: |z| or top order above 32768; Bi, Bi' |z| above 1024) and too large (4: above
// 1.07e9; Bi, Bi' 1.05e6). The expectations come from the mpmath magnitudes and the limits; the
// members of status 0 and 3 cases are held to the same bounds as the accuracy data (the status 3
// cases measure within them: the same exponent law, |z| up to 5e4), members expected to underflow
// must be exactly zero.
TEST(EntryStatus, StatusUnderflowCountAndMembers) {
  const std::vector<entry_case> cases = load("entries_status.txt", true);
  for (const entry_case& c : cases) {
    const routine* r = nullptr;
    for (const routine& b : bessel_routines)
      if (c.name == b.name) r = &b;
    for (const routine& a : airy_routines)
      if (c.name == a.name) r = &a;
    if (r == nullptr) {
      ADD_FAILURE() << "line " << c.line << ": unknown routine " << c.name;
      continue;
    }
    sequence_storage out(c.count, std::nan(""));
    const outcome got = r->call(c, out.view());
    EXPECT_EQ(got.status, c.status) << c.name << " line " << c.line;
    EXPECT_EQ(got.underflow_count, c.underflow_count) << c.name << " line " << c.line;
    if (got.status != c.status || (c.status != 0 && c.status != 3)) continue;
    const double az = std::hypot(c.z.re, c.z.im);
    for (int k = 0; k < c.count; ++k) {
      if (c.envelopes[k] == 0.0) {
        EXPECT_TRUE(out.re[k] == 0.0 && out.im[k] == 0.0)
            << c.name << " line " << c.line << " member " << k << " should be zero, is "
            << out.re[k] << " " << out.im[k];
        continue;
      }
      const member_error m{normwise_error(out[k], c.values[k], c.envelopes[k]), &c, k, out[k]};
      if (c.status == 3) std::printf("  status 3 %s: %s\n", c.name.c_str(), describe(m).c_str());
      EXPECT_LE(m.error, r->tolerance(c.order + k, az)) << c.name << " " << describe(m);
    }
  }
}

}  // namespace
}  // namespace bessel
