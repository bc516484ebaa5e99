/* Runs the golden-bits inputs through a C interface library built for musl, as a C program
 * built by musl-gcc and run by musl's own dynamic loader (natively, or under qemu-user), so that
 * nothing of glibc is in the process. The library's values come from musl's libm, whose exp, log,
 * pow, sin, cos differ from glibc's in the last bits, so the comparison with the main build's
 * output (EXPECTED, golden_driver.cpp's first form, whose inputs are run here) is that of golden_driver.cpp's "bounds" mode:
 * the same status and underflow count on every case, members within twice the accuracy tests'
 * bound of EXPECTED's at status 0 and 3 (1e-13 + 12 eps (|z| + order + k) for the Bessel
 * functions, 1e-13 + 2 eps |zeta| for Airy, normwise: |difference| / largest modulus of the
 * sequence; at status 3 the loss is the argument's own rounding, about that size), NaN and
 * infinity alike on both sides.
 * Given, the JNI glue is loaded after the library (its dependency on it, by soname, must be met by
 * the library already loaded) and the JNI module libbesselk.so as well, and their native methods
 * looked up: they load and link under musl.
 * Usage: musl_driver LIBRARY EXPECTED [GLUE BESSELK]   (exit status 0 when every check passes) */
#include <dlfcn.h>
#include <float.h>
#include <inttypes.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int (*sequence_function)(double, double, double, int, int, double*, double*, int*);
typedef int (*airy_function)(double, double, int, double*, double*, int*);

enum { max_members = 128, max_line = 8192 };

