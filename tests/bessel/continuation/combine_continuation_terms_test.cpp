// combine_continuation_terms: e^(-2v) applied by logarithms, the scale_limit cut, and the
// underflow of both terms together.
#include "bessel/continuation/combine_continuation_terms.hpp"

#include "bessel/core/precision_parameters.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace bessel {
namespace {

constexpr double bound = 1000.0 * 2.23e-308 / 2.22e-16;

struct outcome {
  complex_pair k_term, i_term;
  int indicator, counter;
};

// Both terms are taken by value because the routine rewrites them in place; the copies come back
// with the two integers.
outcome combine(const complex_pair& v, complex_pair k_term, complex_pair i_term, int counter) {
  const double scale_limit = compute_precision_parameters().scale_limit;
  // Starts at a value no test expects, so an indicator of 0 shows that the routine stored it.
  int indicator = -1;
  combine_continuation_terms(v, k_term, i_term, indicator, bound, scale_limit, counter);
  return {k_term, i_term, indicator, counter};
}

TEST(CombineContinuationTerms, FormsTheKTermByLogarithms) {
  const complex_pair v{3.0, 0.5};
  const outcome r = combine(v, {2.0, -1.0}, {0.25, 0.5}, 1);
  // (2 - i) e^(-6 - i)
  const complex_pair expected{std::exp(-6.0) * (2.0 * std::cos(1.0) - std::sin(1.0)),
                              std::exp(-6.0) * (-2.0 * std::sin(1.0) - std::cos(1.0))};
  EXPECT_LE(relative_error(r.k_term, expected), 1e-15);
  EXPECT_EQ(r.i_term.re, 0.25);
  EXPECT_EQ(r.i_term.im, 0.5);
  EXPECT_EQ(r.indicator, 0);
  // One more than the 1 passed in: a K term that survives the logarithms is counted.
  EXPECT_EQ(r.counter, 2);
}

TEST(CombineContinuationTerms, Boundaries) {
  const double scale_limit = compute_precision_parameters().scale_limit;
  const struct {
    const char* why;
    complex_pair v, k_term, i_term;
    int indicator, counter;  // expected; the counter starts at 2
    bool k_zero, i_zero;
  } cases[] = {
      {"zero K term stays zero, counter unchanged", {1.0, 0.0}, {0.0, -0.0}, {1.0, 0.0}, 0, 2, true, false},
      {"below -scale_limit: K term dropped, not counted", {0.5 * scale_limit + 1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, 0, 2, true, false},
      {"both at the bound: member underflows", {1.0, 0.0}, {0.0, 0.0}, {bound, 0.0}, 1, 0, true, true},
      {"both below the bound", {0.5 * scale_limit + 1.0, 0.0}, {1.0, 0.0}, {0.0, 1e-300}, 1, 0, true, true},
      {"I term just above the bound survives", {1.0, 0.0}, {0.0, 0.0}, {bound * 1.0000001, 0.0}, 0, 2, true, false},
  };
  for (const auto& c : cases) {
    // Starting at 2 separates the results: 2 is unchanged, 3 would be a counted K term, 0 a reset
    // on underflow.
    const outcome r = combine(c.v, c.k_term, c.i_term, 2);
    EXPECT_EQ(r.indicator, c.indicator) << c.why;
    EXPECT_EQ(r.counter, c.counter) << c.why;
    // Compares equal for -0.0 too, which the first case passes in.
    EXPECT_EQ(r.k_term.re == 0.0 && r.k_term.im == 0.0, c.k_zero) << c.why;
    EXPECT_EQ(r.i_term.re == 0.0 && r.i_term.im == 0.0, c.i_zero) << c.why;
  }
}

}  // namespace
}  // namespace bessel
