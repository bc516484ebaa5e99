// k_real_axis: on the positive real axis it must give the complex methods' bits (every output
// double, signed zeros included, and the flag), and it must hand back exactly the requests it
// documents as staying complex. The complex results come from the methods of
// k_right_half_plane_methods.hpp called directly, which the real path does not enter.
#include "bessel/core/k_real_axis.hpp"

#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/integer_part.hpp"
#include "bessel/core/k_right_half_plane_methods.hpp"
#include "bessel/core/precision_parameters.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace bessel {
namespace {

std::uint64_t bits_of(double v) {
  std::uint64_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// k_right_half_plane's complex methods alone, as it composes them.
int complex_methods(const complex_pair& z, double order, int scaling, sequence_storage& out) {
  const precision_parameters p = compute_precision_parameters();
  scale_table storage;
  const double modulus = complex_abs(z);
  const double inverse = 1.0 / modulus;
  const complex_pair two_over_z{(z.re * inverse + z.re * inverse) * inverse,
                                (-z.im * inverse + (-z.im * inverse)) * inverse};
  const int whole = integer_part(order + 0.5);
  const double nu = order - whole;
  const double nu_squared = (std::fabs(nu) > p.tolerance) ? nu * nu : 0.0;
  const k_problem problem{z, order, scaling, static_cast<int>(out.re.size()), out.view(), p,
                          scale_table_for(p.tolerance, storage), modulus, two_over_z, whole, nu,
                          nu_squared};
  int flag = 0;
  k_start_pair start{};
  if (std::fabs(nu) == 0.5 || modulus > 2.0) {
    if (!k_miller_start(problem, start)) return -2;
  } else if (!k_temme_start(problem, start)) {
    return 0;
  }
  k_forward_to_members(problem, start, flag);
  return flag;
}

bool real_path(const complex_pair& z, double order, int scaling, sequence_storage& out,
               int& flag) {
  flag = -99;
  return k_real_axis(z, order, scaling, static_cast<int>(out.re.size()), out.view(), flag,
                     compute_precision_parameters());
}

// A grid across every boundary the real path shares with the complex one: the top scale level of
// the series (x near 3.56e-289), |z| = tolerance, the series radius 2, the start-index radius
// r2 ~ 28.667, the guarded-mode limit scale_limit ~ 664.87 (with scaling 2 beyond it), the scale
// levels of long sequences; integer orders (nu = 0), half-odd orders, fractional orders, counts
// 1 to 12, both scalings, Im z = +0 and -0.
TEST(KRealAxis, GivesTheComplexMethodsBitsWhereverItApplies) {
  const double xs[] = {2.3e-305, 1e-300, 3.5e-289, 3.6e-289, 1e-200, 1e-17, 2.220446049250313e-16,
                       1e-8,     0.3,    1.0,      1.999,    2.0,    std::nextafter(2.0, 3.0),
                       2.5,      7.0,    17.0,     21.78,    28.666, 28.667, 29.0, 100.0, 400.0,
                       664.0,    664.87, 680.0,    700.0,    705.0,  1e4,    1e6};
  const double orders[] = {0.0, 1.0, 2.0, 5.0, 17.0, 40.0, 85.0, 0.5, 1.5, 3.5, 0.25, 1.0 / 3.0,
                           0.75, 2.2, 30.7};
  const int counts[] = {1, 2, 3, 12};
  long compared = 0;
  for (double x : xs) {
    for (double im : {0.0, -0.0}) {
      for (double order : orders) {
        for (int count : counts) {
          for (int scaling : {1, 2}) {
            sequence_storage expected(count, 7.0), actual(count, 7.0);
            int flag = 0;
            if (!real_path({x, im}, order, scaling, actual, flag)) continue;
            ++compared;
            const int expected_flag = complex_methods({x, im}, order, scaling, expected);
            ASSERT_EQ(flag, expected_flag) << "x " << x << " im " << im << " order " << order;
            for (int k = 0; k < count; ++k) {
              ASSERT_EQ(bits_of(actual.re[k]), bits_of(expected.re[k]))
                  << "re, member " << k << ", x " << x << " im " << im << " order " << order
                  << " count " << count << " scaling " << scaling;
              ASSERT_EQ(bits_of(actual.im[k]), bits_of(expected.im[k]))
                  << "im, member " << k << ", x " << x << " im " << im << " order " << order
                  << " count " << count << " scaling " << scaling;
            }
          }
        }
      }
    }
  }
  // Most of the grid (6,960 requests) is real: the integer and half-odd orders everywhere,
  // fractional orders beyond 2; not the guarded mode, fractional orders inside the series radius
  // and the long sequences that overflow at the smallest x.
  EXPECT_GT(compared, 4000);
}

// The requests that stay complex, and a neighbour of each that does not: nothing is written when
// the real path declines.
TEST(KRealAxis, HandsBackExactlyTheRequestsThatStayComplex) {
  const double scale_limit = compute_precision_parameters().scale_limit;
  const struct {
    const char* why;
    double x;
    double order;
    int scaling;
    bool real;
  } cases[] = {
      {"guarded mode: unscaled beyond scale_limit", std::nextafter(scale_limit, 1e3), 0.0, 1, false},
      {"at scale_limit, not guarded", scale_limit, 0.0, 1, true},
      {"scaled beyond scale_limit is not guarded", 700.0, 0.0, 2, true},
      {"fractional order in the series", 1.0, 0.25, 1, false},
      {"fractional order beyond the series radius", 2.5, 0.25, 1, true},
      {"order -0.0 in the series (its zeros carry the other sign)", 1.0, -0.0, 1, false},
      {"order -0.0 beyond the series radius", 3.0, -0.0, 1, true},
      {"half-odd order in the series radius: closed form", 1.0, 0.5, 1, true},
      {"fractional part below -1/2: 1/4 - nu^2 < 0", 5.0, 0.49999999999, 1, false},
      {"integer order in the series", 1.0, 3.0, 2, true},
  };
  for (const auto& c : cases) {
    sequence_storage out(3, 7.0);
    int flag = 0;
    EXPECT_EQ(real_path({c.x, 0.0}, c.order, c.scaling, out, flag), c.real) << c.why;
    if (!c.real) {
      EXPECT_EQ(flag, -99) << c.why;
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(out.re[k], 7.0) << c.why;
        EXPECT_EQ(out.im[k], 7.0) << c.why;
      }
    } else {
      EXPECT_EQ(flag, 0) << c.why;
      for (int k = 0; k < 3; ++k) {
        EXPECT_GT(out.re[k], 0.0) << c.why;
        EXPECT_EQ(bits_of(out.im[k]), 0u) << c.why << ": imaginary part +0";
      }
    }
  }
}

}  // namespace
}  // namespace bessel
