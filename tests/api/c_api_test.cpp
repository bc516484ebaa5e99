// The C interface against the entry routines it wraps: the same bits wherever a value is
// computed, NaN in every member of a failed call, status 1 for null pointers and bad counts,
// nothing written outside the caller's storage, and the batch functions equal to point-by-point
// calls.
#include "tolvane/bessel.h"

#include "bessel/core/bessel_k.hpp"
#include "bessel/entries/airy_bi.hpp"
#include "bessel/entries/bessel_h.hpp"
#include "bessel/entries/bessel_i_j.hpp"
#include "bessel/entries/bessel_y.hpp"
#include "bessel/uniform/airy_ai.hpp"
#include "jni/besselk_k0k1.hpp"
#include "tests/support/routine_call.hpp"
#include "tests/support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using bessel::complex_pair;
using bessel::sequence_storage;

// Only the negated value is used, as an order that has to be refused although it is not NaN.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double guard = -7.25e77;  // a value no function returns, around the caller's storage

// Compares representations, not values: == would call 0.0 and -0.0 equal and a NaN different from
// itself. Here 0.0 and -0.0 differ, and two NaNs match only if sign and payload agree as well.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Arguments over both half planes, the axes with both zero signs, the cut, tiny and huge moduli.
const std::vector<complex_pair>& sample_points() {
  // Built once, on the first call, and handed out by reference. The batch test relies on the order
  // staying fixed, because it pairs results with points by index. The signs of zero matter: (-1,
  // 0.0) and (-1, -0.0) lie on opposite sides of the cut.
  static const std::vector<complex_pair> points = {
      {0.5, 0.0},    {-1.0, 0.0},   {-1.0, -0.0},  {2.5, 0.3},     {-3.0, 4.0},
      {-3.0, -4.0},  {0.0, 7.0},    {-0.0, -7.0},  {30.0, -20.0},  {1e-300, 1e-300},
      {1e-310, 0.0}, {700.0, 1.0},  {-700.0, 1.0}, {4e4, 3e4},     {2e9, 0.0},
      {0.0, 0.0},    {nan_value, 1.0}, {1.0, 2.0}, {-0.5, 1e-20},  {85.0, 85.0}};
  return points;
}

// Ties a C function to the selector of its entry routine, so one loop body can test the whole
// table. The function pointer fixes the shared argument order: z.re, z.im, order, count, scaling,
// then the two output arrays and the underflow count.
struct sequence_case {
  const char* name;
  int (*c_function)(double, double, double, int, int, double*, double*, int*);
  bessel::entry function;  // the entry routine it wraps
};

// A row must name the same function three times. A mismatch between pointer and selector would
// compare two different functions and fail on the first computed value.
const sequence_case sequence_cases[] = {
    {"k", tolvane_bessel_k, bessel::entry::k},   {"i", tolvane_bessel_i, bessel::entry::i},
    {"j", tolvane_bessel_j, bessel::entry::j},   {"y", tolvane_bessel_y, bessel::entry::y},
    {"h1", tolvane_bessel_h1, bessel::entry::h1}, {"h2", tolvane_bessel_h2, bessel::entry::h2}};

// Status 0 is "normal" and 3 "reduced precision"; in both the output holds numbers. With any other
// status the tests expect NaN members and an underflow count of 0.
bool has_values(int status) { return status == 0 || status == 3; }

