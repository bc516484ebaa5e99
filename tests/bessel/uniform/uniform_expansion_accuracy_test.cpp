// Accuracy of the two uniform large-order expansions against the committed mpmath data in
// tests/data (tools/generate_uniform_reference.py): the Debye expansion of I and K, and the
// Airy-type expansion of J in the fourth quadrant with exact Airy function values.
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/uniform/airy_uniform_parameters.hpp"
#include "bessel/uniform/debye_parameters.hpp"
#include "support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace bessel {
namespace {

constexpr double eps = 2.220446049250313e-16;

// One data line: its numbers and its line number in the file.
struct row {
  int line;
  std::vector<double> v;
};

// Every non-comment line of a data file, each holding `columns` numbers.
std::vector<row> read_rows(const std::string& name, std::size_t columns) {
  std::vector<row> rows;
  const std::string path = std::string(REFERENCE_DATA_DIR) + "/" + name;
  std::ifstream in(path);
  if (!in) {
    ADD_FAILURE() << "cannot open " << path;
    return rows;
  }
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream fields(text);
    row r{line, {}};
    std::string field;
    while (fields >> field) r.v.push_back(std::strtod(field.c_str(), nullptr));
    if (r.v.size() != columns) {
      ADD_FAILURE() << path << ":" << line << ": " << r.v.size() << " numbers, expected "
                    << columns;
      return {};
    }
    rows.push_back(r);
  }
  return rows;
}

complex_pair minus(const complex_pair& a, const complex_pair& b) {
  return {a.re - b.re, a.im - b.im};
}
complex_pair product(const complex_pair& a, const complex_pair& b) {
  complex_pair c{};
  complex_mul(a, b, c);
  return c;
}

std::string describe(const char* file, const row& r) {
  std::ostringstream s;
  s.precision(17);
  s << file << ":" << r.line << ":";
  for (std::size_t k = 0; k < 4; ++k) s << " " << r.v[k];
  return s.str();
}

// Largest error of a group and the data line where it occurred, printed and recorded.
struct group_maximum {
  const char* name;
  double error = 0.0;
  int line = 0;
  void add(double e, const row& r) {
    if (e > error) {
      error = e;
      line = r.line;
    }
  }
  void report() const {
    std::cout << name << ": max " << error << " (line " << line << ")\n";
    ::testing::Test::RecordProperty(name, std::to_string(error));
  }
};

// Debye: I = phi exp(zeta2 - zeta1) sum, K = phi exp(zeta1 - zeta2) sum, formed as the callers
// form them, with the line's integer shift (nearest to ln|value|) taken off the real part of the
// exponent so that values of any size compare. The subtraction adds no error of its own beyond
// eps of its small result: where the shift is large, the two lie within a factor 2 (exact).
TEST(UniformExpansionAccuracy, DebyeIAndK) {
  const char* file = "uniform_debye_reference.txt";
  const auto rows = read_rows(file, 7);
  ASSERT_FALSE(rows.empty()) << "no Debye reference data";
  const double tolerance = compute_precision_parameters().tolerance;
  group_maximum maxima[2] = {{"Debye I"}, {"Debye K"}};
  group_maximum in_units[2] = {{"Debye I, in (1 + |zeta1| + |zeta2|) eps"},
                               {"Debye K, in (1 + |zeta1| + |zeta2|) eps"}};
  for (const row& r : rows) {
    const double nu = r.v[0];
    const int kind = static_cast<int>(r.v[1]);
    debye_work work;
    int term_count = 0;
    debye_pieces pieces{};
    debye_parameters({r.v[2], r.v[3]}, nu, kind, 0, tolerance, term_count, pieces, work.view());
    const complex_pair& phi = pieces.phi;
    const complex_pair& zeta1 = pieces.zeta1;
    const complex_pair& zeta2 = pieces.zeta2;
    const complex_pair& sum = pieces.sum;
    const complex_pair exponent = kind == 1 ? minus(zeta2, zeta1) : minus(zeta1, zeta2);
    complex_pair e{};
    complex_exp({exponent.re - r.v[4], exponent.im}, e);
    const double error = relative_error(product(product(phi, e), sum), {r.v[5], r.v[6]});
    // The exponent is the difference of zeta1 and zeta2 (|zeta1| + |zeta2| from 232 to 1e5 in
    // the data), each rounded, and z/nu rounded before them: its absolute error, which is the
    // relative error of the value, is about (|zeta1| + |zeta2|) eps and dwarfs the few eps of
    // phi and of the sum. Measured: at most 1.0 (1 + |zeta1| + |zeta2|) eps, i.e. 1.6e-11 at
    // |zeta1| + |zeta2| = 1e5; bound 3 (1 + |zeta1| + |zeta2|) eps.
    const double size = 1.0 + complex_abs(zeta1) + complex_abs(zeta2);
    EXPECT_LE(error, 3.0 * size * eps) << describe(file, r);
    maxima[kind - 1].add(error, r);
    in_units[kind - 1].add(error / (size * eps), r);
  }
  for (const auto* group : {maxima, in_units})
    for (int k = 0; k < 2; ++k) group[k].report();
}

