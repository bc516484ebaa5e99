// Fuzz target of the batch entries tolvane_bessel_k0_k1_batch and tolvane_bessel_batch, and of
// tolvane_bessel_k0_k1 through them: n points of raw doubles, a raw selector, order and scaling,
// now and then a negative n or a null pointer. Each point must satisfy the checks of a one-point
// call and equal the one-point call bit for bit.
#include "fuzz_support.hpp"
#include "tolvane/bessel.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using fuzz::has_values;

// Compares bytes because == would call two identical NaNs different and +0 and -0 equal. Failed
// points hold NaN, so they can be compared too.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

using sequence_function = int (*)(double, double, double, int, int, double*, double*, int*);
using airy_function = int (*)(double, double, int, double*, double*, int*);

// Maps a batch function number to its one-point entry: 0..5 index the sequences, called with a
// count of 1, and 6..9 the Airy entries, which take no order. Function 7, for example, is airy[1].
// The number is not checked here, so the caller must first rule out values outside 0..9.
int one_point(int function, double order, int scaling, double z_re, double z_im, double* re,
              double* im, int* underflow) {
  const sequence_function sequences[] = {tolvane_bessel_k,  tolvane_bessel_i, tolvane_bessel_j,
                                         tolvane_bessel_y,  tolvane_bessel_h1,
                                         tolvane_bessel_h2};
  const airy_function airy[] = {tolvane_bessel_airy_ai, tolvane_bessel_airy_ai_prime,
                                tolvane_bessel_airy_bi, tolvane_bessel_airy_bi_prime};
  if (function < 6) return sequences[function](z_re, z_im, order, 1, scaling, re, im, underflow);
  return airy[function - 6](z_re, z_im, scaling, re, im, underflow);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::byte_reader in(data, size);
  const auto mode = in.read<uint8_t>();
  const int function = static_cast<int>(in.read<int8_t>() % 12);  // -11..11: some unknown
  const int scaling = static_cast<int>(in.read<int8_t>() % 4);
  const double order = in.read_double();
  // Both bits must be set, which holds for a quarter of the mode values, so most inputs still
  // reach the per-point checks. The null choice below works the same way on its own two bits.
  const bool negative_n = (mode & 0x30) == 0x30;
  const bool null_input = (mode & 0xc0) == 0xc0;

  // A point takes two doubles, 16 bytes, after an 11-byte header. A 43-byte input leaves 32 bytes
  // and gives n = 2; a shorter tail is ignored.
  const std::size_t n = in.remaining() / 16;
  std::vector<double> z_re(n + 1);  // one spare member: data() is never null, even for n = 0
  std::vector<double> z_im(n + 1);
  for (std::size_t j = 0; j < n; ++j) {
    z_re[j] = in.read_double();
    z_im[j] = in.read_double();
  }
  // The extra -1 keeps the count negative even for n = 0; n = 2 gives -3.
  const int64_t count = negative_n ? -static_cast<int64_t>(n) - 1 : static_cast<int64_t>(n);
  const int n_int = static_cast<int>(n);
  // One spare int on each side serves as a guard. The batch receives data() + 1, so point j is at
  // index j + 1, and indices 0 and n + 1 must still hold -777 afterwards.
  std::vector<int> status(n + 2, -777);
  std::vector<int> underflow(n + 2, -777);

  // Bit 0 selects the K0/K1 pair batch, which ignores the function, scaling and order read above.
  if (mode & 1) {
    fuzz::guarded_storage k0(n_int);
    fuzz::guarded_storage k1(n_int);
    const int code = tolvane_bessel_k0_k1_batch(count, null_input ? nullptr : z_re.data(),
                                                z_im.data(), k0.re(), k0.im(), k1.re(), k1.im(),
                                                status.data() + 1);
    // Tested before the refusal branch, so a refused call is held to the guards as well.
    if (!k0.guards_intact() || !k1.guards_intact() || status[0] != -777 || status[n + 1] != -777) {
      fuzz::fail("batch wrote outside the caller's storage", 0, 0, 0, n_int, 1, code);
    }
    // The storage has n members even when the count passed is negative, so untouched(n) stays
    // within it.
    if (negative_n || null_input) {
      if (code != 1 || !k0.untouched(n) || !k1.untouched(n)) {
        fuzz::fail("bad batch not refused without writing", 0, 0, 0, n_int, 1, code);
      }
      return 0;
    }
    // A batch with bad points is still accepted: their errors belong in the status array, not in
    // the return code. An empty batch must return 0 too.
    if (code != 0) fuzz::fail("valid batch not accepted", 0, 0, 0, n_int, 1, code);
    for (std::size_t j = 0; j < n; ++j) {
      const int s = status[j + 1];
      const bool invalid = std::isnan(z_re[j]) || std::isnan(z_im[j]) ||
                           (z_re[j] == 0.0 && z_im[j] == 0.0);
      // K0 then K1, each as re, im, so point + 2 is K1. The one-point results below use the same
      // layout, which lets one loop compare all four.
      const double point[4] = {k0.re()[j], k0.im()[j], k1.re()[j], k1.im()[j]};
      // The pair passes no underflow count: K0 or K1 may be an underflowed 0 (count 1 allowed).
      fuzz::check_call(s, has_values(s) ? 1 : 0, point, point + 1, 1, invalid, z_re[j], z_im[j], 0.0, 1);
      fuzz::check_call(s, has_values(s) ? 1 : 0, point + 2, point + 3, 1, invalid, z_re[j], z_im[j], 0.0, 1);
      double one[4];
      const int one_status = tolvane_bessel_k0_k1(z_re[j], z_im[j], &one[0], &one[1], &one[2],
                                                  &one[3]);
      for (int k = 0; k < 4; ++k) {
        if (one_status != s || !same_bits(one[k], point[k])) {
          fuzz::fail("batch point differs from the one-point call", z_re[j], z_im[j], 0.0, 1, 1, s);
        }
      }
    }
    return 0;
  }

  fuzz::guarded_storage values(n_int);
  const int code = tolvane_bessel_batch(function, order, scaling, count,
                                        null_input ? nullptr : z_re.data(), z_im.data(),
                                        values.re(), values.im(), underflow.data() + 1,
                                        status.data() + 1);
  if (!values.guards_intact() || status[0] != -777 || status[n + 1] != -777 ||
      underflow[0] != -777 || underflow[n + 1] != -777) {
    fuzz::fail("batch wrote outside the caller's storage", 0, 0, order, n_int, scaling, code);
  }
  // A bad scaling or order is not a reason to refuse the batch; it must show up as status 1 at
  // each point instead.
  if (negative_n || null_input || function < 0 || function > 9) {
    if (code != 1 || !values.untouched(n)) {
      fuzz::fail("bad batch not refused without writing", 0, 0, order, n_int, scaling, code);
    }
    return 0;
  }
  if (code != 0) fuzz::fail("valid batch not accepted", 0, 0, order, n_int, scaling, code);
  const bool airy = function >= 6;
  // I (1) and J (2) are defined at z = 0, as are the Airy functions; the others are singular there
  // and must report status 1.
  const bool zero_allowed = airy || function == 1 || function == 2;
  for (std::size_t j = 0; j < n; ++j) {
    const double re = values.re()[j];
    const double im = values.im()[j];
    const int s = status[j + 1];
    // The negated comparison also catches a NaN order, which order < 0.0 would miss. The Airy
    // functions have no order, so a bad one must not make their points invalid.
    const bool invalid = (scaling != 1 && scaling != 2) || std::isnan(z_re[j]) ||
                         std::isnan(z_im[j]) || (!airy && !(order >= 0.0)) ||
                         (!zero_allowed && z_re[j] == 0.0 && z_im[j] == 0.0);
    fuzz::check_call(s, underflow[j + 1], &re, &im, 1, invalid, z_re[j], z_im[j], order,
                     scaling);
    double one_re = 0.0;
    double one_im = 0.0;
    // check_call has already held the batch's count to [0, 1], so a one-point call that leaves
    // this at -1 cannot match it.
    int one_underflow = -1;
    const int one_status =
        one_point(function, order, scaling, z_re[j], z_im[j], &one_re, &one_im, &one_underflow);
    if (one_status != s || one_underflow != underflow[j + 1] || !same_bits(one_re, re) ||
        !same_bits(one_im, im)) {
      fuzz::fail("batch point differs from the one-point call", z_re[j], z_im[j], order, 1,
                 scaling, s);
    }
  }
  return 0;
}
