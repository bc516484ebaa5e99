// The I, J, Hankel and Y entries: the origin, exact factors for integer orders, conjugate
// symmetry, the Hankel rotation on the imaginary axis and its large-order branch, Y's scaled form
// where its K term vanishes, and the statuses.
#include "bessel/core/bessel_k.hpp"
#include "bessel/entries/bessel_h.hpp"
#include "bessel/entries/bessel_i_j.hpp"
#include "bessel/entries/bessel_y.hpp"
#include "tests/support/routine_call.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace bessel {
namespace {

// H of kind 1 or 2 through the tests' entry table.
entry hankel(int kind) { return kind == 1 ? entry::h1 : entry::h2; }

TEST(Entries, OriginForOrderZero) {
  sequence_storage i(2, -7.0), j(2, -7.0);
  EXPECT_EQ(call_entry(entry::i, {0.0, 0.0}, 0.0, 1, i).status, 0);
  EXPECT_EQ(call_entry(entry::j, {0.0, 0.0}, 0.0, 1, j).status, 0);
  EXPECT_EQ(i.re[0], 1.0);
  EXPECT_EQ(j.re[0], 1.0);
  EXPECT_EQ(i.re[1], 0.0);
  EXPECT_EQ(j.re[1], 0.0);
}

// For Re z < 0 and an integer order, I(n, z) = (-1)^n I(n, -z): the factor is exactly +-1.
TEST(Entries, IntegerOrderFactorsOfTheIEntry) {
  sequence_storage left(3), right(3);
  call_entry(entry::i, {-2.5, 0.75}, 2.0, 1, left);
  call_entry(entry::i, {2.5, -0.75}, 2.0, 1, right);
  for (int k = 0; k < 3; ++k) {
    const double sign = (k % 2 == 0) ? 1.0 : -1.0;
    EXPECT_EQ(left.re[k], sign * right.re[k]) << k;
    EXPECT_EQ(left.im[k], sign * right.im[k]) << k;
  }
}

// J and Y of conj z are the conjugates of J and Y of z, bit for bit.
TEST(Entries, ConjugateSymmetryOfJAndY) {
  for (const complex_pair z : {complex_pair{2.5, 1.5}, complex_pair{-3.0, 4.0},
                               complex_pair{30.0, 40.0}}) {
    for (double order : {0.3, 2.0, 90.0}) {
      sequence_storage a(3), b(3), c(3), d(3);
      call_entry(entry::j, z, order, 1, a);
      call_entry(entry::j, {z.re, -z.im}, order, 1, b);
      call_entry(entry::y, z, order, 1, c);
      call_entry(entry::y, {z.re, -z.im}, order, 1, d);
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(b.re[k], a.re[k]) << z.re << " " << z.im << " " << order;
        EXPECT_EQ(b.im[k], -a.im[k]) << z.re << " " << z.im << " " << order;
        EXPECT_EQ(d.re[k], c.re[k]) << z.re << " " << z.im << " " << order;
        EXPECT_EQ(d.im[k], -c.im[k]) << z.re << " " << z.im << " " << order;
      }
    }
  }
}

// On the imaginary axis each kind is K of a real argument rotated: H1(nu, i y) =
// (2/(pi i)) e^(-i pi nu/2) K(nu, y) above the axis, H2(nu, -i y) its mirror below (mpmath K);
// 1e-14. The same at order 100 goes through the large-order K, whose exponent of size ~100
// costs about 100 eps: 1e-13.
TEST(Entries, HankelOnTheImaginaryAxis) {
  const struct {
    complex_pair z;
    double order;
    int kind;
    complex_pair exact;
  } cases[] = {
      {{0.0, 50.0}, 0.5, 1, {-1.5389197253412839e-23, -1.5389197253412839e-23}},
      {{0.0, -50.0}, 0.5, 2, {-1.5389197253412839e-23, 1.5389197253412839e-23}},
      {{0.0, 20.0}, 100.0, 1, {0.0, -1.0874329259305936e+55}},
  };
  for (const auto& c : cases) {
    sequence_storage out(1);
    EXPECT_EQ(call_entry(hankel(c.kind), c.z, c.order, 1, out).status, 0);
    const double tolerance = c.order > 85.0 ? 1e-13 : 1e-14;
    EXPECT_LE(relative_error(out[0], c.exact), tolerance) << c.z.im << " kind " << c.kind;
  }
  // Large order off the axis, both kinds (mpmath): the continuation for the second kind.
  sequence_storage first(1), second(1);
  call_entry(entry::h1, {200.0, -10.0}, 100.0, 1, first);
  call_entry(entry::h2, {200.0, -10.0}, 100.0, 1, second);
  EXPECT_LE(relative_error(first[0], {40.550737595813429, -348.35686470826503}), 1e-13);
  EXPECT_LE(relative_error(second[0], {5.1600501512698766e-7, 1.0438435878298632e-5}), 1e-12);
}

// With |2 Im z| >= exp_limit the scaled K term of Y is exactly zero: Y comes from its I term alone
// and stays accurate (mpmath: exp(-360) Y(nu, 5 + 360i)).
TEST(Entries, ScaledYWhereTheKTermVanishes) {
  sequence_storage out(2);
  const outcome r = call_entry(entry::y, {5.0, 360.0}, 0.3, 2, out);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.underflow_count, 0);
  EXPECT_LE(relative_error(out[0], {-0.020649035070559292, -0.0039835321566244647}), 1e-13);
  EXPECT_LE(relative_error(out[1], {0.0039740415574397682, -0.020603267394774536}), 1e-13);
}

TEST(Entries, Statuses) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* why;
    complex_pair z;
    double order;
    int scaling;
    int expected;
  } cases[] = {
      {"negative order", {1.0, 0.0}, -1.0, 1, 1},
      {"scaling 3", {1.0, 0.0}, 0.0, 3, 1},
      {"NaN argument", {nan, 1.0}, 0.0, 1, 1},
      {"NaN order", {1.0, 1.0}, nan, 1, 1},
      {"|z| above the size limit", {0.0, 1.1e9}, 0.0, 1, 4},
      {"|z| above its root", {40000.0, 1.0}, 0.0, 2, 3},
  };
  for (const auto& c : cases) {
    sequence_storage out(2);
    EXPECT_EQ(call_entry(entry::i, c.z, c.order, c.scaling, out).status, c.expected)
        << "I " << c.why;
    EXPECT_EQ(call_entry(entry::j, c.z, c.order, c.scaling, out).status, c.expected)
        << "J " << c.why;
    EXPECT_EQ(call_entry(entry::y, c.z, c.order, c.scaling, out).status, c.expected)
        << "Y " << c.why;
    EXPECT_EQ(call_entry(entry::h1, c.z, c.order, c.scaling, out).status, c.expected)
        << "H " << c.why;
  }
  // Y and H reject z = 0; H rejects a bad kind; closer to 0 than 1000 D1MACH(1) overflows.
  sequence_storage out(1);
  EXPECT_EQ(call_entry(entry::y, {0.0, -0.0}, 0.0, 1, out).status, 1);
  EXPECT_EQ(call_entry(entry::h1, {0.0, 0.0}, 0.0, 1, out).status, 1);
  // A kind other than 1 or 2 (the entry's own selector, which the table does not offer).
  int underflow_count = -1;
  int status = -1;
  bessel_h({1.0, 0.0}, 0.0, 1, 3, 1, out.view(), underflow_count, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(call_entry(entry::h2, {1e-306, 0.0}, 0.0, 1, out).status, 2);
}

}  // namespace
}  // namespace bessel
