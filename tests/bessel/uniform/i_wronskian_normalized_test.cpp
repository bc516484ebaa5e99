// i_wronskian_normalized and i_ratios_backward: I sequences from backward ratios and the
// Wronskian with K, against mpmath; the failure when the K pair underflows.
#include "bessel/uniform/i_wronskian_normalized.hpp"

#include "bessel/core/precision_parameters.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace bessel {
namespace {

int run(const complex_pair& z, double order, int scaling, sequence_storage& out) {
  const precision_parameters p = compute_precision_parameters();
  sequence_storage kpair(2);
  int flag = -99;
  i_wronskian_normalized(z, order, scaling, static_cast<int>(out.re.size()), out.view(), flag,
                         kpair.view(), p);
  return flag;
}

// mpmath references. 1e-14 relative: the ratios are accurate to a few eps, the K pair to about
// 1e-15, and the product runs over at most four members.
TEST(IWronskianNormalized, AgreesWithTheReference) {
  const struct {
    complex_pair z;
    double order;
    std::vector<complex_pair> plain;   // I(order + k, z)
    std::vector<complex_pair> scaled;  // exp(-Re z) I(order + k, z)
  } cases[] = {
      {{30.0, 10.0}, 1.5,
       {{-670106489254.42623, -303000954720.72939}, {-624578393833.45079, -298050814583.33382}, {-561517189450.24192, -289522252224.90185}},
       {{-0.062706038754160705, -0.02835368693475199}, {-0.058445691239772035, -0.027890471484265286}, {-0.052544661493981636, -0.027092400774100799}}},
      {{25.0, 0.0}, 2.0,
       {{5321931396.0760142, 0.0}, {4806356106.5065391, 0.0}, {4168405930.5144448, 0.0}, {3472466208.7419167, 0.0}},
       {{0.073910684481893287, 0.0}, {0.066750403802189846, 0.0}, {0.057890587569367724, 0.0}, {0.048225415779992175, 0.0}}},
      {{40.0, 30.0}, 0.3,
       {{-2221563733116054.2, -13110368102356010.0}, {-2066838075718898.6, -12963837716569914.0}},
       {{-0.0094379897389850568, -0.055697488116083269}, {-0.0087806603339790622, -0.055074975128099392}}},
  };
  for (const auto& c : cases) {
    for (int scaling : {1, 2}) {
      const std::vector<complex_pair>& expected = scaling == 1 ? c.plain : c.scaled;
      for (int count : {1, static_cast<int>(expected.size())}) {
        sequence_storage out(count);
        EXPECT_EQ(run(c.z, c.order, scaling, out), 0);
        for (int k = 0; k < count; ++k) {
          EXPECT_LE(relative_error(out[k], expected[k]), 1e-14)
              << c.z.re << " " << c.z.im << " scaling " << scaling << " count " << count
              << " member " << k;
        }
      }
    }
  }
}

// Far out on the right the unscaled K pair underflows in the guarded mode: the I values would
// overflow, which is reported as -1.
TEST(IWronskianNormalized, UnderflowingKPairMeansOverflow) {
  sequence_storage out(2);
  EXPECT_EQ(run({700.0, 0.0}, 0.0, 1, out), -1);
}

// The ratios themselves: I(nu + 1)/I(nu) at 25, nu = 2..5 (from the mpmath values above).
TEST(IRatiosBackward, Ratios) {
  const precision_parameters p = compute_precision_parameters();
  sequence_storage ratios(3);
  i_ratios_backward({25.0, 0.0}, 2.0, 3, ratios.view(), p.tolerance);
  const double exact[3] = {4806356106.5065391 / 5321931396.0760142,
                           4168405930.5144448 / 4806356106.5065391,
                           3472466208.7419167 / 4168405930.5144448};
  for (int k = 0; k < 3; ++k) {
    EXPECT_LE(relative_error(ratios[k], {exact[k], 0.0}), 4e-15) << k;
    EXPECT_EQ(ratios.im[k], 0.0);
  }
}

}  // namespace
}  // namespace bessel