static double from_hex(const char* token) {
  uint64_t bits = strtoull(token, NULL, 16);
  double value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

/* The outcome part of a line, "status count re im ...", into its numbers; the count of members. */
static int parse_outcome(char* text, int* status, int* underflow, double* re, double* im) {
  char* next = NULL;
  *status = (int)strtol(text, &next, 10);
  *underflow = (int)strtol(next, &next, 10);
  int members = 0;
  for (;;) {
    char* token_re = strtok(members == 0 ? next : NULL, " \n");
    char* token_im = strtok(NULL, " \n");
    if (token_re == NULL || token_im == NULL || members == max_members) break;
    re[members] = from_hex(token_re);
    im[members] = from_hex(token_im);
    ++members;
  }
  return members;
}

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    fprintf(stderr, "usage: %s LIBRARY EXPECTED [GLUE BESSELK]\n", argv[0]);
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) {
    printf("FAIL: dlopen: %s\n", dlerror());
    return 1;
  }
  const char* sequence_names[] = {"tolvane_bessel_k", "tolvane_bessel_i", "tolvane_bessel_j",
                                  "tolvane_bessel_y", "tolvane_bessel_h1", "tolvane_bessel_h2"};
  const char* airy_names[] = {"tolvane_bessel_airy_ai", "tolvane_bessel_airy_ai_prime",
                              "tolvane_bessel_airy_bi", "tolvane_bessel_airy_bi_prime"};
  sequence_function sequence[6];
  airy_function airy[4];
  for (int k = 0; k < 6; ++k) {
    void* address = dlsym(library, sequence_names[k]);
    if (address == NULL) { printf("FAIL: dlsym %s\n", sequence_names[k]); return 1; }
    memcpy(&sequence[k], &address, sizeof address);
  }
  for (int k = 0; k < 4; ++k) {
    void* address = dlsym(library, airy_names[k]);
    if (address == NULL) { printf("FAIL: dlsym %s\n", airy_names[k]); return 1; }
    memcpy(&airy[k], &address, sizeof address);
  }
  FILE* expected = fopen(argv[2], "r");
  if (expected == NULL) { printf("FAIL: cannot read %s\n", argv[2]); return 1; }

  static char wanted[max_line];
  long cases = 0, failures = 0, differing = 0;
  double worst_normal = 0.0, worst_reduced = 0.0, worst_ratio = 0.0;
  while (fgets(wanted, sizeof wanted, expected) != NULL) {
    char* bar = strstr(wanted, " | ");
    if (bar == NULL) { printf("FAIL: malformed line of %s\n", argv[2]); return 1; }
    *bar = '\0';
    char entry[16], order_hex[17], re_hex[17], im_hex[17];
    int selector, scaling, count;
    if (sscanf(wanted, "%15s %d %d %d %16s %16s %16s", entry, &selector, &scaling, &count,
               order_hex, re_hex, im_hex) != 7) {
      printf("FAIL: malformed input %s\n", wanted);
      return 1;
    }
    const double order = from_hex(order_hex), z_re = from_hex(re_hex), z_im = from_hex(im_hex);
    double re[max_members], im[max_members], want_re[max_members], want_im[max_members];
    const uint64_t sentinel_bits = 0x7ff80000deadbeefULL;
    double sentinel;
    memcpy(&sentinel, &sentinel_bits, sizeof sentinel);
    for (int k = 0; k < max_members; ++k) re[k] = im[k] = sentinel;
    int status = -7, underflow = -7, members = 0;
    const int is_airy = strncmp(entry, "airy_", 5) == 0;
    if (is_airy) {
      const int index = (entry[5] == 'b' ? 2 : 0) + (selector == 1 ? 1 : 0);
      status = airy[index](z_re, z_im, scaling, &re[0], &im[0], &underflow);
      members = 1;
    } else {
      int index = -1;
      if (strcmp(entry, "bessel_k") == 0) index = 0;
      if (strcmp(entry, "bessel_i") == 0) index = 1;
      if (strcmp(entry, "bessel_j") == 0) index = 2;
      if (strcmp(entry, "bessel_y") == 0) index = 3;
      if (strcmp(entry, "bessel_h") == 0) index = selector == 1 ? 4 : 5;
      if (index < 0 || count > max_members) { printf("FAIL: cannot run %s\n", wanted); return 1; }
      status = sequence[index](z_re, z_im, order, count, scaling, re, im, &underflow);
      members = count > 0 ? count : 0;
    }
    ++cases;
    int want_status, want_underflow;
    const int want_members = parse_outcome(bar + 3, &want_status, &want_underflow, want_re, want_im);
    int ok = status == want_status && underflow == want_underflow && members == want_members;
    double norm = 0.0;
    for (int k = 0; ok && k < members; ++k) {
      const double m = hypot(want_re[k], want_im[k]);
      if (isfinite(m) && m > norm) norm = m;
    }
    const double modulus = hypot(z_re, z_im);
    for (int k = 0; ok && k < members; ++k) {
      if (memcmp(&re[k], &want_re[k], sizeof(double)) != 0) ++differing;
      if (memcmp(&im[k], &want_im[k], sizeof(double)) != 0) ++differing;
      if (isnan(re[k]) != isnan(want_re[k]) || isnan(im[k]) != isnan(want_im[k]) ||
          isinf(re[k]) != isinf(want_re[k]) || isinf(im[k]) != isinf(want_im[k])) {
        ok = 0;
        break;
      }
      if (!isfinite(want_re[k]) || !isfinite(want_im[k]) || !(norm > 0.0)) continue;
      const double error = hypot(re[k] - want_re[k], im[k] - want_im[k]) / norm;
      const double bound = is_airy ? 2.0 * (1e-13 + 2.0 * DBL_EPSILON * (2.0 / 3.0) * modulus * sqrt(modulus))
                                   : 2.0 * (1e-13 + 12.0 * DBL_EPSILON * (modulus + order + k));
      if (status == 0 && error > worst_normal) worst_normal = error;
      if (status == 3 && error > worst_reduced) worst_reduced = error;
      if (error / bound > worst_ratio) worst_ratio = error / bound;
      if (!(error <= bound)) ok = 0;
    }
    if (!ok && ++failures <= 10) {
      printf("FAIL %s: status %d (expected %d), underflow %d (expected %d)\n", wanted, status,
             want_status, underflow, want_underflow);
    }
  }
  printf("%s %ld of %ld cases outside the bounds; %ld output doubles differ in their bits; largest "
         "normwise error at status 0 %.3g, at status 3 %.3g (at most %.2f of the bound)\n",
         failures == 0 ? "ok  " : "FAIL", failures, cases, differing, worst_normal, worst_reduced,
         worst_ratio);
  int load_failures = 0;
  if (argc == 5) {
    const char* glue_names[] = {"Java_tolvane_bessel_JniBackend_nativeValue",
                                "Java_tolvane_bessel_JniBackend_nativeSequence",
                                "Java_tolvane_bessel_JniBackend_nativeK0k1Batch",
                                "Java_tolvane_bessel_JniBackend_nativeBatch"};
    void* glue = dlopen(argv[3], RTLD_NOW | RTLD_LOCAL);
    void* besselk = dlopen(argv[4], RTLD_NOW | RTLD_LOCAL);
    for (int k = 0; k < 4; ++k) {
      const int found = glue != NULL && dlsym(glue, glue_names[k]) != NULL;
      printf("%s glue defines %s\n", found ? "ok  " : "FAIL", glue_names[k]);
      load_failures += !found;
    }
    const int found = besselk != NULL && dlsym(besselk, "Java_tolvane_bessel_BesselkJINI_besselk") != NULL;
    printf("%s libbesselk.so defines Java_tolvane_bessel_BesselkJINI_besselk\n", found ? "ok  " : "FAIL");
    load_failures += !found;
  }
  return failures == 0 && cases > 1000 && load_failures == 0 ? 0 : 1;
}
