// Accuracy and statuses of airy_ai (Ai and Ai', unscaled and times exp(zeta), zeta =
// (2/3) z^(3/2)) against the committed mpmath data tests/data/airy_ai_reference.txt
// (tools/generate_large_order_reference.py). One loop reads the cases, calls airy_ai, checks
// status and underflow flag, measures the error, reports per-region maxima and the worst case,
// and holds the bound of the region.
//
// Error: |computed - exact| / |exact|, except where Ai oscillates (|arg z| >= 2 pi/3, |z| > 1):
// there Ai(z) = -w Ai(w z) - w^2 Ai(w^2 z), w = e^(2 pi i/3), is the difference of two terms of
// similar size whose sum vanishes at the zeros of Ai (of Ai' for the derivative) on the negative
// axis; the error is measured against the envelope |Ai(w z)| + |Ai(w^2 z)| (stored in the data,
// scaled like the value), the size a double evaluation can resolve.
#include "bessel/uniform/airy_ai.hpp"
#include "support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace bessel {
namespace {

constexpr double eps = 2.220446049250313e-16;
constexpr double pi = 3.141592653589793;

struct airy_case {
  int line;
  int derivative;
  int scaling;
  complex_pair z;
  int status;
  int underflow_count;
  complex_pair value;  // 0 where nothing is computed (status 2, 4) or the value underflowed
  double envelope;
};

// One case per line: derivative scaling re(z) im(z) status underflow_count re(v) im(v) envelope.
std::vector<airy_case> read_cases(const std::string& path, std::string& error) {
  std::vector<airy_case> cases;
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return cases;
  }
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.empty() || text[0] == '#') continue;
    double n[9];
    const char* p = text.c_str();
    bool ok = true;
    for (double& v : n) {
      char* end = nullptr;
      errno = 0;
      v = std::strtod(p, &end);
      if (end == p || (errno == ERANGE && std::isinf(v))) ok = false;  // underflow reads as 0
      p = end;
    }
    while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
    if (!ok || *p != '\0') {
      error = path + ":" + std::to_string(line) + ": malformed case";
      return cases;
    }
    cases.push_back({line, static_cast<int>(n[0]), static_cast<int>(n[1]), {n[2], n[3]},
                     static_cast<int>(n[4]), static_cast<int>(n[5]), {n[6], n[7]}, n[8]});
  }
  return cases;
}

double modulus(const complex_pair& z) { return std::hypot(z.re, z.im); }
bool oscillatory(const airy_case& c) {
  return modulus(c.z) > 1.0 && std::fabs(std::atan2(c.z.im, c.z.re)) >= 2.0 * pi / 3.0 - 1e-12;
}

// |zeta| = (2/3) |z|^(3/2): the size of the exponent the routine rounds.
double zeta_size(const complex_pair& z) { return 2.0 / 3.0 * std::pow(modulus(z), 1.5); }

// Largest accepted error (measured maxima with the data of this change in brackets):
//   |z| <= 1, the ascending series: a few eps from the summation and from Ai(0), Ai'(0); bound
//     2e-14 [6.2e-15, at z = -1 for Ai'].
//   |z| > 1, Ai = c sqrt(z) K(1/3, zeta), Ai' = -c z K(2/3, zeta), zeta formed in doubles: K at
//     these small orders carries up to ~1e-13 relative (the bound of the core K routines; here
//     up to 5.2e-14, 235 eps, at |z| = 10, |zeta| = 21, where K on Re zeta < 0 is continued
//     through Miller's I), and the rounding of zeta, of size |zeta| = (2/3) |z|^(3/2), becomes an
//     error of about |zeta| eps in exp(-zeta) (unscaled) or in the e^(-2 zeta) joining the K and
//     I terms of the continuation (Re zeta < 0). Bound 1.5e-13 + 3 |zeta| eps [1.8e-13 at
//     |z| = 100 (|zeta| = 667), 2.0e-13 at the zeros near z = -126 (|zeta| = 940), 1.3e-7 at
//     |z| = 1048575 (|zeta| = 7.2e8, status 3), where the bound is 4.8e-7: the precision the
//     status announces as reduced].
double tolerance_for(const airy_case& c) {
  if (modulus(c.z) <= 1.0) return 2e-14;
  return 1.5e-13 + 3.0 * zeta_size(c.z) * eps;
}

// Regions of the report; a case counts in every region whose predicate holds.
struct region {
  const char* name;
  bool (*contains)(const airy_case& c);
};