// Runs 6 functions over 20 points, 6 orders, 3 counts and 2 scalings, 4320 combinations in all.
// The ASSERT macros leave the test at the first mismatch, so one broken path doesn't print
// thousands of failures.
TEST(CApi, SequencesGiveTheEntryBitsOrNaN) {
  const double orders[] = {0.0, 0.5, 1.0, 2.25, 90.5, 1000.0};
  const int counts[] = {1, 3, 70};  // 70 members: Y's work storage comes from the heap
  int computed = 0;
  for (const sequence_case& c : sequence_cases) {
    for (const complex_pair& z : sample_points()) {
      for (double order : orders) {
        for (int count : counts) {
          for (int scaling : {1, 2}) {
            sequence_storage expected(count);
            // The reference result: the entry routine writes its members into expected and returns
            // the status and underflow count that the C function has to reproduce.
            const bessel::outcome entry_result =
                bessel::call_entry(c.function, z, order, scaling, expected);
            const int expected_underflow = entry_result.underflow_count;
            const int expected_status = entry_result.status;

            // The caller's storage with one guard member on each side.
            std::vector<double> re(count + 2, guard);
            std::vector<double> im(count + 2, guard);
            // Starts at -1, which is no valid count, so a call that never stored its underflow
            // count fails both branches below.
            int underflow = -1;
            // The pointers start one element in, so member k lands in re[k + 1]. For count 70 the
            // vectors hold 72 elements: members at 1 to 70, guards at 0 and 71.
            const int status = c.c_function(z.re, z.im, order, count, scaling, re.data() + 1,
                                            im.data() + 1, &underflow);
            SCOPED_TRACE(std::string(c.name) + " z=" + std::to_string(z.re) + "," +
                         std::to_string(z.im) + " order=" + std::to_string(order) +
                         " count=" + std::to_string(count) + " scaling=" +
                         std::to_string(scaling));
            ASSERT_EQ(status, expected_status);
            // The guards are checked before the status is looked at, so a write outside the
            // storage is caught for failed calls too.
            ASSERT_TRUE(same_bits(re[0], guard) && same_bits(im[0], guard));
            ASSERT_TRUE(same_bits(re[count + 1], guard) && same_bits(im[count + 1], guard));
            if (has_values(status)) {
              ++computed;
              ASSERT_EQ(underflow, expected_underflow);
              for (int k = 0; k < count; ++k) {
                ASSERT_TRUE(same_bits(re[k + 1], expected.re[k])) << "member " << k;
                ASSERT_TRUE(same_bits(im[k + 1], expected.im[k])) << "member " << k;
              }
            } else {
              // A failed call must store 0, whatever count the entry routine gave;
              // expected_underflow is deliberately not compared here.
              ASSERT_EQ(underflow, 0);
              for (int k = 0; k < count; ++k) {
                ASSERT_TRUE(std::isnan(re[k + 1]) && std::isnan(im[k + 1])) << "member " << k;
              }
            }
          }
        }
      }
    }
  }
  // Without this bound the test would still pass if all 4320 calls failed in the same way on both
  // sides.
  EXPECT_GT(computed, 1000);  // the sample reaches the computed paths, not only failures
}

// The arrays have three elements but the calls ask for two members, so re[2] serves as the guard
// behind the caller's storage.
TEST(CApi, InvalidRequestsGiveInputErrorAndNaN) {
  double re[3] = {guard, guard, guard};
  double im[3] = {guard, guard, guard};
  int underflow = -1;
  for (const sequence_case& c : sequence_cases) {
    SCOPED_TRACE(c.name);
    // The three output pointers are nulled one at a time with all else valid, so the status 1 can
    // only come from that pointer.
    EXPECT_EQ(c.c_function(1.0, 1.0, 0.0, 2, 1, nullptr, im, &underflow), 1);
    EXPECT_EQ(c.c_function(1.0, 1.0, 0.0, 2, 1, re, nullptr, &underflow), 1);
    EXPECT_EQ(c.c_function(1.0, 1.0, 0.0, 2, 1, re, im, nullptr), 1);
    EXPECT_TRUE(std::isnan(re[0]) && std::isnan(im[1]));  // what storage there was is marked
    EXPECT_TRUE(same_bits(re[2], guard));
    // Puts the guard back after the NaN marks left by the null-pointer calls; otherwise the check
    // after the two bad counts couldn't tell an untouched array from one written again.
    re[0] = re[1] = im[0] = im[1] = guard;
    EXPECT_EQ(c.c_function(1.0, 1.0, 0.0, 0, 1, re, im, &underflow), 1);
    EXPECT_EQ(c.c_function(1.0, 1.0, 0.0, -5, 1, re, im, &underflow), 1);
    EXPECT_TRUE(same_bits(re[0], guard));  // count < 1: no member to mark
    EXPECT_EQ(underflow, 0);
    // NaN needs its own case because it compares false with everything: a plain test for order < 0
    // would catch -1 and -inf but let NaN through.
    for (const double order : {-1.0, nan_value, -inf}) {
      EXPECT_EQ(c.c_function(1.0, 1.0, order, 2, 1, re, im, &underflow), 1);
      EXPECT_TRUE(std::isnan(re[0]) && std::isnan(im[1]) && same_bits(re[2], guard));
    }
    // Accepted scalings are 1 and 2, so 0 and 3 are the nearest values outside the range on either
    // side.
    for (const int scaling : {0, 3, -1}) {
      EXPECT_EQ(c.c_function(1.0, 1.0, 0.0, 2, scaling, re, im, &underflow), 1);
    }
  }
}

