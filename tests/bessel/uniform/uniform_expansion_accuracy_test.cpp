// Accuracy of the two uniform large-order expansions against the committed mpmath data in
// tests/data (tools/generate_uniform_reference.py): the Debye expansion of I and K, and the
// Airy-type expansion of J in the fourth quadrant with exact Airy function values. The files are
// read by column name (tests/support/reference_data.hpp) and every error is held and reported
// through the shared error_report (tests/support/accuracy_harness.hpp).
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "bessel/uniform/airy_uniform_parameters.hpp"
#include "bessel/uniform/debye_parameters.hpp"
#include "tests/support/accuracy_harness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace bessel {
namespace {

using accuracy::eps;
using reference::reference_row;
using reference::reference_table;

reference_table read_table(const char* file) {
  std::string error;
  reference_table table =
      reference::read_reference_table(std::string(REFERENCE_DATA_DIR) + "/" + file, error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_FALSE(table.rows.empty()) << "no cases in " << file;
  return table;
}

// The numbers of one line by column name.
struct columns_of {
  const reference_table& table;
  const reference_row& row;
  double operator()(const char* name) const {
    const int i = table.case_column(name);
    EXPECT_GE(i, 0) << "no column " << name;
    return i < 0 ? std::nan("") : row.fields[i];
  }
  complex_pair pair(const char* re, const char* im) const { return {(*this)(re), (*this)(im)}; }
};

complex_pair minus(const complex_pair& a, const complex_pair& b) {
  return {a.re - b.re, a.im - b.im};
}
complex_pair product(const complex_pair& a, const complex_pair& b) {
  complex_pair c{};
  complex_mul(a, b, c);
  return c;
}

std::string describe(const char* file, const reference_row& r) {
  char text[160];
  std::snprintf(text, sizeof text, "%s:%d: %.17g %.17g %.17g %.17g", file, r.line, r.fields[0],
                r.fields[1], r.fields[2], r.fields[3]);
  return text;
}

// Debye: I = phi exp(zeta2 - zeta1) sum, K = phi exp(zeta1 - zeta2) sum, formed as the callers
// form them, with the line's integer shift (nearest to ln|value|) taken off the real part of the
// exponent so that values of any size compare. The subtraction adds no error of its own beyond
// eps of its small result: where the shift is large, the two lie within a factor 2 (exact).
TEST(UniformExpansionAccuracy, DebyeIAndK) {
  const char* file = "uniform_debye_reference.txt";
  const reference_table table = read_table(file);
  accuracy::error_report report("Debye expansion (error/bound: in 3 (1 + |zeta1| + |zeta2|) eps)");
  const int group[2] = {report.add_group("Debye I"), report.add_group("Debye K")};
  for (const reference_row& r : table.rows) {
    const columns_of v{table, r};
    const double nu = v("nu");
    const int kind = static_cast<int>(v("kind"));
    debye_work work;
    int term_count = 0;
    debye_pieces pieces{};
    debye_parameters(v.pair("re_z", "im_z"), nu, kind, 0, compute_precision_parameters().tolerance,
                     term_count, pieces, work.view());
    const complex_pair& phi = pieces.phi;
    const complex_pair& zeta1 = pieces.zeta1;
    const complex_pair& zeta2 = pieces.zeta2;
    const complex_pair& sum = pieces.sum;
    const complex_pair exponent = kind == 1 ? minus(zeta2, zeta1) : minus(zeta1, zeta2);
    complex_pair e{};
    complex_exp({exponent.re - v("shift"), exponent.im}, e);
    const double error = relative_error(product(product(phi, e), sum), v.pair("re", "im"));
    // The exponent is the difference of zeta1 and zeta2 (|zeta1| + |zeta2| from 232 to 1e5 in
    // the data), each rounded, and z/nu rounded before them: its absolute error, which is the
    // relative error of the value, is about (|zeta1| + |zeta2|) eps and dwarfs the few eps of
    // phi and of the sum. Measured: at most 1.0 (1 + |zeta1| + |zeta2|) eps, i.e. 1.6e-11 at
    // |zeta1| + |zeta2| = 1e5; bound 3 (1 + |zeta1| + |zeta2|) eps.
    const double size = 1.0 + complex_abs(zeta1) + complex_abs(zeta2);
    report.check(error, 3.0 * size * eps, 1ull << group[kind - 1], r.line,
                 [&] { return describe(file, r); });
  }
  report.finish();
}

// Airy type: J(nu, zn) = phi (a_sum Ai(x) + b_sum Ai'(x)) with the exact x, Ai(x), Ai'(x) of the
// data (all of one line scaled by one factor, which the relative error does not see); a_sum and
// b_sum against the same truncated sums formed at high precision; the Airy argument against the
// exact x; zeta1 - zeta2 against the exact (2/3) nu zeta^(3/2).
TEST(UniformExpansionAccuracy, AiryTypeJ) {
  const char* file = "uniform_airy_reference.txt";
  const reference_table table = read_table(file);
  const double tolerance = compute_precision_parameters().tolerance;
  // Index 0: the power series in w^2 = 1 - zb^2, |w^2| <= 1/4; 1: the direct method.
  accuracy::error_report report("Airy-type expansion");
  int value[2], a_error[2], b_error[2], argument[2], exponent[2];
  for (int g = 0; g < 2; ++g) {
    const std::string region = g == 0 ? "Airy series region, " : "Airy direct region, ";
    value[g] = report.add_group(region + "J");
    a_error[g] = report.add_group(region + "a_sum");
    b_error[g] = report.add_group(region + "b_sum");
    argument[g] = report.add_group(region + "argument");
    exponent[g] = report.add_group(region + "exponent");
  }
  int in_region[2] = {0, 0};
  for (const reference_row& r : table.rows) {
    const columns_of v{table, r};
    const auto where = [&] { return describe(file, r); };
    const double nu = v("nu");
    const complex_pair zn = v.pair("re_z", "im_z");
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
    const complex_pair exact_x = v.pair("re_x", "im_x");
    const double scale = std::max(accuracy::modulus(exact_x), std::cbrt(nu * nu));
    report.check(normwise_error(x, exact_x, scale), 16.0 * eps, 1ull << argument[g],
                 r.line, where);

    // Exponent, relative to max(|zeta1| + |zeta2|, 1): its absolute error is the relative error
    // of exp(zeta1 - zeta2), and the difference of zeta1 and zeta2 rounds at (|zeta1| + |zeta2|)
    // eps. Measured: series region at most 0.5 eps, direct method 2.0 eps; bound 8 eps.
    const double size = std::max(complex_abs(zeta1) + complex_abs(zeta2), 1.0);
    report.check(normwise_error(minus(zeta1, zeta2),
                                          v.pair("re_exponent", "im_exponent"), size),
                 8.0 * eps, 1ull << exponent[g], r.line, where);

    // a_sum = 1 + O(nu^-2): the error of the small tail hardly shows. Measured: at most 0.1 eps
    // (the routine's final rounding and the reference's usually agree); bound 4 eps, which
    // allows both roundings and a tail error of 1e-12 relative at nu = 100.
    report.check(relative_error(a_sum, v.pair("re_a_sum", "im_a_sum")), 4.0 * eps,
                 1ull << a_error[g], r.line, where);

    // b_sum, led by B_0(zeta) = -zeta^(-1/2) (u_1(t) + 5/(48 zeta^(3/2))). Series region: no
    // cancellation, measured at most 5.2e-16, bound 2e-15. Direct method: near the switch
    // |w^2| = 1/4 the two terms of B_0 (each ~1.5) cancel to ~0.007, and zeta^(3/2), itself the
    // difference ln((1 + w)/zb) - w of terms ~10 times larger, carries ~20 eps: ~4000 eps
    // expected there; measured at most 2.0e-12 (at |w^2| = 0.30, zb = 1.1 - 0.1i), 9e-13 at
    // |w^2| = 0.254; bound 5e-12.
    report.check(relative_error(b_sum, v.pair("re_b_sum", "im_b_sum")), g == 0 ? 2e-15 : 5e-12,
                 1ull << b_error[g], r.line, where);

    // J: the data drops points where the two terms cancel by more than a factor 10, so this is
    // the error of phi and a_sum, with b_sum's weighted down by its term's relative size
    // ~nu^(-4/3) |Ai'/Ai| |B_0|. Measured: series region at most 4.4e-16, bound 2e-15; direct
    // method 1.8e-15 (b_sum's error near the switch), bound 5e-15.
    const complex_pair a_term = product(a_sum, v.pair("re_ai", "im_ai"));
    const complex_pair b_term = product(b_sum, v.pair("re_ai_prime", "im_ai_prime"));
    const complex_pair j = product(phi, {a_term.re + b_term.re, a_term.im + b_term.im});
    report.check(relative_error(j, v.pair("re_j", "im_j")), g == 0 ? 2e-15 : 5e-15,
                 1ull << value[g], r.line, where);
  }
  EXPECT_GT(in_region[0], 0) << "no point of the series region";
  EXPECT_GT(in_region[1], 0) << "no point of the direct region";
  report.finish();
}

}  // namespace
}  // namespace bessel
