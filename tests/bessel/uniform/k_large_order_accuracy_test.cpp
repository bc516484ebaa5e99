// Accuracy of bessel_k at orders above the large-order threshold (~85.92), where it goes through
// the uniform asymptotic expansions (Debye's for |Im z| <= 1.7321 |Re z|, the Airy-type one
// elsewhere) and, for Re z < 0, the continuation
//   K(nu, z) = e^(-i pi m nu) K(nu, -z) - i pi m I(nu, -z),   m = +1 for Im z >= 0, else -1,
// against the committed mpmath data tests/data/large_order_k_reference.txt
// (tools/generate_large_order_reference.py). One loop reads the cases, calls bessel_k, checks
// status and underflow count, measures each member's normwise error, reports per-sector maxima
// and the worst case, and holds the bound.
//
// Error of a member: |computed - exact| / s, with s from the data: s = |exact| on the right half
// plane; on the left half plane s = max(|exact|, |K(nu, -z)|, pi |I(nu, -z)|) (all scaled alike).
// Near the zeros of K on the left half plane the two terms of the continuation cancel: each is
// only known to a relative eps from the routine's doubles, so the error of the sum is bounded by
// eps times the larger term, not by eps times the (small) sum.
#include "bessel/core/bessel_k.hpp"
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

struct k_case {
  int line;
  double order;
  int count;
  int scaling;
  complex_pair z;
  int status;
  int underflow_count;
  std::vector<complex_pair> values;  // present for status 0 and 3
  std::vector<double> scales;        // the error scale s of each member
};

// One case per line: order count scaling re(z) im(z) status underflow_count, then
// re(v) im(v) s per member when status is 0 or 3. '#' lines are comments.
std::vector<k_case> read_cases(const std::string& path, std::string& error) {
  std::vector<k_case> cases;
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return cases;
  }
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.empty() || text[0] == '#') continue;
    std::vector<double> n;
    const char* p = text.c_str();
    for (;;) {
      char* end = nullptr;
      errno = 0;
      const double v = std::strtod(p, &end);
      if (end == p) break;
      // A part far below the double range (e.g. Re K on the left half plane, 1e-758 next to an
      // imaginary part of 1e-4) reads as 0; anything that overflows is an error.
      if (errno == ERANGE && std::isinf(v)) {
        error = path + ":" + std::to_string(line) + ": number out of range";
        return cases;
      }
      n.push_back(v);
      p = end;
    }
    k_case c{line, 0.0, 0, 0, {0.0, 0.0}, 0, 0, {}, {}};
    if (n.size() >= 7) {
      c.order = n[0];
      c.count = static_cast<int>(n[1]);
      c.scaling = static_cast<int>(n[2]);
      c.z = {n[3], n[4]};
      c.status = static_cast<int>(n[5]);
      c.underflow_count = static_cast<int>(n[6]);
    }
    const bool computed = c.status == 0 || c.status == 3;
    const std::size_t expected = 7 + (computed ? 3 * static_cast<std::size_t>(c.count) : 0);
    while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
    if (n.size() < 7 || c.count < 1 || n.size() != expected || *p != '\0') {
      error = path + ":" + std::to_string(line) + ": malformed case";
      return cases;
    }
    for (int k = 0; computed && k < c.count; ++k) {
      c.values.push_back({n[7 + 3 * k], n[8 + 3 * k]});
      c.scales.push_back(n[9 + 3 * k]);
    }
    cases.push_back(c);
  }
  return cases;
}

bool airy_sector(const complex_pair& z) { return std::fabs(z.im) > 1.7321 * std::fabs(z.re); }
// Within 0.15 order of the turning points z = +-i order (which also covers those of the higher
// members of a sequence of up to 10).
bool near_turning_point(const k_case& c) {
  return std::fabs(c.z.re) <= 0.15 * c.order &&
         std::fabs(std::fabs(c.z.im) - c.order) <= 0.15 * c.order;
}

// Largest accepted error of a member: c (top order + |z| + |ln s|) eps.
// The uniform expansions themselves are summed to the tolerance (about 1e-14 relative or better at
// these orders); what limits a double evaluation is the exponent. K = phi exp(zeta1 - zeta2) sum (and for Re z < 0 also
// I = phi exp(zeta2 - zeta1) sum), zeta1 = nu ln((1 + w)/t), zeta2 = nu w, w = sqrt(1 + t^2),
// t = z / nu: both are of size up to about nu + |z| and are rounded before they cancel down to
// the exponent, whose real part is about ln|K| (up to 700 in magnitude for values in range, e.g.
// at |z| = 0.03 and order 86). The exponent thus carries an absolute error of a few
// (nu + |z| + |ln s|) eps, which becomes the relative error of the member in modulus and phase.
// Measured maximum of error / ((top order + |z| + |ln s|) eps) with this data:
//   away from the turning points 1.9 (Debye and Airy sectors, both half planes alike; the
//     largest errors 5.8e-13 at order 1000, |z| = 562 and 3.6e-12 at order 9999.5, |z| = 9000);
//   within 0.15 order of +-i order 6.2 (2.75e-12 at order 1000, z = -1 + 1010i, scaled; 1.5e-11
//     at order 10000.25, z = 10 + 10100i), where the Airy-type expansion adds the roundings of
//     zeta^(3/2) and of Ai, Ai' of argument nu^(2/3) zeta;
// so c = 4 away from the turning points and c = 12 near them (headroom about 2). E.g. for
// K(86, 1) ~ 1e154 the bound is 4 (86 + 1 + 355) eps = 3.9e-13; at order 1e4 and |z| = 1e4
// with |K| near 1 it is 1.8e-11 (5.3e-11 near i nu).
// Status 3 cases (top order or |z| above 32768, reduced precision) are held to the same bound
// (measured 0.2 of it).
double tolerance_for(const k_case& c, double az, double scale) {
  const double size = (c.order + (c.count - 1)) + az + std::fabs(std::log(scale));
  return (near_turning_point(c) ? 12.0 : 4.0) * size * eps;
}

