// The C++ interface against the C interface under it: the same bits and statuses for sequences
// and single values, each enum mapped to its C value, a length beyond int refused.
#include "tolvane/bessel.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <complex>
#include <cstring>
#include <string>

namespace {

namespace tb = tolvane::bessel;

// Bitwise, so that NaN results of failed calls can be compared too, and 0.0 is told from -0.0.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Passes the same arguments through both interfaces. The enums are cast to int for the C calls, so
// the test also fixes their numeric values.
TEST(CppApi, SequencesAndValuesMatchTheCInterface) {
  // The origin is there as a failing argument for K, and -0.0 in (-1, -0.0) puts the point on the
  // lower side of the cut.
  const std::complex<double> points[] = {{0.5, 0.0}, {-1.0, -0.0}, {-3.0, 4.0}, {0.0, 0.0},
                                         {40000.0, 1.0}, {1e-310, 0.0}};
  for (const std::complex<double> z : points) {
    for (const tb::scaling scale : {tb::scaling::unscaled, tb::scaling::scaled}) {
      // Pairs a C++ call with its C function. The C++ side is a plain function pointer, which a
      // lambda without captures converts to.
      struct row {
        const char* name;
        tb::result (*cpp)(std::complex<double>, double, tb::sequence_view, tb::scaling);
        int (*c)(double, double, double, int, int, double*, double*, int*);
      };
      // The lambdas select the overload that takes a sequence_view, since tb::k also has one
      // returning a single value, and they bind the Hankel kind, which has no place in the common
      // signature.
      const row rows[] = {
          {"k", [](std::complex<double> w, double o, tb::sequence_view v, tb::scaling s) {
             return tb::k(w, o, v, s); }, tolvane_bessel_k},
          {"i", [](std::complex<double> w, double o, tb::sequence_view v, tb::scaling s) {
             return tb::i(w, o, v, s); }, tolvane_bessel_i},
          {"j", [](std::complex<double> w, double o, tb::sequence_view v, tb::scaling s) {
             return tb::j(w, o, v, s); }, tolvane_bessel_j},
          {"y", [](std::complex<double> w, double o, tb::sequence_view v, tb::scaling s) {
             return tb::y(w, o, v, s); }, tolvane_bessel_y},
          {"h1", [](std::complex<double> w, double o, tb::sequence_view v, tb::scaling s) {
             return tb::hankel(tb::hankel_kind::first, w, o, v, s); }, tolvane_bessel_h1},
          {"h2", [](std::complex<double> w, double o, tb::sequence_view v, tb::scaling s) {
             return tb::hankel(tb::hankel_kind::second, w, o, v, s); }, tolvane_bessel_h2},
      };
      for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " z=" + std::to_string(z.real()));
        // Left uninitialised: both calls must fill all 4 members, with numbers or with NaN, for
        // the comparison below to hold.
        double re[4];
        double im[4];
        const tb::result result = r.cpp(z, 0.25, tb::sequence_view{re, im, 4}, scale);
        double c_re[4];
        double c_im[4];
        int c_underflow = -1;
        const int c_status =
            r.c(z.real(), z.imag(), 0.25, 4, static_cast<int>(scale), c_re, c_im, &c_underflow);
        ASSERT_EQ(static_cast<int>(result.status), c_status);
        EXPECT_EQ(result.underflow_count, c_underflow);
        // has_values must agree with the C convention that only statuses 0 and 3 come with
        // numbers.
        EXPECT_EQ(result.has_values(), c_status == 0 || c_status == 3);
        for (int k = 0; k < 4; ++k) {
          EXPECT_TRUE(same_bits(re[k], c_re[k]) && same_bits(im[k], c_im[k]));
        }
        // One value: member 0 of the sequence.
        double one_re = 0.0;
        double one_im = 0.0;
        const int one_status =
            r.c(z.real(), z.imag(), 0.25, 1, static_cast<int>(scale), &one_re, &one_im,
                &c_underflow);
        // One array serves as both outputs: the real part goes to one[0], the imaginary part to
        // one[1], with a length of 1.
        double one[2];
        const tb::result one_result = r.cpp(z, 0.25, tb::sequence_view{one, one + 1, 1}, scale);
        EXPECT_EQ(static_cast<int>(one_result.status), one_status);
        EXPECT_TRUE(same_bits(one[0], one_re) && same_bits(one[1], one_im));
      }
      // The overload without a view returns the value and status together; it must equal a C
      // sequence call of count 1.
      const tb::value_result kv = tb::k(z, 0.25, scale);
      double kr = 0.0;
      double ki = 0.0;
      int ku = -1;
      EXPECT_EQ(static_cast<int>(kv.status),
                tolvane_bessel_k(z.real(), z.imag(), 0.25, 1, static_cast<int>(scale), &kr, &ki,
                                 &ku));
      EXPECT_TRUE(same_bits(kv.value.real(), kr) && same_bits(kv.value.imag(), ki));
      // A failed call returns NaN, so has_value has to be false exactly when the C result is NaN.
      EXPECT_EQ(kv.has_value(), !std::isnan(kr));

      // The derivative is chosen by an enum here but by a separate function in C, so this checks
      // the mapping to the prime function.
      const tb::value_result bi = tb::airy_bi(z, tb::airy_part::derivative, scale);
      double br = 0.0;
      double bim = 0.0;
      int bu = -1;
      EXPECT_EQ(static_cast<int>(bi.status),
                tolvane_bessel_airy_bi_prime(z.real(), z.imag(), static_cast<int>(scale), &br,
                                             &bim, &bu));
      EXPECT_TRUE(same_bits(bi.value.real(), br) && same_bits(bi.value.imag(), bim));
      const tb::value_result ai = tb::airy_ai(z, tb::airy_part::value, scale);
      EXPECT_EQ(static_cast<int>(ai.status),
                tolvane_bessel_airy_ai(z.real(), z.imag(), static_cast<int>(scale), &br, &bim,
                                       &bu));
      EXPECT_TRUE(same_bits(ai.value.real(), br) && same_bits(ai.value.imag(), bim));
    }
    // Outside the scaling loop because k0_k1 takes no scaling.
    const tb::k0_k1_result pair = tb::k0_k1(z);
    double v[4];
    EXPECT_EQ(static_cast<int>(pair.status),
              tolvane_bessel_k0_k1(z.real(), z.imag(), &v[0], &v[1], &v[2], &v[3]));
    EXPECT_TRUE(same_bits(pair.k0.real(), v[0]) && same_bits(pair.k1.imag(), v[3]));
  }
}