// The Airy counterpart of sequence_case. These C functions take no order and no count, and write
// one value instead of an array.
struct airy_case {
  const char* name;
  int (*c_function)(double, double, int, double*, double*, int*);
  // Picks the entry routine to compare with. The two can't share a pointer type, as airy_bi has no
  // underflow argument.
  bool is_ai;
  // Passed to the entry routine as it stands: 0 asks for the function, 1 for its first derivative.
  // The C interface has a separate function for each instead.
  int derivative;
};

const airy_case airy_cases[] = {{"ai", tolvane_bessel_airy_ai, true, 0},
                                {"ai'", tolvane_bessel_airy_ai_prime, true, 1},
                                {"bi", tolvane_bessel_airy_bi, false, 0},
                                {"bi'", tolvane_bessel_airy_bi_prime, false, 1}};

TEST(CApi, AiryGivesTheEntryBitsOrNaN) {
  for (const airy_case& c : airy_cases) {
    for (const complex_pair& z : sample_points()) {
      for (int scaling : {1, 2}) {
        complex_pair expected{0.0, 0.0};
        // Stays 0 for Bi, whose entry routine reports no underflow; the C function must then store
        // 0 in its underflow argument.
        int expected_underflow = 0;
        // Not one of the status codes 0 to 5, so an entry routine that failed to set it would show
        // up in the comparison.
        int expected_status = -1;
        if (c.is_ai) {
          bessel::airy_ai(z, c.derivative, scaling, expected, expected_underflow, expected_status);
        } else {
          bessel::airy_bi(z, c.derivative, scaling, expected, expected_status);
        }
        double re = guard;
        double im = guard;
        int underflow = -1;
        const int status = c.c_function(z.re, z.im, scaling, &re, &im, &underflow);
        SCOPED_TRACE(std::string(c.name) + " z=" + std::to_string(z.re) + "," +
                     std::to_string(z.im));
        ASSERT_EQ(status, expected_status);
        if (has_values(status)) {
          EXPECT_TRUE(same_bits(re, expected.re) && same_bits(im, expected.im));
          EXPECT_EQ(underflow, expected_underflow);
        } else {
          EXPECT_TRUE(std::isnan(re) && std::isnan(im));
          EXPECT_EQ(underflow, 0);
        }
      }
    }
    double re = guard;
    double im = guard;
    int underflow = -1;
    // The failing requests: a null real part, a null underflow count, and a scaling of 5. The last
    // two have storage for the value, which must end up as NaN.
    EXPECT_EQ(c.c_function(1.0, 0.0, 1, nullptr, &im, &underflow), 1);
    EXPECT_EQ(c.c_function(1.0, 0.0, 1, &re, &im, nullptr), 1);
    EXPECT_EQ(c.c_function(1.0, 0.0, 5, &re, &im, &underflow), 1);
    EXPECT_TRUE(std::isnan(re) && std::isnan(im));
  }
}

// The reference is the routine behind the JNI wrapper rather than call_entry. It takes neither
// order nor scaling, and one status covers both values.
TEST(CApi, K0K1GivesTheJniWrapperBitsOrNaN) {
  for (const complex_pair& z : sample_points()) {
    complex_pair k0{0.0, 0.0};
    complex_pair k1{0.0, 0.0};
    int expected_status = -1;
    bessel::besselk_k0k1(z, k0, k1, expected_status);
    double out[4] = {guard, guard, guard, guard};
    // The output order is K0 real, K0 imaginary, K1 real, K1 imaginary; the comparisons below
    // depend on it.
    const int status = tolvane_bessel_k0_k1(z.re, z.im, &out[0], &out[1], &out[2], &out[3]);
    ASSERT_EQ(status, expected_status) << z.re << " " << z.im;
    if (has_values(status)) {
      EXPECT_TRUE(same_bits(out[0], k0.re) && same_bits(out[1], k0.im) &&
                  same_bits(out[2], k1.re) && same_bits(out[3], k1.im));
    } else {
      for (double v : out) EXPECT_TRUE(std::isnan(v));
    }
  }
  // One variable can stand for three outputs because the call must fail on the null K1 real part;
  // only the status is looked at.
  double v = 0.0;
  EXPECT_EQ(tolvane_bessel_k0_k1(1.0, 0.0, &v, &v, nullptr, &v), 1);
}

