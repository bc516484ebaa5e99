/* Uses the installed C interface: K0 and K1 at z = -1 (above the cut), a batch, an input error.
 * With an argument, checks that the library reports that version. */
#include <tolvane/bessel.h>

#include <math.h>
#include <stdio.h>
#include <string.h>

static int failures = 0;

static void check(int ok, const char* what) {
  if (!ok) {
    printf("FAIL: %s\n", what);
    ++failures;
  }
}

int main(int argc, char** argv) {
  double k0_re, k0_im, k1_re, k1_im;
  double z_re[2] = {0.5, -1.0};
  double z_im[2] = {0.0, -0.0};
  double re[2], im[2];
  int underflow[2], status[2];
  int code;

  if (argc > 1) check(strcmp(tolvane_bessel_version(), argv[1]) == 0, "version");

  /* K0(-1) = K0(1) - i pi I0(1) = 0.42102443824070834 - 3.9774632605064226i */
  code = tolvane_bessel_k0_k1(-1.0, 0.0, &k0_re, &k0_im, &k1_re, &k1_im);
  check(code == TOLVANE_BESSEL_NORMAL, "K0/K1 status");
  check(fabs(k0_re - 0.42102443824070834) < 1e-15 && fabs(k0_im + 3.9774632605064226) < 1e-14,
        "K0(-1)");

  code = tolvane_bessel_batch(TOLVANE_BESSEL_FUNCTION_K, 0.0, TOLVANE_BESSEL_UNSCALED, 2, z_re,
                              z_im, re, im, underflow, status);
  check(code == 0 && status[0] == 0 && status[1] == 0, "batch status");
  check(re[1] == k0_re && im[1] == k0_im, "batch K0(-1) equals the pair's K0");

  code = tolvane_bessel_k(0.0, 0.0, 0.0, 1, TOLVANE_BESSEL_UNSCALED, re, im, underflow);
  check(code == TOLVANE_BESSEL_INPUT_ERROR && isnan(re[0]), "K(0) refused with NaN");
  printf("K0(-1) = %.17g %+.17gi; K(0): %s\n", k0_re, k0_im, tolvane_bessel_status_name(code));
  return failures == 0 ? 0 : 1;
}