// Report sectors; a member counts in every sector whose predicate holds.
struct sector {
  const char* name;
  bool (*contains)(const k_case& c);
};

const sector sectors[] = {
    {"Debye, right", [](const k_case& c) { return !airy_sector(c.z) && c.z.re >= 0.0; }},
    {"Debye, left", [](const k_case& c) { return !airy_sector(c.z) && c.z.re < 0.0; }},
    {"Airy, right", [](const k_case& c) { return airy_sector(c.z) && c.z.re >= 0.0; }},
    {"Airy, left", [](const k_case& c) { return airy_sector(c.z) && c.z.re < 0.0; }},
    {"near turning points", near_turning_point},
    {"status 3 / underflow",
     [](const k_case& c) { return c.status != 0 || c.underflow_count != 0; }},
};
constexpr int sector_count = sizeof(sectors) / sizeof(sectors[0]);

struct worst_member {
  double error = -1.0;
  double ratio = -1.0;  // error / tolerance
  const k_case* c = nullptr;
  int k = 0;
  complex_pair computed{0.0, 0.0};
};

std::string describe(const worst_member& w) {
  const k_case& c = *w.c;
  const complex_pair& e = c.values[w.k];
  char text[480];
  std::snprintf(text, sizeof text,
                "line %d: order %.17g count %d scaling %d z = %.17g%+.17gi member %d: computed "
                "%.17g%+.17gi exact %.17g%+.17gi scale %.6g error %.3g (%.2f of the bound)",
                c.line, c.order, c.count, c.scaling, c.z.re, c.z.im, w.k, w.computed.re,
                w.computed.im, e.re, e.im, c.scales[w.k], w.error, w.ratio);
  return text;
}

TEST(LargeOrderKAccuracy, MembersAndStatusesMatchReference) {
  const char* file = "large_order_k_reference.txt";
  std::string error;
  const std::vector<k_case> cases =
      read_cases(std::string(REFERENCE_DATA_DIR) + "/" + file, error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_FALSE(cases.empty()) << "no cases in " << file;

  worst_member worst[sector_count];    // largest error
  worst_member closest[sector_count];  // largest error / bound
  int members_in[sector_count] = {};
  int failures = 0;
  int members = 0;
  int status_cases = 0;
  for (const k_case& c : cases) {
    std::vector<double> re(c.count, std::nan("")), im(c.count, std::nan(""));
    int underflow_count = -1;
    int status = -1;
    bessel_k(c.z, c.order, c.scaling, c.count, complex_sequence{re.data(), im.data()},
             underflow_count, status);
    if (c.status != 0 || c.underflow_count != 0) ++status_cases;
    if (status != c.status || underflow_count != c.underflow_count) {
      if (++failures <= 20)
        ADD_FAILURE() << "line " << c.line << ": status " << status << " underflow count "
                      << underflow_count << ", expected " << c.status << " and "
                      << c.underflow_count;
      continue;
    }
    const double az = std::hypot(c.z.re, c.z.im);
    for (std::size_t k = 0; k < c.values.size(); ++k) {
      const complex_pair computed{re[k], im[k]};
      const complex_pair& exact = c.values[k];
      if (exact.re == 0.0 && exact.im == 0.0) {
        // A member below the range: zero exactly, and counted in underflow_count.
        if ((computed.re != 0.0 || computed.im != 0.0) && ++failures <= 20)
          ADD_FAILURE() << "line " << c.line << " member " << k << ": expected 0 (underflow), got "
                        << computed.re << " " << computed.im;
        continue;
      }
      ++members;
      double e = std::hypot(computed.re - exact.re, computed.im - exact.im) / c.scales[k];
      if (std::isnan(e)) e = std::numeric_limits<double>::infinity();
      const double tolerance = tolerance_for(c, az, c.scales[k]);
      const worst_member m{e, e / tolerance, &c, static_cast<int>(k), computed};
      for (int g = 0; g < sector_count; ++g) {
        if (!sectors[g].contains(c)) continue;
        ++members_in[g];
        if (m.error > worst[g].error) worst[g] = m;
        if (m.ratio > closest[g].ratio) closest[g] = m;
      }
      if (!(e <= tolerance) && ++failures <= 20)
        ADD_FAILURE() << "above tolerance " << tolerance << ": " << describe(m);
    }
  }

  std::printf("bessel_k, orders > 85.92: %zu cases (%d status cases), %d members\n",
              cases.size(), status_cases, members);
  int overall = -1;
  for (int g = 0; g < sector_count; ++g) {
    std::printf("  %-22s %5d members  max error %-9.3g (line %d)  max error/bound %.2f (line %d)\n",
                sectors[g].name, members_in[g], worst[g].error,
                worst[g].c != nullptr ? worst[g].c->line : 0, closest[g].ratio,
                closest[g].c != nullptr ? closest[g].c->line : 0);
    if (closest[g].c != nullptr && (overall < 0 || closest[g].ratio > closest[overall].ratio))
      overall = g;
  }
  if (overall >= 0)
    std::printf("  closest to the bound: %s\n", describe(closest[overall]).c_str());
  EXPECT_EQ(failures, 0) << "members or statuses out of bounds (first 20 listed above)";
}

}  // namespace
}  // namespace bessel