// Checks both batch functions against single calls at the same points, then the sequence batch
// with its outputs laid over its inputs.
TEST(CApi, BatchesEqualPointByPointCalls) {
  const std::vector<complex_pair>& points = sample_points();
  const auto n = static_cast<int64_t>(points.size());
  std::vector<double> z_re;
  std::vector<double> z_im;
  // The batch functions take real and imaginary parts as two parallel arrays, so the points are
  // split here, keeping their index.
  for (const complex_pair& z : points) {
    z_re.push_back(z.re);
    z_im.push_back(z.im);
  }

  std::vector<double> k0_re(points.size()), k0_im(points.size()), k1_re(points.size()),
      k1_im(points.size());
  std::vector<int> status(points.size(), -1);
  // The return value judges the request as a whole. The sample contains points that fail, such as
  // NaN, yet the call must return 0 and report those failures in status[j].
  ASSERT_EQ(tolvane_bessel_k0_k1_batch(n, z_re.data(), z_im.data(), k0_re.data(), k0_im.data(),
                                       k1_re.data(), k1_im.data(), status.data()),
            0);
  for (std::size_t j = 0; j < points.size(); ++j) {
    double one[4];
    EXPECT_EQ(status[j], tolvane_bessel_k0_k1(z_re[j], z_im[j], &one[0], &one[1], &one[2],
                                              &one[3]));
    // This also holds failed points to the same bits, so a batch must mark them with the very NaN
    // a single call gives.
    EXPECT_TRUE(same_bits(k0_re[j], one[0]) && same_bits(k0_im[j], one[1]) &&
                same_bits(k1_re[j], one[2]) && same_bits(k1_im[j], one[3]));
  }

  // Exactly one of the two pointers is set in a row; the comparison tests sequence for null to
  // decide which signature to call.
  struct selector {
    int function;
    int (*sequence)(double, double, double, int, int, double*, double*, int*);
    int (*airy)(double, double, int, double*, double*, int*);
  };
  const selector selectors[] = {
      {TOLVANE_BESSEL_FUNCTION_K, tolvane_bessel_k, nullptr},
      {TOLVANE_BESSEL_FUNCTION_I, tolvane_bessel_i, nullptr},
      {TOLVANE_BESSEL_FUNCTION_J, tolvane_bessel_j, nullptr},
      {TOLVANE_BESSEL_FUNCTION_Y, tolvane_bessel_y, nullptr},
      {TOLVANE_BESSEL_FUNCTION_H1, tolvane_bessel_h1, nullptr},
      {TOLVANE_BESSEL_FUNCTION_H2, tolvane_bessel_h2, nullptr},
      {TOLVANE_BESSEL_FUNCTION_AI, nullptr, tolvane_bessel_airy_ai},
      {TOLVANE_BESSEL_FUNCTION_AI_PRIME, nullptr, tolvane_bessel_airy_ai_prime},
      {TOLVANE_BESSEL_FUNCTION_BI, nullptr, tolvane_bessel_airy_bi},
      {TOLVANE_BESSEL_FUNCTION_BI_PRIME, nullptr, tolvane_bessel_airy_bi_prime}};
  for (const selector& s : selectors) {
    // Scaling 7 is unknown, so the points fail one by one with an input error while the batch
    // itself still returns 0.
    for (int scaling : {1, 2, 7}) {
      std::vector<double> re(points.size()), im(points.size());
      std::vector<int> underflow(points.size(), -1);
      // Order 1.5 is passed to the Airy selectors as well. Their single calls have no order
      // argument, so equal bits show that the batch ignores it there.
      ASSERT_EQ(tolvane_bessel_batch(s.function, 1.5, scaling, n, z_re.data(), z_im.data(),
                                     re.data(), im.data(), underflow.data(), status.data()),
                0);
      for (std::size_t j = 0; j < points.size(); ++j) {
        double one_re = 0.0;
        double one_im = 0.0;
        int one_underflow = -1;
        // A batch computes one member per point, hence the count of 1 in the sequence call.
        const int one_status =
            s.sequence != nullptr
                ? s.sequence(z_re[j], z_im[j], 1.5, 1, scaling, &one_re, &one_im, &one_underflow)
                : s.airy(z_re[j], z_im[j], scaling, &one_re, &one_im, &one_underflow);
        SCOPED_TRACE("selector " + std::to_string(s.function) + " point " + std::to_string(j));
        EXPECT_EQ(status[j], one_status);
        EXPECT_EQ(underflow[j], one_underflow);
        EXPECT_TRUE(same_bits(re[j], one_re) && same_bits(im[j], one_im));
      }
    }
  }

  // The outputs may be the input arrays themselves.
  std::vector<double> in_place_re = z_re;
  std::vector<double> in_place_im = z_im;
  std::vector<int> underflow(points.size());
  // Separate arrays hold the reference for the in-place run that follows, with the same function,
  // order and scaling.
  std::vector<double> re(points.size()), im(points.size());
  ASSERT_EQ(tolvane_bessel_batch(TOLVANE_BESSEL_FUNCTION_J, 0.0, 1, n, z_re.data(), z_im.data(),
                                 re.data(), im.data(), underflow.data(), status.data()),
            0);
  // Works only if both parts of a point are read before either of its results is stored: writing
  // the real part first would otherwise spoil the argument.
  ASSERT_EQ(tolvane_bessel_batch(TOLVANE_BESSEL_FUNCTION_J, 0.0, 1, n, in_place_re.data(),
                                 in_place_im.data(), in_place_re.data(), in_place_im.data(),
                                 underflow.data(), status.data()),
            0);
  for (std::size_t j = 0; j < points.size(); ++j) {
    EXPECT_TRUE(same_bits(in_place_re[j], re[j]) && same_bits(in_place_im[j], im[j]));
  }
}

