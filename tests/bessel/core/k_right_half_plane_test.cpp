// k_right_half_plane: Temme's series, the half-odd closed form, Miller's method with both step
// estimates, the forward recurrence across scale levels, and the guarded mode far to the right.
// Reference values are from mpmath at 40 digits; the tolerance of each table is stated with it.
#include "bessel/core/k_right_half_plane.hpp"

#include "bessel/core/precision_parameters.hpp"
#include "tests/support/routine_call.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace bessel {
namespace {

struct k_case {
  const char* region;
  complex_pair z;
  double order;
  int scaling;
  std::vector<complex_pair> expected;  // K(order + k, z), k = 0.., scaled as `scaling` says
};

// Every start-value method and the forward recurrence, against the reference. 2e-15 relative
// holds for the series and Miller paths at moderate |z|; the guarded cases at |z| ~ 665..690
// lose up to |z| eps in exp(ln c - z), hence 2e-13 there.
TEST(KRightHalfPlane, AgreesWithTheReferenceOnEveryPath) {
  const struct {
    k_case c;
    double tolerance;
  } cases[] = {
      {{"series, 9 terms", {0.5, 0.0}, 0.0, 1, {{0.92441907122766586, 0}, {1.6564411200033009, 0}}}, 2e-15},
      {{"series, scaled", {0.5, 0.0}, 0.0, 2, {{1.5241093857739095, 0}, {2.7310097082117857, 0}}}, 2e-15},
      {{"series at |z| = 2", {2.0, 0.0}, 0.0, 1, {{0.11389387274953344, 0}, {0.13986588181652243, 0}}}, 2e-15},
      {{"Miller just above 2", {2.0000001, 0.0}, 0.0, 1, {{0.1138938587629462, 0}, {0.13986586343384243, 0}}}, 2e-15},
      {{"series, 1+i", {1.0, 1.0}, 0.0, 1, {{0.080197726946517819, -0.35727745928533025}, {0.024568305523740349, -0.45971947380118936}}}, 2e-15},
      {{"series, fourth quadrant", {0.3, -1.7}, 0.0, 1, {{-0.47863375438712207, 0.49632230881199353}, {-0.64502598332455963, 0.40769020704146177}}}, 2e-15},
      {{"Miller, formula estimate", {2.5, 0.3}, 0.0, 1, {{0.058271963096972706, -0.02162212140914261}, {0.068479291964658799, -0.026773898322033318}}}, 2e-15},
      {{"Miller, formula below r2", {28.0, 0.0}, 0.0, 1, {{1.630534586888181e-13, 0}, {1.6594001073320099e-13, 0}}}, 2e-15},
      {{"Miller, forward estimate", {28.7, 0.0}, 0.0, 1, {{7.9984834611120277e-14, 0}, {8.1366561881344234e-14, 0}}}, 2e-15},
      {{"imaginary axis", {0.0, 50.0}, 0.0, 1, {{0.15404013467155525, -0.087669799292733925}, {0.1531712214380804, -0.089214427555073186}}}, 2e-15},
      {{"fourth quadrant, Miller", {10.0, -10.0}, 0.0, 1, {{-8.5995322049402432e-6, -1.2334791571650979e-5}, {-8.5132483984864228e-6, -1.285270896727941e-5}}}, 2e-15},
      {{"tiny z at level 3", {1e-300, 0.0}, 0.0, 1, {{690.89145941387212, 0}, {9.9999999999999997e+299, 0}}}, 2e-15},
      {{"store loop, 3+i", {3.0, 1.0}, 0.0, 1, {{0.013830675060516719, -0.030989778540318227}, {0.014408920494866099, -0.036000311479608412}, {0.015275965061514696, -0.055471749527056494}, {0.010551378757861136, -0.10867679693668208}, {-0.03093763133634451, -0.25742081126780093}}}, 2e-14},
      {{"half-odd closed form", {1.5, 0.0}, 0.5, 1, {{0.22833505222826546, 0}, {0.38055842038044243, 0}, {0.98945189298915031, 0}}}, 2e-15},
      {{"half-odd, 2.5 and up", {1.5, 0.0}, 2.5, 1, {{0.98945189298915031, 0}, {3.6787313970109435, 0}, {18.15686507904022, 0}}}, 2e-15},
      {{"half-odd, complex z", {3.0, 2.0}, 0.5, 1, {{-0.021747602182084682, -0.024636076190109933}, {-0.030556445176428829, -0.026975539590583812}, {-0.055352313269112554, -0.029208475056008497}}}, 2e-15},
      {{"half-odd, small z", {0.1, -0.05}, 2.5, 1, {{358.14786001841778, 823.99428210264198}, {-2128.4240546865759, 40144.248685104617}, {-1242872.562385359, 2189306.0471167369}}}, 2e-15},
      {{"order just below a half-odd integer", {0.0, 2.1}, 1.49999999, 1, {{-0.94100202405527769, 0.17924160871014879}, {-0.58058128442503407, 1.1251298654000755}, {1.7378785971341414, 1.5615779946689795}}}, 2e-15},
      {{"guarded, on scale", {665.0, 0.0}, 0.0, 1, {{7.5986611307706014e-291, 0}, {7.6043722651893116e-291, 0}}}, 2e-13},
      {{"guarded near the limit", {690.0, 0.0}, 0.0, 1, {{1.0360107463557403e-301, 0}, {1.0367612071694534e-301, 0}}}, 2e-13},
      {{"not guarded when scaled", {698.0, 0.0}, 0.0, 2, {{0.047430151081563453, 0}, {0.0474641146829164, 0}}}, 2e-15},
  };
  for (const auto& entry : cases) {
    const k_case& c = entry.c;
    sequence_storage out(static_cast<int>(c.expected.size()));
    EXPECT_EQ(method_flag(k_right_half_plane, c.z, c.order, c.scaling, out), 0) << c.region;
    for (std::size_t k = 0; k < c.expected.size(); ++k) {
      EXPECT_LE(relative_error(out[static_cast<int>(k)], c.expected[k]), entry.tolerance)
          << c.region << ", member " << k;
    }
  }
}

// The series and Miller meet at |z| = 2. For a fractional order the series inherits the absolute
// error of ln Gamma(1 + nu) (about 1e-15) through 1/Gamma(1 +- nu), which the sums amplify to a
// few 1e-14 at |z| = 2; hence 1e-13 here.
TEST(KRightHalfPlane, SeriesAndMillerAgreeAcrossTheRadius) {
  for (double angle : {0.0, 0.7, 1.5707963267948966, -1.2}) {
    sequence_storage inside(2), outside(2);
    const double r_in = 2.0, r_out = 2.0 * (1.0 + 1e-15);
    method_flag(k_right_half_plane, {r_in * std::cos(angle), r_in * std::sin(angle)}, 0.3, 1, inside);
    method_flag(k_right_half_plane, {r_out * std::cos(angle), r_out * std::sin(angle)}, 0.3, 1, outside);
    for (int k = 0; k < 2; ++k) EXPECT_LE(relative_error(inside[k], outside[k]), 1e-13) << angle;
  }
}

// The two formulas for g1 meet at |nu| = 0.1. Above it, (t1 - t2) / (2 nu) loses a digit to
// cancellation on top of the error of 1/Gamma(1 +- nu): 5e-14.
TEST(KRightHalfPlane, BothGammaCombinationsAgreeAtNuOneTenth) {
  sequence_storage below(1), above(1);
  method_flag(k_right_half_plane, {0.8, 0.4}, 0.1, 1, below);
  method_flag(k_right_half_plane, {0.8, 0.4}, 0.1 + 1e-15, 1, above);
  EXPECT_LE(relative_error(below[0], above[0]), 5e-14);
}

// One member with an order below 1/2 writes only member 1, on both paths.
TEST(KRightHalfPlane, OneMemberWritesOnlyTheFirst) {
  for (double modulus : {1.0, 5.0}) {
    sequence_storage out(3, -7.0);
    const precision_parameters p = compute_precision_parameters();
    int flag = -99;
    const int count = 1;
    k_right_half_plane({modulus, 0.0}, 0.0, 1, count, out.view(), flag, p);
    EXPECT_EQ(flag, 0);
    EXPECT_GT(out.re[0], 0.0);
    EXPECT_EQ(out.re[1], -7.0);
  }
}

// Members above about 9.955e288 move the recurrence to level 3 (K(78, 0.01) ~ 2.2e292); the
// members past the move stay accurate. 5e-15: the series start plus a few recurrence steps.
TEST(KRightHalfPlane, RecurrenceCrossesIntoTheTopLevel) {
  sequence_storage out(12);
  EXPECT_EQ(method_flag(k_right_half_plane, {0.01, 0.0}, 70.0, 1, out), 0);
  const struct {
    int member;
    double exact;  // K(70 + member, 0.01), mpmath
  } cases[] = {{0, 1.0101283012778056e+259},
               {7, 1.4246390486128248e+288},
               {8, 2.1939441442363754e+292},
               {11, 8.6522137480856185e+304}};
  for (const auto& c : cases) {
    EXPECT_LE(relative_error(out[c.member], {c.exact, 0.0}), 5e-15) << c.member;
  }
}

// Far out on the right, unscaled: leading members underflow and are counted; the first pair on
// scale and the members after it are computed.
TEST(KRightHalfPlane, GuardedModeCountsUnderflowingMembers) {
  const struct {
    double x;
    int count;
    int expected_flag;
  } cases[] = {{697.874, 2, 1}, {697.8745, 2, 2}, {698.0, 2, 2}, {690.0, 2, 0}};
  for (const auto& c : cases) {
    sequence_storage out(c.count, -7.0);
    EXPECT_EQ(method_flag(k_right_half_plane, {c.x, 0.0}, 0.0, 1, out), c.expected_flag) << c.x;
    for (int k = 0; k < c.expected_flag; ++k) EXPECT_EQ(out.re[k], 0.0) << c.x;
  }
  sequence_storage out(2);
  method_flag(k_right_half_plane, {697.874, 0.0}, 0.0, 1, out);
  EXPECT_LE(relative_error(out[1], {3.9226301767022566e-305, 0}), 2e-13);
}

// A long leading block at z = 1100: the climb rescales the carried values (they would overflow
// from order 905 on) and the first pair on scale is at orders 968, 969 (reference by mpmath's
// forward recurrence at 60 digits from K0 and K1). 3e-12: the recurrence coefficient (nu + 1) w
// is accumulated by ~970 additions of w, whose rounding errors add up to about n^2 eps / 2 in the
// members; the same error shows with scaling 2, where nothing underflows.
TEST(KRightHalfPlane, GuardedClimbOverALongUnderflowingBlock) {
  sequence_storage out(980, -7.0);
  const int flag = method_flag(k_right_half_plane, {1100.0, 0.0}, 0.0, 1, out);
  EXPECT_EQ(flag, 968);
  for (int k = 0; k < flag; ++k) ASSERT_EQ(out.re[k], 0.0) << k;
  EXPECT_LE(relative_error(out[968], {8.313988524166994e-305, 0}), 3e-12);
  EXPECT_LE(relative_error(out[969], {1.8393222085861829e-304, 0}), 3e-12);
  EXPECT_LE(relative_error(out[978], {2.4077333496905028e-301, 0}), 3e-12);
}

}  // namespace
}  // namespace bessel
