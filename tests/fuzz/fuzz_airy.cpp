// Fuzz target of the C Airy entries tolvane_bessel_airy_ai, _ai_prime, _bi, _bi_prime: raw
// doubles for z, a raw integer scaling, now and then a null pointer.
#include "fuzz_support.hpp"
#include "tolvane/bessel.h"

#include <cmath>
#include <cstdint>

namespace {

using airy_function = int (*)(double, double, int, double*, double*, int*);
// Indexed by selector % 4, so the order of the rows decides which entry a saved input reaches.
const airy_function entries[] = {tolvane_bessel_airy_ai, tolvane_bessel_airy_ai_prime,
                                 tolvane_bessel_airy_bi, tolvane_bessel_airy_bi_prime};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::byte_reader in(data, size);
  const auto selector = in.read<uint8_t>();
  // The remainder keeps the sign, so the range is -3..3 (a byte of -5 gives -1) and only 1 and 2
  // are valid.
  const int scaling = static_cast<int>(in.read<int8_t>() % 4);
  const double z_re = in.read_double();
  const double z_im = in.read_double();
  // Bits 2..4 of the selector; bits 0..1 pick the entry. Selector 6 gives entry 2 with a null re
  // pointer.
  const int null_choice = (selector >> 2) % 8;  // 1..3: one pointer is NULL

  fuzz::guarded_storage storage(1);
  // Lies outside [0, 1], so an entry that returns without setting it fails check_call's range
  // check.
  int underflow = -12345;
  const int status = entries[selector % 4](z_re, z_im, scaling,
                                           null_choice == 1 ? nullptr : storage.re(),
                                           null_choice == 2 ? nullptr : storage.im(),
                                           null_choice == 3 ? nullptr : &underflow);
  if (!storage.guards_intact()) fuzz::fail("write outside the caller's storage", z_re, z_im, 0.0, 1, scaling, status);
  if (null_choice == 1 || null_choice == 2) {
    if (status != 1) fuzz::fail("null pointer without status 1", z_re, z_im, 0.0, 1, scaling, status);
    return 0;
  }
  // The entry had no address to write to, so the start value is replaced to pass the range check;
  // status 1 and NaN results are still required.
  if (null_choice == 3) underflow = 0;
  const bool invalid = null_choice == 3 || (scaling != 1 && scaling != 2) || std::isnan(z_re) ||
                       std::isnan(z_im);
  fuzz::check_call(status, underflow, storage.re(), storage.im(), 1, invalid, z_re, z_im, 0.0, scaling);
  return 0;
}