TEST(CApi, BatchesRefuseBadArgumentsWithoutWriting) {
  double z[1] = {1.0};
  double out[1] = {guard};
  // -9 is neither a status nor a count, so it plays the part of guard for the integer outputs.
  int status[1] = {-9};
  int underflow[1] = {-9};
  // The same out array is passed for all four outputs, which is harmless as a refused call must
  // not write at all. This differs from the single calls, which mark their storage with NaN.
  EXPECT_EQ(tolvane_bessel_k0_k1_batch(-1, z, z, out, out, out, out, status), 1);
  EXPECT_EQ(tolvane_bessel_k0_k1_batch(1, z, nullptr, out, out, out, out, status), 1);
  EXPECT_EQ(tolvane_bessel_k0_k1_batch(1, z, z, out, out, out, out, nullptr), 1);
  EXPECT_EQ(tolvane_bessel_batch(TOLVANE_BESSEL_FUNCTION_K, 0.0, 1, -1, z, z, out, out, underflow,
                                 status),
            1);
  // 10 and -1 match no function, so the whole batch is refused instead of reporting an error per
  // point.
  EXPECT_EQ(tolvane_bessel_batch(10, 0.0, 1, 1, z, z, out, out, underflow, status), 1);
  EXPECT_EQ(tolvane_bessel_batch(-1, 0.0, 1, 1, z, z, out, out, underflow, status), 1);
  EXPECT_EQ(tolvane_bessel_batch(TOLVANE_BESSEL_FUNCTION_AI, 0.0, 1, 1, z, z, nullptr, out,
                                 underflow, status),
            1);
  EXPECT_TRUE(same_bits(out[0], guard));
  EXPECT_EQ(status[0], -9);
  EXPECT_EQ(underflow[0], -9);
  // An empty batch is a valid request: it returns 0 and leaves the status array alone.
  EXPECT_EQ(tolvane_bessel_k0_k1_batch(0, z, z, out, out, out, out, status), 0);
  EXPECT_EQ(status[0], -9);
}

TEST(CApi, VersionAndStatusNames) {
  EXPECT_STREQ(tolvane_bessel_version(), TOLVANE_BESSEL_EXPECTED_VERSION);
  // The index is the status code, so the order of the strings is part of the test: 3 has to give
  // "reduced precision".
  const char* names[] = {"normal", "input error", "overflow", "reduced precision",
                         "argument too large", "no convergence"};
  for (int status = 0; status <= 5; ++status) {
    EXPECT_STREQ(tolvane_bessel_status_name(status), names[status]);
  }
  EXPECT_STREQ(tolvane_bessel_status_name(6), "unknown status");
  EXPECT_STREQ(tolvane_bessel_status_name(-1), "unknown status");
}

