// Fuzz target of the C sequence entries tolvane_bessel_k, _i, _j, _y, _h1, _h2: a selector, raw
// doubles for z and the order, raw integers for count and scaling, and now and then a null
// pointer; every call is checked by fuzz::check_call and the guard words.
#include "fuzz_support.hpp"
#include "tolvane/bessel.h"

#include <cmath>
#include <cstdint>

namespace {

using sequence_function = int (*)(double, double, double, int, int, double*, double*, int*);

struct entry {
  sequence_function function;
  bool zero_allowed;  // I and J are defined at z = 0
};

const entry entries[] = {{tolvane_bessel_k, false}, {tolvane_bessel_i, true},
                         {tolvane_bessel_j, true},  {tolvane_bessel_y, false},
                         {tolvane_bessel_h1, false}, {tolvane_bessel_h2, false}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::byte_reader in(data, size);
  const auto selector = in.read<uint8_t>();
  const entry& e = entries[selector % 6];
  const auto null_mask = static_cast<uint8_t>(selector >> 3);  // bits 0..2: which pointer is NULL
  // Counts mostly small, sometimes negative, sometimes long enough for Y's heap work storage.
  const int count = static_cast<int>(in.read<int16_t>() % 130);
  const int scaling = static_cast<int>(in.read<int8_t>() % 4);
  const double z_re = in.read_double();
  const double z_im = in.read_double();
  const double order = in.read_double();

  const bool null_re = (null_mask & 7) == 1;
  const bool null_im = (null_mask & 7) == 2;
  const bool null_underflow = (null_mask & 7) == 3;
  fuzz::guarded_storage storage(count);
  int underflow = -12345;
  const int status =
      e.function(z_re, z_im, order, count, scaling, null_re ? nullptr : storage.re(),
                 null_im ? nullptr : storage.im(), null_underflow ? nullptr : &underflow);

  const bool invalid = null_re || null_im || null_underflow || count < 1 ||
                       (scaling != 1 && scaling != 2) || !(order >= 0.0) || std::isnan(z_re) ||
                       std::isnan(z_im) || (!e.zero_allowed && z_re == 0.0 && z_im == 0.0);
  if (!storage.guards_intact()) fuzz::fail("write outside the caller's storage", z_re, z_im, order, count, scaling, status);
  if (null_re || null_im) {
    if (status != 1) fuzz::fail("null pointer without status 1", z_re, z_im, order, count, scaling, status);
    return 0;
  }
  if (null_underflow) underflow = 0;
  fuzz::check_call(status, underflow, storage.re(), storage.im(), count, invalid, z_re, z_im,
                   order, scaling);
  return 0;
}
