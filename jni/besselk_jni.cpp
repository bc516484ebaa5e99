// The library's only export: the native method tolvane.bessel.BesselkJINI.besselk(double, double).
//
// Computes K0(z) and K1(z) before any JNI call, then returns a new double[5]
// {Re K0, Im K0, Re K1, Im K1, status}. Numerical failures are reported only through element 4;
// if the array cannot be allocated the pending OutOfMemoryError is left for the Java caller and
// null is returned. No state is kept, so any number of threads may call at once.
#include "jni/besselk_k0k1.hpp"

#include <jni.h>

extern "C" JNIEXPORT jdoubleArray JNICALL
Java_tolvane_bessel_BesselkJINI_besselk(JNIEnv* env, jclass /*caller*/, jdouble re, jdouble im) {
  const bessel::complex_pair z{re, im};
  bessel::complex_pair k0{0.0, 0.0};
  bessel::complex_pair k1{0.0, 0.0};
  int status = 0;
  bessel::besselk_k0k1(z, k0, k1, status);
  const jdouble status_value = static_cast<jdouble>(status);

  jdoubleArray result = env->NewDoubleArray(5);
  if (result == nullptr) return nullptr;
  const jdouble elements[5] = {k0.re, k0.im, k1.re, k1.im, status_value};
  for (jsize index = 0; index < 5; ++index) {
    env->SetDoubleArrayRegion(result, index, 1, &elements[index]);
  }
  return result;
}
