// The native twin of the WebAssembly module: the module's own object files, compiled for this
// machine instead of wasm32 and linked with musl's libm (the libm of wasi-libc), evaluate every
// case of tests/data/golden_bits.txt through the C interface and print the outcome as the JVM
// engine's test prints its own: the status, the underflow count and the bits of each output
// double (a line "-" for a case that the C interface cannot express). Equal lines mean that the
// translation to WebAssembly and on to JVM bytecode changed no bit; the glibc natives differ from
// both only where glibc's and musl's sin, cos, atan, exp or log round differently.
// Usage: musl_twin_driver GOLDEN_BITS_FILE > OUTCOMES
#include <tolvane/bessel.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

double from_bits(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

uint64_t to_bits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

using sequence_entry = int (*)(double, double, double, int, int, double*, double*, int*);
using airy_entry = int (*)(double, double, int, double*, double*, int*);

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s GOLDEN_BITS_FILE\n", argv[0]);
    return 2;
  }
  std::ifstream file(argv[1]);
  if (!file) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  std::string line;
  long cases = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    char entry[32];
    int selector = 0, scaling = 0, count = 0;
    uint64_t order_bits = 0, re_bits = 0, im_bits = 0;
    if (std::sscanf(line.c_str(), "%31s %d %d %d %" SCNx64 " %" SCNx64 " %" SCNx64, entry, &selector,
                    &scaling, &count, &order_bits, &re_bits, &im_bits) != 7) {
      std::fprintf(stderr, "malformed line: %s\n", line.c_str());
      return 1;
    }
    const double order = from_bits(order_bits), z_re = from_bits(re_bits), z_im = from_bits(im_bits);
    const std::string name = entry;
    // A kind of Hankel function other than 1 and 2, or an Airy derivative other than 0 and 1, is
    // an input error of the internal entries that the C interface has no way to pass; a scaling
    // code other than 1 and 2, one that the Java API has no way to pass: "-".
    if ((name == "bessel_h" && selector != 1 && selector != 2) || (scaling != 1 && scaling != 2) ||
        (name.compare(0, 5, "airy_") == 0 && selector != 0 && selector != 1)) {
      std::printf("-\n");
      ++cases;
      continue;
    }
    sequence_entry sequence = nullptr;
    airy_entry airy = nullptr;
    if (name == "bessel_k") sequence = tolvane_bessel_k;
    else if (name == "bessel_i") sequence = tolvane_bessel_i;
    else if (name == "bessel_j") sequence = tolvane_bessel_j;
    else if (name == "bessel_y") sequence = tolvane_bessel_y;
    else if (name == "bessel_h") sequence = selector == 1 ? tolvane_bessel_h1 : tolvane_bessel_h2;
    else if (name == "airy_ai") airy = selector == 0 ? tolvane_bessel_airy_ai : tolvane_bessel_airy_ai_prime;
    else if (name == "airy_bi") airy = selector == 0 ? tolvane_bessel_airy_bi : tolvane_bessel_airy_bi_prime;
    else {
      std::fprintf(stderr, "unknown entry %s\n", entry);
      return 1;
    }
    const int members = count > 1 ? count : 1;
    std::vector<double> re(static_cast<std::size_t>(members)), im(static_cast<std::size_t>(members));
    int underflow = 0;
    const int status = sequence ? sequence(z_re, z_im, order, count, scaling, re.data(), im.data(), &underflow)
                                : airy(z_re, z_im, scaling, re.data(), im.data(), &underflow);
    std::printf("%d %d", status, underflow);
    for (int k = 0; k < count; ++k) {
      std::printf(" %016" PRIx64 " %016" PRIx64, to_bits(re[static_cast<std::size_t>(k)]),
                  to_bits(im[static_cast<std::size_t>(k)]));
    }
    std::printf("\n");
    ++cases;
  }
  std::fprintf(stderr, "%ld cases\n", cases);
  return cases > 1000 ? 0 : 1;
}
