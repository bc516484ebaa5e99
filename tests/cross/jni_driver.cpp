// Runs the JNI export of a libbesselk.so without a JVM, so that a cross-built library can be
// tested under an emulator (qemu-user): dlopens the library, calls
// Java_tolvane_bessel_BesselkJINI_besselk through a minimal JNI environment that implements the
// two functions it may use (NewDoubleArray, SetDoubleArrayRegion), and checks the five-element
// result against mpmath values (40 digits) and the statuses, and the call protocol: one array
// of length 5, then five one-element writes in index order; if the array cannot be allocated,
// no write and a null result.
// Usage: jni_driver LIBRARY    (exit status 0 when every check passes)
#include "k0_k1_cases.hpp"

#include <jni.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using besselk_export = jdoubleArray(JNICALL*)(JNIEnv*, jclass, jdouble, jdouble);

// The one array the fake environment hands out, and a record of the calls made on it.
struct fake_jvm {
  _jobject array_object{};
  double elements[5] = {};
  bool fail_allocation = false;
  int allocations = 0;
  int writes = 0;
  bool protocol_broken = false;
};
fake_jvm jvm;

jdoubleArray JNICALL new_double_array(JNIEnv*, jsize length) {
  ++jvm.allocations;
  if (length != 5 || jvm.writes != 0) jvm.protocol_broken = true;
  if (jvm.fail_allocation) return nullptr;
  return reinterpret_cast<jdoubleArray>(&jvm.array_object);
}

void JNICALL set_double_array_region(JNIEnv*, jdoubleArray array, jsize start, jsize length,
                                     const jdouble* values) {
  // Writes one element at a time, in index order, into the array just allocated.
  if (array != reinterpret_cast<jdoubleArray>(&jvm.array_object) || length != 1 ||
      start != jvm.writes || start < 0 || start >= 5) {
    jvm.protocol_broken = true;
    return;
  }
  jvm.elements[start] = values[0];
  ++jvm.writes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::printf("FAIL: dlopen: %s\n", dlerror());
    return 1;
  }
  auto besselk = reinterpret_cast<besselk_export>(dlsym(library, "Java_tolvane_bessel_BesselkJINI_besselk"));
  if (besselk == nullptr) {
    std::printf("FAIL: dlsym: %s\n", dlerror());
    return 1;
  }

  JNINativeInterface_ functions;
  std::memset(&functions, 0, sizeof functions);  // any other JNI function would crash: not allowed
  functions.NewDoubleArray = new_double_array;
  functions.SetDoubleArrayRegion = set_double_array_region;
  JNIEnv env;
  env.functions = &functions;

  int failures = 0;
  for (const value_case& c : k0_k1_cases) {
    jvm = fake_jvm{};
    jdoubleArray result = besselk(&env, nullptr, c.re, c.im);
    const double* r = jvm.elements;
    bool ok = result == reinterpret_cast<jdoubleArray>(&jvm.array_object) && jvm.allocations == 1 &&
              jvm.writes == 5 && !jvm.protocol_broken && r[4] == c.status;
    double error0 = 0.0, error1 = 0.0;
    if (ok && c.has_values) {
      error0 = relative_error(r[0], r[1], c.k0_re, c.k0_im);
      error1 = relative_error(r[2], r[3], c.k1_re, c.k1_im);
      ok = error0 <= c.tolerance && error1 <= c.tolerance;
    }
    std::printf("%s z = %.17g %+.17gi: status %g, K0 = %.17g %+.17gi (error %.2g), K1 = %.17g %+.17gi (error %.2g)\n",
                ok ? "ok  " : "FAIL", c.re, c.im, r[4], r[0], r[1], error0, r[2], r[3], error1);
    if (!ok) ++failures;
  }

  // z = 698: both values underflow to 0 with status 0 (mpmath: 3.46e-305, below the threshold).
  jvm = fake_jvm{};
  besselk(&env, nullptr, 698.0, 0.0);
  bool zeros = jvm.writes == 5 && jvm.elements[4] == 0.0;
  for (int i = 0; i < 4; ++i) zeros = zeros && jvm.elements[i] == 0.0;
  std::printf("%s z = 698: values 0, status 0\n", zeros ? "ok  " : "FAIL");
  if (!zeros) ++failures;

  // The allocation fails (the JVM would have an OutOfMemoryError pending): null, no write.
  jvm = fake_jvm{};
  jvm.fail_allocation = true;
  jdoubleArray none = besselk(&env, nullptr, 0.5, 0.0);
  bool clean = none == nullptr && jvm.allocations == 1 && jvm.writes == 0 && !jvm.protocol_broken;
  std::printf("%s failed allocation: null result, no write\n", clean ? "ok  " : "FAIL");
  if (!clean) ++failures;

  std::printf("%d of %zu checks failed\n", failures, sizeof k0_k1_cases / sizeof k0_k1_cases[0] + 2);
  return failures == 0 ? 0 : 1;
}