#if defined(__SANITIZE_ADDRESS__)
#define TOLVANE_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Needs its own nested #if: a compiler without __has_feature could not parse the call in the #elif
// line, even behind a defined() test.
#define TOLVANE_TEST_UNDER_ASAN 1
#endif
#endif

// The virtual size of this process, from /proc/self/status (0 if it cannot be read).
std::size_t virtual_size() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // rfind with position 0 is a prefix test. The 7 skips "VmSize:", stoul passes over the blanks
    // and stops before the unit, and the factor turns kB into bytes: "VmSize: 20480 kB" gives
    // 20971520.
    if (line.rfind("VmSize:", 0) == 0) return std::stoul(line.substr(7)) * 1024;
  }
  return 0;
}

// Y with more than 64 members takes its work storage (count members) from the heap. An invalid
// request must be an input error whatever its count: it is refused before any storage is asked
// for. With the address space capped just above what the process holds, the work storage of a
// long sequence cannot be had; a valid request then reports 4 (which shows the cap bites) and
// each invalid one 1 with NaN members.
TEST(CApi, LongInvalidYIsAnInputErrorEvenWhereItsWorkStorageCannotBeHad) {
#if defined(TOLVANE_TEST_UNDER_ASAN)
  GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space cap";
#else
  constexpr int count = 8 << 20;  // 128 MB of work storage, 64 MB each for re and im
  // Allocated and filled before the size is measured, so the cap leaves room for these 128 MB and
  // only the work storage runs into it.
  std::vector<double> re(count, guard), im(count, guard);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
  const std::size_t in_use = virtual_size();
  ASSERT_GT(in_use, 0u);
  rlimit capped = saved;
  capped.rlim_cur = in_use + (32u << 20);  // 32 MB to spare, far below the work storage
  // A soft limit already below the computed cap would be raised, not lowered, by setting it, so
  // the test is skipped.
  if (saved.rlim_cur != RLIM_INFINITY && saved.rlim_cur < capped.rlim_cur) {
    GTEST_SKIP() << "the address space is already capped below what the test needs";
  }
  struct invalid_y {
    const char* what;
    double z_re, z_im, order;
    int scaling;
  };
  const invalid_y cases[] = {{"NaN real part", nan_value, 1.0, 0.0, 1},
                             {"NaN imaginary part", 1.0, nan_value, 0.0, 2},
                             {"z = 0", 0.0, -0.0, 0.0, 1},
                             {"negative order", 1.0, 1.0, -0.5, 1},
                             {"NaN order", 1.0, 1.0, nan_value, 1},
                             {"unknown scaling", 1.0, 1.0, 0.0, 3}};
  // Results under the cap go into plain variables and are checked after it is lifted. An assertion
  // in between could need memory for its message, or leave the test with the cap still set for the
  // tests that follow.
  int valid_status = -1;
  int statuses[sizeof cases / sizeof cases[0]];
  int underflow = -1;
  ASSERT_EQ(setrlimit(RLIMIT_AS, &capped), 0);
  valid_status = tolvane_bessel_y(1.0, 1.0, 0.0, count, 1, re.data(), im.data(), &underflow);
  for (std::size_t c = 0; c < sizeof cases / sizeof cases[0]; ++c) {
    statuses[c] = tolvane_bessel_y(cases[c].z_re, cases[c].z_im, cases[c].order, count,
                                   cases[c].scaling, re.data(), im.data(), &underflow);
  }
  // Restores the saved limit before anything else allocates.
  ASSERT_EQ(setrlimit(RLIMIT_AS, &saved), 0);
  // The control: if the valid request succeeded, the statuses of the invalid ones would prove
  // nothing about the order of checks.
  EXPECT_EQ(valid_status, 4) << "the cap did not stop the work storage";
  for (std::size_t c = 0; c < sizeof cases / sizeof cases[0]; ++c) {
    EXPECT_EQ(statuses[c], 1) << cases[c].what;
  }
  EXPECT_EQ(underflow, 0);
  // First and last member stand for the whole array; the last one shows that the marking runs over
  // the full count.
  EXPECT_TRUE(std::isnan(re[0]) && std::isnan(im[0]) && std::isnan(re[count - 1]) &&
              std::isnan(im[count - 1]));
#endif
}

}  // namespace
