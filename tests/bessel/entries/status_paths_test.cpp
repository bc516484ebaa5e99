// Statuses and values that depend on an inner method's failure or underflow being passed on:
//   * next to the negative real axis K(nu, -z) underflows while I(nu, -z) is representable; the
//     underflowed K term contributes 0 to K(nu, z) = e^(-i pi m nu) K(nu, -z) - i pi m I(nu, -z),
//     so K, H and the large-order paths give the I term, status 0 (3 beyond |z| = 32768); so does
//     Ai, Ai' where their K of order 1/3, 2/3 is continued from -zeta with Re zeta near -699;
//   * large orders in the Airy sector from |z| of about 7.16e8 up to the size limit need Ai at an
//     argument beyond its own size limit: status 4, nothing computed (below, status 3 and values);
//   * an infinite part of z makes |z| infinite: status 4 for every entry;
//   * large orders on the left half plane where |z| < nu: the I term of the continuation grows as
//     the order descends, so members below a representable highest member can overflow; the
//     sequence is an overflow (status 2), and one starting above that band is computed.
// Reference values: tests/data/status_paths_reference.txt (tools/generate_status_reference.py)
// and tests/data/overflow_paths_reference.txt (tools/generate_overflow_reference.py), mpmath at
// 40 and 60 digits.
#include "bessel/core/bessel_k.hpp"
#include "bessel/entries/airy_bi.hpp"
#include "bessel/entries/bessel_h.hpp"
#include "bessel/entries/bessel_i_j.hpp"
#include "bessel/entries/bessel_y.hpp"
#include "bessel/uniform/airy_ai.hpp"
#include "support/reference_data.hpp"
#include "support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace bessel {
namespace {

constexpr double eps = 2.220446049250313e-16;
constexpr double inf = std::numeric_limits<double>::infinity();

// A case of the reference layout "status" of the other data files, behind the entry's name.
struct status_case : reference::reference_case {
  std::string name;
};

std::vector<status_case> load_cases(const char* file) {
  const std::string path = std::string(REFERENCE_DATA_DIR) + "/" + file;
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << "cannot open " << path;
  std::vector<status_case> cases;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (text.empty() || text[0] == '#') continue;
    std::istringstream fields(text);
    status_case c{};
    c.line = line;
    fields >> c.name >> c.order >> c.count >> c.scaling >> c.z.re >> c.z.im >> c.status >>
        c.underflow_count;
    for (int k = 0; k < c.count; ++k) {
      complex_pair v{};
      fields >> v.re >> v.im;
      c.values.push_back(v);
    }
    EXPECT_FALSE(fields.fail()) << path << " line " << line << " is malformed";
    cases.push_back(c);
  }
  return cases;
}

// The entry the case names; returns the status and fills values and the underflow count.
int call_entry(const std::string& name, const complex_pair& z, double order, int scaling,
               int count, sequence_storage& out, int& underflow_count) {
  int status = -1;
  underflow_count = -1;
  sequence_storage work(count);
  const int first_kind = 1, second_kind = 2;
  if (name == "K") bessel_k(z, order, scaling, count, out.view(), underflow_count, status);
  if (name == "I") bessel_i(z, order, scaling, count, out.view(), underflow_count, status);
  if (name == "J") bessel_j(z, order, scaling, count, out.view(), underflow_count, status);
  if (name == "Y")
    bessel_y(z, order, scaling, count, out.view(), underflow_count, work.view(), status);
  if (name == "H1")
    bessel_h(z, order, scaling, first_kind, count, out.view(), underflow_count, status);
  if (name == "H2")
    bessel_h(z, order, scaling, second_kind, count, out.view(), underflow_count, status);
  if (name == "AI" || name == "AIP") {
    complex_pair v{};
    airy_ai(z, name == "AIP" ? 1 : 0, scaling, v, underflow_count, status);
    out.re[0] = v.re;
    out.im[0] = v.im;
  }
  return status;
}

// Members of status 0 and 3 within the bounds of the entry accuracy tests: 1e-13 + 12 eps (|z| +
// mu) for the Bessel functions, whose exponent of size about |z| + mu is rounded in the uniform
// expansions and in the I term of the continuation, and 1e-13 + 2 eps |zeta| for Ai, Ai', with
// zeta = (2/3) z^(3/2) the argument of their K (measured here: at most 1.7e-13 next to the axis,
// 1.2e-7 at |z| = 7.1e8 against a bound of 1.9e-6).
double tolerance(const status_case& c, int k) {
  const double az = std::hypot(c.z.re, c.z.im);
  if (c.name == "AI" || c.name == "AIP") return 1e-13 + 2.0 * eps * (2.0 / 3.0) * az * std::sqrt(az);
  return 1e-13 + 12.0 * eps * (az + c.order + k);
}

