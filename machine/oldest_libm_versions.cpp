// exp, log and pow of the C library bound to their oldest symbol versions, so that a shared
// library built against a recent glibc loads on glibc 2.17 and later.
//
// How: glibc 2.29 gave exp, log and pow new symbol versions (GLIBC_2.29) whose code is the same as
// the old versions' (GLIBC_2.2.5 on x86-64, GLIBC_2.17 on AArch64) behind a different error
// wrapper: the old ones also report overflow and underflow the System V way, through errno,
// which nothing here reads. The returned doubles are the same bits. Each bundled library is
// linked with --wrap=exp, --wrap=log, --wrap=pow, which sends every call of its code to
// __wrap_exp, __wrap_log, __wrap_pow below; these call the old version by a .symver alias.
// This file is compiled without link-time optimisation: a .symver directive binds only in the
// object it is assembled into, and an LTO partition would not carry it.
// Accuracy: that of the C library's exp, log and pow, unchanged.
#if defined(__linux__)
#include <features.h>  // __GLIBC__
#endif
#if !defined(__linux__) || !defined(__GLIBC__)
#error "oldest_libm_versions.cpp is built only for glibc Linux"
#endif

#if defined(__x86_64__)
#define BESSEL_OLDEST_LIBM_VERSION "GLIBC_2.2.5"
#elif defined(__aarch64__)
#define BESSEL_OLDEST_LIBM_VERSION "GLIBC_2.17"
#else
#error "no oldest libm symbol version known for this processor"
#endif

extern "C" {

double bessel_oldest_exp(double x);
double bessel_oldest_log(double x);
double bessel_oldest_pow(double x, double y);
__asm__(".symver bessel_oldest_exp, exp@" BESSEL_OLDEST_LIBM_VERSION);
__asm__(".symver bessel_oldest_log, log@" BESSEL_OLDEST_LIBM_VERSION);
__asm__(".symver bessel_oldest_pow, pow@" BESSEL_OLDEST_LIBM_VERSION);

// Defined for the linker's --wrap; declared here, as nothing else calls them by name.
double __wrap_exp(double x);
double __wrap_log(double x);
double __wrap_pow(double x, double y);

double __wrap_exp(double x) { return bessel_oldest_exp(x); }
double __wrap_log(double x) { return bessel_oldest_log(x); }
double __wrap_pow(double x, double y) { return bessel_oldest_pow(x, y); }

}  // extern "C"
