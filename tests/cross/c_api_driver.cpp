// Runs a libtolvane_bessel.so (and, given, its JNI glue) as the Java loader does, so that a
// cross-built pair can be tested under an emulator (qemu-user): dlopens the C interface library,
// checks tolvane_bessel_version, tolvane_bessel_k0_k1 against the K0, K1 values of
// k0_k1_cases.hpp and tolvane_bessel_j against the mpmath table tests/data/entries_j.txt
// (normwise error against the stored envelope, tolerance 1e-13 + 12 eps (|z| + order + k), as
// tests/bessel/entries/entries_accuracy_test.cpp); then dlopens the glue, whose dependency on the
// C interface library (by its soname) must be met by the library already loaded, and looks up
// its four native methods.
// Usage: c_api_driver LIBRARY ENTRIES_J_FILE VERSION [GLUE]   (exit status 0 when all pass)
#include "k0_k1_cases.hpp"

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using version_function = const char* (*)();
using k0_k1_function = int (*)(double, double, double*, double*, double*, double*);
using sequence_function = int (*)(double, double, double, int, int, double*, double*, int*);

template <typename function>
function symbol(void* library, const char* name) {
  return reinterpret_cast<function>(dlsym(library, name));
}

// The J lines of the table: at most this many members per line.
constexpr int max_count = 64;

int check_j(sequence_function j, const char* file, int& lines) {
  std::ifstream in(file);
  if (!in) {
    std::printf("FAIL: cannot read %s\n", file);
    return 1;
  }
  int failures = 0;
  std::string text;
  while (std::getline(in, text)) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream fields(text);
    double order = 0, z_re = 0, z_im = 0;
    int count = 0, scaling = 0;
    fields >> order >> count >> scaling >> z_re >> z_im;
    if (!fields || count < 1 || count > max_count) {
      std::printf("FAIL: %s: malformed line: %s\n", file, text.c_str());
      ++failures;
      continue;
    }
    double re[max_count], im[max_count];
    int underflow = -1;
    const int status = j(z_re, z_im, order, count, scaling, re, im, &underflow);
    bool ok = status == 0 && underflow == 0;
    double worst = 0.0;
    for (int k = 0; k < count; ++k) {
      double expected_re = 0, expected_im = 0, scale = 0;
      fields >> expected_re >> expected_im >> scale;
      const double error = std::hypot(re[k] - expected_re, im[k] - expected_im) / scale;
      const double tolerance =
          1e-13 + 12.0 * std::numeric_limits<double>::epsilon() * (std::hypot(z_re, z_im) + order + k);
      if (!(error <= tolerance)) ok = false;
      if (error > worst) worst = error;
    }
    if (!fields) ok = false;
    if (!ok) {
      std::printf("FAIL J(%g + k, %.17g %+.17gi), count %d, scaling %d: status %d, underflow %d, error %.2g\n",
                  order, z_re, z_im, count, scaling, status, underflow, worst);
      ++failures;
    }
    ++lines;
  }
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s LIBRARY ENTRIES_J_FILE VERSION [GLUE]\n", argv[0]);
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::printf("FAIL: dlopen: %s\n", dlerror());
    return 1;
  }
  auto version = symbol<version_function>(library, "tolvane_bessel_version");
  auto k0_k1 = symbol<k0_k1_function>(library, "tolvane_bessel_k0_k1");
  auto j = symbol<sequence_function>(library, "tolvane_bessel_j");
  if (version == nullptr || k0_k1 == nullptr || j == nullptr) {
    std::printf("FAIL: dlsym: %s\n", dlerror());
    return 1;
  }

  int failures = 0;
  const bool version_ok = std::strcmp(version(), argv[3]) == 0;
  std::printf("%s version %s\n", version_ok ? "ok  " : "FAIL", version());
  if (!version_ok) ++failures;

  for (const value_case& c : k0_k1_cases) {
    double r[4] = {};
    const int status = k0_k1(c.re, c.im, &r[0], &r[1], &r[2], &r[3]);
    bool ok = status == c.status;
    double error0 = 0.0, error1 = 0.0;
    if (ok && c.has_values) {
      error0 = relative_error(r[0], r[1], c.k0_re, c.k0_im);
      error1 = relative_error(r[2], r[3], c.k1_re, c.k1_im);
      ok = error0 <= c.tolerance && error1 <= c.tolerance;
    }
    std::printf("%s z = %.17g %+.17gi: status %d, K0 error %.2g, K1 error %.2g\n", ok ? "ok  " : "FAIL",
                c.re, c.im, status, error0, error1);
    if (!ok) ++failures;
  }

  int lines = 0;
  const int j_failures = check_j(j, argv[2], lines);
  std::printf("%s J: %d of %d lines of %s failed\n", j_failures == 0 && lines > 0 ? "ok  " : "FAIL",
              j_failures, lines, argv[2]);
  if (j_failures != 0 || lines == 0) ++failures;

  if (argc == 5) {
    void* glue = dlopen(argv[4], RTLD_NOW | RTLD_LOCAL);
    if (glue == nullptr) {
      std::printf("FAIL: dlopen of the glue after the C interface library: %s\n", dlerror());
      ++failures;
    } else {
      for (const char* name : {"Java_tolvane_bessel_JniBackend_nativeValue", "Java_tolvane_bessel_JniBackend_nativeSequence",
                               "Java_tolvane_bessel_JniBackend_nativeK0k1Batch", "Java_tolvane_bessel_JniBackend_nativeBatch"}) {
        const bool found = dlsym(glue, name) != nullptr;
        std::printf("%s glue defines %s\n", found ? "ok  " : "FAIL", name);
        if (!found) ++failures;
      }
    }
  }

  std::printf("%d check(s) failed\n", failures);
  return failures == 0 ? 0 : 1;
}