// Every case of the file: status, underflow count and, for status 0 and 3, the members.
void check_reference_file(const char* file, size_t minimum_cases) {
  const std::vector<status_case> cases = load_cases(file);
  ASSERT_GE(cases.size(), minimum_cases);
  double worst = 0.0;
  int worst_line = 0;
  for (const status_case& c : cases) {
    sequence_storage out(c.count, std::nan(""));
    int underflow_count = 0;
    const int status = call_entry(c.name, c.z, c.order, c.scaling, c.count, out, underflow_count);
    const std::string where = c.name + " line " + std::to_string(c.line);
    EXPECT_EQ(status, c.status) << where;
    EXPECT_EQ(underflow_count, c.underflow_count) << where;
    if (status != c.status || (c.status != 0 && c.status != 3)) continue;
    for (int k = 0; k < c.count; ++k) {
      const double error = relative_error(out[k], c.values[k]);
      if (error > worst) {
        worst = error;
        worst_line = c.line;
      }
      EXPECT_LE(error, tolerance(c, k))
          << where << " member " << k << ": " << out.re[k] << " " << out.im[k];
    }
  }
  std::printf("%s: worst relative error %.3g (line %d)\n", file, worst, worst_line);
}

TEST(StatusPaths, ReferenceCases) { check_reference_file("status_paths_reference.txt", 20); }

TEST(StatusPaths, LowerMembersOverflowOnTheLeft) {
  check_reference_file("overflow_paths_reference.txt", 7);
}

// The same band at order 2358914.35 and |z| = 2.27e6, found by the fuzz target of the sequences:
// the highest I term of H2 (K continued to -i z) is on scale from 61 members on, the lowest
// overflow (exponent of the uniform expansion about 725 at the first order against a largest
// double of e^709.8), and the sequence is an overflow for every count. mpmath reaches neither
// these orders (its hypergeometric series does not converge) nor the recurrence from low orders
// (unstable here), so only the status is checked; the data above holds the same case scaled down.
TEST(StatusPaths, LowerMembersOverflowAtVeryLargeOrder) {
  const complex_pair z{0x1.1414100000036p+21, 0x1.3ffffff414141p+17};
  const double order = 0x1.1ff412c41417ep+21;
  const struct {
    const char* name;
    complex_pair z;
  } arguments[] = {{"H2", z}, {"H1", {z.re, -z.im}}, {"K", {-z.im, z.re}}, {"K", {-z.im, -z.re}}};
  for (const auto& a : arguments) {
    for (int count : {1, 60, 61, 107, 129, 400}) {
      sequence_storage out(count);
      int underflow_count = -1;
      EXPECT_EQ(call_entry(a.name, a.z, order, 1, count, out, underflow_count), 2)
          << a.name << " count " << count;
      EXPECT_EQ(underflow_count, 0) << a.name << " count " << count;
    }
  }
}

// Every combination of an infinite part with an infinite or finite part: |z| is infinite, beyond
// every size limit.
const complex_pair infinite_arguments[] = {
    {inf, inf},  {-inf, inf}, {inf, -inf}, {-inf, -inf}, {inf, 0.0},  {-inf, 0.0},
    {inf, -0.0}, {0.0, inf},  {0.0, -inf}, {inf, 1.0},   {-inf, -1.0}, {2.5, inf},
    {-2.5, -inf}, {1e300, inf}, {inf, 1e-300},
};

TEST(StatusPaths, InfiniteArgumentIsTooLarge) {
  const char* sequences[] = {"K", "I", "J", "Y", "H1", "H2"};
  const double orders[] = {0.0, 0.5, 100.0};
  for (const complex_pair& z : infinite_arguments) {
    for (const char* name : sequences) {
      for (double order : orders) {
        for (int scaling = 1; scaling <= 2; ++scaling) {
          sequence_storage out(2);
          int underflow_count = 0;
          EXPECT_EQ(call_entry(name, z, order, scaling, 2, out, underflow_count), 4)
              << name << " order " << order << " scaling " << scaling << " z = " << z.re << " "
              << z.im;
          EXPECT_EQ(underflow_count, 0);
        }
      }
    }
    for (int derivative = 0; derivative <= 1; ++derivative) {
      for (int scaling = 1; scaling <= 2; ++scaling) {
        complex_pair v{};
        int underflow_count = 0, status = -1;
        airy_ai(z, derivative, scaling, v, underflow_count, status);
        EXPECT_EQ(status, 4) << "Ai derivative " << derivative << " z = " << z.re << " " << z.im;
        airy_bi(z, derivative, scaling, v, status);
        EXPECT_EQ(status, 4) << "Bi derivative " << derivative << " z = " << z.re << " " << z.im;
      }
    }
  }
}

}  // namespace
}  // namespace bessel
