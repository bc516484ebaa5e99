// The out-of-line parts of the large-order continuation (k_large_order_continuation.hpp): the
// join of a member's two terms, and the I terms that lie below the exponent range but still count
// in their members, for scaling 2.
//
// Method: the join brings a scaled K term to the member's scale (combine_continuation_terms) and
// drops a member only when both of its terms lie below e^(-exp_limit). An I term below the range
// is kept where the member's K term, at the result's scale, lies above e^(-exp_limit) and the I
// term is not below tolerance times it; it is formed at the lowest scale level (times
// 1/tolerance) as exp(E - ln tolerance), so that the exponential is a normal double down to
// tolerance e^(-exp_limit).
// Out of line on purpose: inlined into the expansions' sequence code (twice for the join), these
// make those functions too large for the JVM engine, whose JIT skips methods above 8000 bytes of
// bytecode.
//
// Accuracy: that of the large-order paths (k_large_order_accuracy_test.cpp, entries_range.txt).
#include "bessel/uniform/k_large_order_continuation.hpp"

#include <cmath>

#if defined(__GNUC__)
#define NOINLINE __attribute__((noinline))
#else
#define NOINLINE
#endif

namespace bessel {
namespace large_order {

// True when, for scaling 2, an I term of size e^log_i below the exponent range (or failing the
// underflow test at the lowest level) still counts in its member: the member's K term k_term (as
// stored: e^(zt) K, or e^(-zt) K when shifted) brought to the result's scale lies above
// e^(-exp_limit), and the I term is not below tolerance times it. Down to e^(-exp_limit) times
// tolerance the term is formed at the lowest scale level as a normal double; beside such a K term
// its own underflow costs nothing.
NOINLINE
bool i_term_significant(const inputs& in, const complex_pair& k_term, double log_i) {
  if (in.scaling != 2 || is_zero(k_term)) return false;
  const double log_tolerance = std::log(in.precision.tolerance);
  if (!(log_i >= -in.precision.exp_limit + log_tolerance)) return false;
  const double log_k = std::log(complex_abs(k_term)) - (in.shifted ? 0.0 : 2.0 * in.zt.re);
  return log_k > -in.precision.exp_limit && log_i >= log_k + log_tolerance;
}

// factor exp(E) times 1/tolerance for E below the exponent range, exp(E) itself being subnormal
// there: the exponent is raised before the exponential.
NOINLINE
complex_pair term_below_range(const complex_pair& factor, const complex_pair& exponent,
                              double tolerance) {
  const double magnitude = std::exp(exponent.re - std::log(tolerance));
  return complex_product(factor,
                         {magnitude * std::cos(exponent.im), magnitude * std::sin(exponent.im)});
}

// Member `next` = k_factor K term + i_part, the K term first brought to the result's scale
// for scaling 2; then the member below.
NOINLINE
void continuation_join::join(const complex_pair& i_part, int& flag) {
  complex_pair k_term = values.get(next - 1);
  complex_pair i_term = i_part;
  if (in.scaling == 2 && in.shifted) {
    // The K term is at the member's scale already; a member whose two terms are both below
    // the underflow threshold is dropped as a whole, as combine_continuation_terms does.
    if (!(std::fmax(complex_abs(k_term), complex_abs(i_term)) > underflow_limit)) {
      k_term = {0.0, 0.0};
      i_term = {0.0, 0.0};
      flag = flag + 1;
    }
  } else if (in.scaling == 2) {
    int indicator = 0;
    // K terms are formed by logarithms down to tolerance e^(-exp_limit) rather than to
    // e^(-scale_limit): a K term between the two may be the larger term of the member, or
    // count beside an I term near the bottom of the range (below e^(-exp_limit) it is
    // subnormal, its absolute error below the smallest subnormal).
    combine_continuation_terms(in.zt, k_term, i_term, indicator, underflow_limit,
                               lowest_k_term, counter);
    flag = flag + indicator;
  }
  values.set(next - 1, continued_member(k_factor, k_term, i_term));
  next = next - 1;
  k_factor = negated(k_factor);
}

}  // namespace large_order
}  // namespace bessel