TEST(CppApi, FailedValuesAreNaNAndLengthsBeyondIntAreRefused) {
  // K is singular at the origin, so this valid-looking request must fail. The scaling is omitted
  // and takes its default.
  const tb::value_result at_origin = tb::k({0.0, 0.0}, 0.0);
  EXPECT_EQ(at_origin.status, tb::status::input_error);
  EXPECT_FALSE(at_origin.has_value());
  EXPECT_TRUE(std::isnan(at_origin.value.real()) && std::isnan(at_origin.value.imag()));

  double re[1] = {1.0};
  double im[1] = {1.0};
  // The length is 2147483648, one more than an int can hold, while the arrays have one element. It
  // must be refused before it is narrowed to the int count of the C interface and before storage
  // is touched.
  const tb::result too_long =
      tb::j({1.0, 0.0}, 0.0, tb::sequence_view{re, im, static_cast<std::size_t>(INT_MAX) + 1});
  EXPECT_EQ(too_long.status, tb::status::input_error);
  EXPECT_EQ(re[0], 1.0);  // nothing was written: the length is not a count the library takes

  // A modulus of 2e9 is beyond the accepted range: a failure with a status of its own, distinct
  // from input_error, but again with NaN values.
  const tb::k0_k1_result far = tb::k0_k1({2e9, 0.0});
  EXPECT_EQ(far.status, tb::status::too_large);
  EXPECT_TRUE(std::isnan(far.k0.real()) && std::isnan(far.k1.imag()));

  // The C++ names and version must be the same text as those of the C interface.
  EXPECT_STREQ(tb::status_name(tb::status::reduced_precision), "reduced precision");
  EXPECT_STREQ(tb::version(), tolvane_bessel_version());
}

}  // namespace
