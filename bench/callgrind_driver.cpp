// besselk_callgrind_driver: the loops whose instructions bench/callgrind_counts.sh counts under
// valgrind --tool=callgrind --collect-atstart=no. Each measurement sweeps one point set once
// uncounted (warm-up: lazy binding, caches) and once between two CALLGRIND_TOGGLE_COLLECT
// requests, then dumps the counts under the name "PATH SET POINTS" (CALLGRIND_DUMP_STATS_AT),
// so that the script divides each dump's total by its number of calls. Outside valgrind the
// requests do nothing and the program only runs the loops.
//
//   besselk_callgrind_driver LIBBESSELK_SO
//
// Paths: "native" calls besselk_k0k1 (the wrapper's numerical call); "jni" calls the exported
// Java_tolvane_bessel_BesselkJINI_besselk of the given libbesselk.so with a stand-in JNIEnv
// whose NewDoubleArray and SetDoubleArrayRegion only store into a local array (so the count
// holds the export's own work and its five fill calls, not a JVM's); "sequence10" and
// "sequence100" call bessel_k for K(0 + k, z), k = 0..9 resp. 0..99, on the mixed set. Besides
// the sets of point_sets.hpp, mixed_left and mixed_right are the mixed set's points with
// Re z < 0 and Re z >= 0.
#include "bessel/core/bessel_k.hpp"
#include "jni/besselk_k0k1.hpp"
#include "point_sets.hpp"

#include <dlfcn.h>
#include <jni.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using bessel::complex_pair;
using besselk_bench::point_set;

volatile double sink;  // keeps the results live

template <typename Call>
void measure(const std::string& path, const point_set& set, Call call) {
  for (const complex_pair& z : set.z) call(z);
  CALLGRIND_TOGGLE_COLLECT;
  for (const complex_pair& z : set.z) call(z);
  CALLGRIND_TOGGLE_COLLECT;
  const std::string name = path + ' ' + set.name + ' ' + std::to_string(set.z.size());
  CALLGRIND_DUMP_STATS_AT(name.c_str());
}

// The stand-in JNI environment: the result array is a local double[5].
struct fake_array {
  jdouble elements[5];
};

fake_array result_storage;  // the one array every call returns; only this driver uses it

jdoubleArray new_double_array(JNIEnv*, jsize) {
  return reinterpret_cast<jdoubleArray>(&result_storage);
}

void set_double_array_region(JNIEnv*, jdoubleArray array, jsize start, jsize length,
                             const jdouble* buffer) {
  fake_array* target = reinterpret_cast<fake_array*>(array);
  for (jsize k = 0; k < length; ++k) target->elements[start + k] = buffer[k];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: besselk_callgrind_driver LIBBESSELK_SO\n", stderr);
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "besselk_callgrind_driver: %s\n", dlerror());
    return 1;
  }
  using export_type = jdoubleArray (*)(JNIEnv*, jclass, jdouble, jdouble);
  const auto besselk_export =
      reinterpret_cast<export_type>(dlsym(library, "Java_tolvane_bessel_BesselkJINI_besselk"));
  if (besselk_export == nullptr) {
    std::fprintf(stderr, "besselk_callgrind_driver: %s\n", dlerror());
    return 1;
  }
  JNINativeInterface_ functions{};
  functions.NewDoubleArray = new_double_array;
  functions.SetDoubleArrayRegion = set_double_array_region;
  JNIEnv env{};
  env.functions = &functions;

  // The sets, then the mixed set's points split by half plane (Re z < 0 continues from -z).
  std::vector<point_set> sets = besselk_bench::point_sets();
  const point_set& mixed = *besselk_bench::find_point_set("mixed");
  point_set left{"mixed_left", "", false, {}}, right{"mixed_right", "", false, {}};
  for (const complex_pair& z : mixed.z) (z.re < 0.0 ? left : right).z.push_back(z);
  sets.push_back(left);
  sets.push_back(right);
  for (const point_set& set : sets) {
    measure("native", set, [](const complex_pair& z) {
      complex_pair k0, k1;
      int status;
      bessel::besselk_k0k1(z, k0, k1, status);
      sink = k0.re + k1.im + status;
    });
    measure("jni", set, [&](const complex_pair& z) {
      const jdoubleArray result = besselk_export(&env, nullptr, z.re, z.im);
      sink = reinterpret_cast<fake_array*>(result)->elements[4];
    });
  }
  for (int count : {10, 100}) {
    std::vector<double> re(static_cast<std::size_t>(count)), im(re.size());
    measure("sequence" + std::to_string(count), mixed, [&](const complex_pair& z) {
      int underflow_count, status;
      bessel::bessel_k(z, 0.0, 1, count, bessel::complex_sequence{re.data(), im.data()},
                       underflow_count, status);
      sink = re.back() + status;
    });
  }
  dlclose(library);
  return 0;
}