const region regions[] = {
    {"series |z| <= 1", [](const airy_case& c) { return modulus(c.z) <= 1.0; }},
    {"Bessel, |arg z| < 2pi/3",
     [](const airy_case& c) {
       return modulus(c.z) > 1.0 && modulus(c.z) <= 1024.0 && !oscillatory(c);
     }},
    {"negative axis sector",
     [](const airy_case& c) { return modulus(c.z) <= 1024.0 && oscillatory(c); }},
    {"|z| > 1024 (status 3)", [](const airy_case& c) { return modulus(c.z) > 1024.0; }},
};
constexpr int region_count = sizeof(regions) / sizeof(regions[0]);

struct worst_case {
  double error = -1.0;
  double ratio = -1.0;
  const airy_case* c = nullptr;
  complex_pair computed{0.0, 0.0};
};

std::string describe(const worst_case& w) {
  const airy_case& c = *w.c;
  char text[400];
  std::snprintf(text, sizeof text,
                "line %d: derivative %d scaling %d z = %.17g%+.17gi: computed %.17g%+.17gi "
                "exact %.17g%+.17gi envelope %.6g error %.3g (%.2f of the bound)",
                c.line, c.derivative, c.scaling, c.z.re, c.z.im, w.computed.re, w.computed.im,
                c.value.re, c.value.im, c.envelope, w.error, w.ratio);
  return text;
}

TEST(AiryAiAccuracy, ValuesAndStatusesMatchReference) {
  const char* file = "airy_ai_reference.txt";
  std::string error;
  const std::vector<airy_case> cases =
      read_cases(std::string(REFERENCE_DATA_DIR) + "/" + file, error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_FALSE(cases.empty()) << "no cases in " << file;

  worst_case worst[region_count];    // largest error
  worst_case closest[region_count];  // largest error / bound
  int cases_in[region_count] = {};
  int failures = 0;
  int compared = 0;
  int status_only = 0;
  for (const airy_case& c : cases) {
    complex_pair computed{std::nan(""), std::nan("")};
    int underflow_count = -1;
    int status = -1;
    airy_ai(c.z, c.derivative, c.scaling, computed, underflow_count, status);
    if (status != c.status || underflow_count != c.underflow_count) {
      if (++failures <= 20)
        ADD_FAILURE() << "line " << c.line << ": status " << status << " underflow count "
                      << underflow_count << ", expected " << c.status << " and "
                      << c.underflow_count;
      continue;
    }
    if (c.status == 2 || c.status == 4) {  // nothing computed: the status is the result
      ++status_only;
      continue;
    }
    if (c.underflow_count != 0) {  // underflowed: zero exactly
      ++status_only;
      if ((computed.re != 0.0 || computed.im != 0.0) && ++failures <= 20)
        ADD_FAILURE() << "line " << c.line << ": expected 0 (underflow), got " << computed.re
                      << " " << computed.im;
      continue;
    }
    ++compared;
    const double scale = oscillatory(c) ? std::fmax(modulus(c.value), c.envelope)
                                        : modulus(c.value);
    double e = std::hypot(computed.re - c.value.re, computed.im - c.value.im) / scale;
    if (std::isnan(e)) e = std::numeric_limits<double>::infinity();
    const double tolerance = tolerance_for(c);
    const worst_case w{e, e / tolerance, &c, computed};
    for (int g = 0; g < region_count; ++g) {
      if (!regions[g].contains(c)) continue;
      ++cases_in[g];
      if (w.error > worst[g].error) worst[g] = w;
      if (w.ratio > closest[g].ratio) closest[g] = w;
    }
    if (!(e <= tolerance) && ++failures <= 20)
      ADD_FAILURE() << "above tolerance " << tolerance << ": " << describe(w);
  }

  std::printf("airy_ai: %zu cases, %d values compared, %d status-only cases\n", cases.size(),
              compared, status_only);
  int overall = -1;
  for (int g = 0; g < region_count; ++g) {
    std::printf("  %-26s %5d cases  max error %-9.3g (line %d)  max error/bound %.2f (line %d)\n",
                regions[g].name, cases_in[g], worst[g].error,
                worst[g].c != nullptr ? worst[g].c->line : 0, closest[g].ratio,
                closest[g].c != nullptr ? closest[g].c->line : 0);
    if (closest[g].c != nullptr && (overall < 0 || closest[g].ratio > closest[overall].ratio))
      overall = g;
  }
  if (overall >= 0)
    std::printf("  closest to the bound: %s\n", describe(closest[overall]).c_str());
  EXPECT_EQ(failures, 0) << "values or statuses out of bounds (first 20 listed above)";
}

}  // namespace
}  // namespace bessel
