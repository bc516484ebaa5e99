/* tolvane_bessel: Bessel functions of complex argument and real order >= 0, C interface.
 *
 * Functions, for complex z and real order nu >= 0 (DLMF chapters 9 and 10):
 *   K(nu, z)  modified Bessel function of the second kind      scaled: exp(z) K
 *   I(nu, z)  modified Bessel function of the first kind       scaled: exp(-|Re z|) I
 *   J(nu, z)  Bessel function of the first kind                scaled: exp(-|Im z|) J
 *   Y(nu, z)  Bessel function of the second kind               scaled: exp(-|Im z|) Y
 *   H1(nu, z), H2(nu, z)  Hankel functions J +- iY             scaled: exp(-iz) H1, exp(iz) H2
 *   Ai(z), Ai'(z)  Airy function of the first kind             scaled: exp(zeta) Ai
 *   Bi(z), Bi'(z)  Airy function of the second kind            scaled: exp(-|Re zeta|) Bi
 * with zeta = (2/3) z^(3/2). A sequence call fills members k = 0..count-1 with the function of
 * order nu + k at one z.
 *
 * Branch cut: the principal branch, cut along the negative real axis. A point on the cut
 * (Im z = +0.0 or -0.0, Re z < 0) takes the value from above the cut (arg z = +pi) for either
 * sign of the zero; a real part of -0.0 counts as the right half plane.
 *
 * Status (the int every function returns):
 *   0 normal: every member computed; members that underflow are 0 and counted in underflow_count
 *   1 input error: a null pointer, order < 0 or NaN, count < 1, a NaN part of z, z = 0 where
 *     the function is singular (K, Y, H1, H2), an unknown scaling or function selector
 *   2 overflow: z too close to 0, order too large for |z|, or a result beyond the double range
 *   3 reduced precision: |z| or the top order above sqrt(L) = 32767.99999 (the Airy functions:
 *     |z| above L^(1/3) = 1023.99999); computed, fewer than half the digits can be trusted
 *   4 too large: |z| or the top order above L = (2^31 - 1)/2 = 1073741823.5 (the Airy
 *     functions: |z| above L^(2/3) = 1048575.9997) (not computed); also a Y sequence too
 *     long for its work storage to be allocated
 *   5 no convergence: an iteration did not reach its tolerance (not computed)
 * Values are present only with status 0 or 3; with any other status every output member is
 * NaN. underflow_count is within [0, count]; it is 0 unless the status is 0 or 3.
 *
 * Thread safety: every function is re-entrant; it keeps no state, takes no lock and reads no
 * environment, so any number of threads may call it at once. Only tolvane_bessel_y allocates
 * (work storage of count members when count > 64); nothing else touches the heap.
 *
 * Storage: the caller owns every array; a function writes exactly the members it documents and
 * nothing else. Output arrays must not overlap each other; in the batch functions an output
 * array may be the same array as an input (each point is read before it is written).
 */
#ifndef TOLVANE_BESSEL_H
#define TOLVANE_BESSEL_H

#include <stdint.h>

#if defined(_WIN32)
#define TOLVANE_BESSEL_API
#else
#define TOLVANE_BESSEL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Status codes, as returned by every function. */
enum tolvane_bessel_status {
  TOLVANE_BESSEL_NORMAL = 0,
  TOLVANE_BESSEL_INPUT_ERROR = 1,
  TOLVANE_BESSEL_OVERFLOW = 2,
  TOLVANE_BESSEL_REDUCED_PRECISION = 3,
  TOLVANE_BESSEL_TOO_LARGE = 4,
  TOLVANE_BESSEL_NO_CONVERGENCE = 5
};

/* The scaling argument. */
enum tolvane_bessel_scaling {
  TOLVANE_BESSEL_UNSCALED = 1,
  TOLVANE_BESSEL_SCALED = 2
};

/* The function selector of tolvane_bessel_batch. */
enum tolvane_bessel_function {
  TOLVANE_BESSEL_FUNCTION_K = 0,
  TOLVANE_BESSEL_FUNCTION_I = 1,
  TOLVANE_BESSEL_FUNCTION_J = 2,
  TOLVANE_BESSEL_FUNCTION_Y = 3,
  TOLVANE_BESSEL_FUNCTION_H1 = 4,
  TOLVANE_BESSEL_FUNCTION_H2 = 5,
  TOLVANE_BESSEL_FUNCTION_AI = 6,
  TOLVANE_BESSEL_FUNCTION_AI_PRIME = 7,
  TOLVANE_BESSEL_FUNCTION_BI = 8,
  TOLVANE_BESSEL_FUNCTION_BI_PRIME = 9
};

