// i_miller_series_normalized: values for integer and fractional orders, both scalings, one to
// three members, and the index estimates' limit.
#include "bessel/continuation/i_miller_series_normalized.hpp"

#include "bessel/core/precision_parameters.hpp"
#include "tests/support/routine_call.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bessel {
namespace {

// mpmath references. Integer orders: 1e-14. A fractional order's Neumann weights start from
// exp(ln Gamma(n + 2f + 1) - ln Gamma(n + 1) - ln Gamma(2f + 1)) at n ~ 40, whose exponent near
// 100 carries about 100 eps into the normalisation: 5e-14.
TEST(IMillerSeriesNormalized, AgreesWithTheReference) {
  const struct {
    complex_pair z;
    double order;
    std::vector<complex_pair> expected;
  } cases[] = {
      {{5.0, 0.0}, 0.0, {{27.239871823604447, 0.0}, {24.335642142450527, 0.0}}},
      {{3.0, 4.0}, 0.0, {{-3.3924877882755196, -1.3239458916287265}, {-3.0683095812730114, -1.5310157285037969}}},
      {{0.0, 10.0}, 0.0, {{-0.24593576445134834, 0.0}, {0.0, 0.043472746168861437}}},
      {{0.0, 10.0}, 0.3, {{-0.17340699070453134, -0.088355274884202567}, {-0.065825879349629131, 0.12919056234569666}, {-0.20699653691441252, -0.10547000351510609}}},
      {{5.0, 0.0}, 1.3, {{22.53616036670386, 0.0}}},
  };
  for (const auto& c : cases) {
    for (int scaling : {1, 2}) {
      sequence_storage out(static_cast<int>(c.expected.size()));
      EXPECT_EQ(method_flag(i_miller_series_normalized, c.z, c.order, scaling, out), 0);
      const double factor = scaling == 2 ? std::exp(-c.z.re) : 1.0;
      for (std::size_t k = 0; k < c.expected.size(); ++k) {
        const complex_pair exact{c.expected[k].re * factor, c.expected[k].im * factor};
        const double tolerance = c.order == std::floor(c.order) ? 1e-14 : 5e-14;
        EXPECT_LE(relative_error(out[static_cast<int>(k)], exact), tolerance)
            << c.z.re << " " << c.z.im << " order " << c.order << " member " << k;
      }
    }
  }
}

// Far outside its region the first estimate does not settle within 80 steps: nothing written.
TEST(IMillerSeriesNormalized, EstimateLimit) {
  sequence_storage out(2, -7.0);
  EXPECT_EQ(method_flag(i_miller_series_normalized, {0.0, 2000.0}, 0.0, 1, out), -2);
  EXPECT_EQ(out.re[0], -7.0);
  EXPECT_EQ(out.re[1], -7.0);
}

}  // namespace
}  // namespace bessel