// Airy type: J(nu, zn) = phi (a_sum Ai(x) + b_sum Ai'(x)) with the exact x, Ai(x), Ai'(x) of the
// data (all of one line scaled by one factor, which the relative error does not see); a_sum and
// b_sum against the same truncated sums formed at high precision; the Airy argument against the
// exact x; zeta1 - zeta2 against the exact (2/3) nu zeta^(3/2).
TEST(UniformExpansionAccuracy, AiryTypeJ) {
  const char* file = "uniform_airy_reference.txt";
  const auto rows = read_rows(file, 17);
  ASSERT_FALSE(rows.empty()) << "no Airy-type reference data";
  const double tolerance = compute_precision_parameters().tolerance;
  // Index 0: the power series in w^2 = 1 - zb^2, |w^2| <= 1/4; 1: the direct method.
  group_maximum value[2] = {{"Airy series region, J"}, {"Airy direct region, J"}};
  group_maximum a_error[2] = {{"Airy series region, a_sum"}, {"Airy direct region, a_sum"}};
  group_maximum b_error[2] = {{"Airy series region, b_sum"}, {"Airy direct region, b_sum"}};
  group_maximum argument[2] = {{"Airy series region, argument"},
                               {"Airy direct region, argument"}};
  group_maximum exponent[2] = {{"Airy series region, exponent"},
                               {"Airy direct region, exponent"}};
  int in_region[2] = {0, 0};
  for (const row& r : rows) {
    const double nu = r.v[0];
    const complex_pair zn{r.v[1], r.v[2]};
    airy_uniform_pieces pieces{};
    airy_uniform_parameters(zn, nu, 0, tolerance, pieces);
    const complex_pair& phi = pieces.phi;
    const complex_pair& x = pieces.airy_argument;
    const complex_pair& zeta1 = pieces.zeta1;
    const complex_pair& zeta2 = pieces.zeta2;
    const complex_pair& a_sum = pieces.a_sum;
    const complex_pair& b_sum = pieces.b_sum;
    const complex_pair zb{zn.re / nu, zn.im / nu};
    const double aw2 = std::hypot(1.0 - zb.re * zb.re + zb.im * zb.im, 2.0 * zb.re * zb.im);
    const int g = aw2 <= 0.25 ? 0 : 1;  // the data keeps 0.003 away from the switch
    ++in_region[g];

    // Argument, relative to max(|x|, nu^(2/3)): near the turning point x ~ 2^(1/3) nu^(2/3)
    // (1 - zb), so the rounding of zb = zn/nu alone moves x by about nu^(2/3) eps. Measured:
    // series region at most 0.9 eps, direct method 5.0 eps; bound 16 eps.
    const double scale = std::max(std::hypot(r.v[3], r.v[4]), std::cbrt(nu * nu));
    const double argument_error = std::hypot(x.re - r.v[3], x.im - r.v[4]) / scale;
    EXPECT_LE(argument_error, 16.0 * eps) << describe(file, r);
    argument[g].add(argument_error, r);

    // Exponent, relative to max(|zeta1| + |zeta2|, 1): its absolute error is the relative error
    // of exp(zeta1 - zeta2), and the difference of zeta1 and zeta2 rounds at (|zeta1| + |zeta2|)
    // eps. Measured: series region at most 0.5 eps, direct method 2.0 eps; bound 8 eps.
    const double size = std::max(complex_abs(zeta1) + complex_abs(zeta2), 1.0);
    const complex_pair difference = minus(zeta1, zeta2);
    const double exponent_error =
        std::hypot(difference.re - r.v[5], difference.im - r.v[6]) / size;
    EXPECT_LE(exponent_error, 8.0 * eps) << describe(file, r);
    exponent[g].add(exponent_error, r);

    // a_sum = 1 + O(nu^-2): the error of the small tail hardly shows. Measured: at most 0.1 eps
    // (the routine's final rounding and the reference's usually agree); bound 4 eps, which
    // allows both roundings and a tail error of 1e-12 relative at nu = 100.
    const double a_sum_error = relative_error(a_sum, {r.v[13], r.v[14]});
    EXPECT_LE(a_sum_error, 4.0 * eps) << describe(file, r);
    a_error[g].add(a_sum_error, r);

    // b_sum, led by B_0(zeta) = -zeta^(-1/2) (u_1(t) + 5/(48 zeta^(3/2))). Series region: no
    // cancellation, measured at most 5.2e-16, bound 2e-15. Direct method: near the switch
    // |w^2| = 1/4 the two terms of B_0 (each ~1.5) cancel to ~0.007, and zeta^(3/2), itself the
    // difference ln((1 + w)/zb) - w of terms ~10 times larger, carries ~20 eps: ~4000 eps
    // expected there; measured at most 2.0e-12 (at |w^2| = 0.30, zb = 1.1 - 0.1i), 9e-13 at
    // |w^2| = 0.254; bound 5e-12.
    const double b_sum_error = relative_error(b_sum, {r.v[15], r.v[16]});
    EXPECT_LE(b_sum_error, g == 0 ? 2e-15 : 5e-12) << describe(file, r);
    b_error[g].add(b_sum_error, r);

    // J: the data drops points where the two terms cancel by more than a factor 10, so this is
    // the error of phi and a_sum, with b_sum's weighted down by its term's relative size
    // ~nu^(-4/3) |Ai'/Ai| |B_0|. Measured: series region at most 4.4e-16, bound 2e-15; direct
    // method 1.8e-15 (b_sum's error near the switch), bound 5e-15.
    const complex_pair a_term = product(a_sum, {r.v[7], r.v[8]});
    const complex_pair b_term = product(b_sum, {r.v[9], r.v[10]});
    const complex_pair j = product(phi, {a_term.re + b_term.re, a_term.im + b_term.im});
    const double value_error = relative_error(j, {r.v[11], r.v[12]});
    EXPECT_LE(value_error, g == 0 ? 2e-15 : 5e-15) << describe(file, r);
    value[g].add(value_error, r);
  }
  EXPECT_GT(in_region[0], 0) << "no point of the series region";
  EXPECT_GT(in_region[1], 0) << "no point of the direct region";
  for (const auto* group : {value, a_error, b_error, argument, exponent})
    for (int k = 0; k < 2; ++k) group[k].report();
}

}  // namespace
}  // namespace bessel