/* The library version, "MAJOR.MINOR.PATCH". A static string; never NULL. */
TOLVANE_BESSEL_API const char* tolvane_bessel_version(void);

/* A short English name of a status code, e.g. "input error"; "unknown status" for a code outside
 * 0..5. A static string; never NULL. */
TOLVANE_BESSEL_API const char* tolvane_bessel_status_name(int status);

/* Sequences: re[k] + i im[k] = F(order + k, z) for k = 0..count-1, scaled as scaling says
 * (TOLVANE_BESSEL_UNSCALED or TOLVANE_BESSEL_SCALED). re and im have count members each.
 * *underflow_count receives the number of members set to 0 because they underflow. I and J accept
 * z = 0; K, Y, H1 and H2 do not. */
TOLVANE_BESSEL_API int tolvane_bessel_k(double z_re, double z_im, double order, int count,
                                        int scaling, double* re, double* im,
                                        int* underflow_count);
TOLVANE_BESSEL_API int tolvane_bessel_i(double z_re, double z_im, double order, int count,
                                        int scaling, double* re, double* im,
                                        int* underflow_count);
TOLVANE_BESSEL_API int tolvane_bessel_j(double z_re, double z_im, double order, int count,
                                        int scaling, double* re, double* im,
                                        int* underflow_count);
TOLVANE_BESSEL_API int tolvane_bessel_y(double z_re, double z_im, double order, int count,
                                        int scaling, double* re, double* im,
                                        int* underflow_count);
TOLVANE_BESSEL_API int tolvane_bessel_h1(double z_re, double z_im, double order, int count,
                                         int scaling, double* re, double* im,
                                         int* underflow_count);
TOLVANE_BESSEL_API int tolvane_bessel_h2(double z_re, double z_im, double order, int count,
                                         int scaling, double* re, double* im,
                                         int* underflow_count);

/* Airy functions, one value: *re + i *im = Ai(z), Ai'(z), Bi(z) or Bi'(z), scaled as scaling
 * says. *underflow_count is 1 when the value underflowed to 0, else 0 (always 0 for Bi, Bi'). */
TOLVANE_BESSEL_API int tolvane_bessel_airy_ai(double z_re, double z_im, int scaling, double* re,
                                              double* im, int* underflow_count);
TOLVANE_BESSEL_API int tolvane_bessel_airy_ai_prime(double z_re, double z_im, int scaling,
                                                    double* re, double* im,
                                                    int* underflow_count);
TOLVANE_BESSEL_API int tolvane_bessel_airy_bi(double z_re, double z_im, int scaling, double* re,
                                              double* im, int* underflow_count);
TOLVANE_BESSEL_API int tolvane_bessel_airy_bi_prime(double z_re, double z_im, int scaling,
                                                    double* re, double* im,
                                                    int* underflow_count);

/* K0(z) and K1(z), unscaled, bit for bit the values of the JNI entry of libbesselk.so. A member
 * that underflows is 0 with status 0 (no count is returned). */
TOLVANE_BESSEL_API int tolvane_bessel_k0_k1(double z_re, double z_im, double* k0_re,
                                            double* k0_im, double* k1_re, double* k1_im);

/* K0 and K1 at n points z_re[j] + i z_im[j], j = 0..n-1: status[j] is the status of point j and
 * k0_re[j], k0_im[j], k1_re[j], k1_im[j] its values, as tolvane_bessel_k0_k1 gives them.
 * Returns 1 (writing nothing) when n < 0 or a pointer is NULL, else 0: the outcome of each point
 * is in status[]. */
TOLVANE_BESSEL_API int tolvane_bessel_k0_k1_batch(int64_t n, const double* z_re,
                                                  const double* z_im, double* k0_re,
                                                  double* k0_im, double* k1_re, double* k1_im,
                                                  int* status);

/* One member of one function at n points: re[j] + i im[j] = F(order, z_j) with F chosen by
 * function (enum tolvane_bessel_function; the Airy selectors ignore order), scaled as scaling
 * says; status[j] and underflow_count[j] (0 or 1) as the one-point function gives them, so the
 * bits are those of a sequence call with count 1 at z_j. Returns 1 (writing nothing) when n < 0, a
 * pointer is NULL or the selector is unknown; else 0, the outcome of each point being in status[]
 * (an unknown scaling or a bad order gives status 1 and NaN values at every point). */
TOLVANE_BESSEL_API int tolvane_bessel_batch(int function, double order, int scaling, int64_t n,
                                            const double* z_re, const double* z_im, double* re,
                                            double* im, int* underflow_count, int* status);

#ifdef __cplusplus
}
#endif

#endif /* TOLVANE_BESSEL_H */
