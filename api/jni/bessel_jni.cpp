// The JNI glue of tolvane.bessel.Bessel on JDK 17: the native methods of tolvane.bessel.JniBackend,
// each one call of the C interface of libtolvane_bessel.so (include/tolvane/bessel.h) on the
// caller's arrays, so that the bits are those of the C interface and of the foreign-function path.
//
// Arrays are reached with GetPrimitiveArrayCritical: the JVM hands out the array's own storage
// (no copy, no allocation), and in return the code between Get and Release makes no other JNI
// call and does not block. Only one value and short sequences go through the stack and
// SetDoubleArrayRegion instead, which is cheaper for a few members. The Java side checks every index range before calling, and splits
// long batches into short native calls, so that a critical region lasts a bounded time.
// A critical Get that fails (it returns null with an OutOfMemoryError pending) releases what it
// got and returns, leaving the exception for the Java caller.
#include "tolvane/bessel.h"

#include <jni.h>

#include <cstdint>

namespace {

using sequence_function = int (*)(double, double, double, int, int, double*, double*, int*);
using airy_function = int (*)(double, double, int, double*, double*, int*);

// The C functions by the Java selector (the values of tolvane_bessel_function): a sequence
// function for K..H2, a one-value function for AI..BI_PRIME.
struct entry {
  sequence_function sequence;
  airy_function airy;
};

constexpr entry entries[] = {
    {tolvane_bessel_k, nullptr},  {tolvane_bessel_i, nullptr},
    {tolvane_bessel_j, nullptr},  {tolvane_bessel_y, nullptr},
    {tolvane_bessel_h1, nullptr}, {tolvane_bessel_h2, nullptr},
    {nullptr, tolvane_bessel_airy_ai},  {nullptr, tolvane_bessel_airy_ai_prime},
    {nullptr, tolvane_bessel_airy_bi},  {nullptr, tolvane_bessel_airy_bi_prime},
};
static_assert(sizeof entries / sizeof entries[0] == TOLVANE_BESSEL_FUNCTION_BI_PRIME + 1,
              "one row per selector, in selector order");

bool known_selector(jint function) {
  return function >= TOLVANE_BESSEL_FUNCTION_K && function <= TOLVANE_BESSEL_FUNCTION_BI_PRIME;
}

sequence_function sequence_entry(jint function) {
  return known_selector(function) ? entries[function].sequence : nullptr;
}

airy_function airy_entry(jint function) {
  return known_selector(function) ? entries[function].airy : nullptr;
}

// The critical storage of up to eight arrays, released (without copying back, as nothing was
// copied) in reverse order when the scope ends.
class critical_arrays {
 public:
  explicit critical_arrays(JNIEnv* env) : env_(env) {}
  critical_arrays(const critical_arrays&) = delete;
  critical_arrays& operator=(const critical_arrays&) = delete;
  ~critical_arrays() {
    while (count_ > 0) {
      --count_;
      env_->ReleasePrimitiveArrayCritical(arrays_[count_], storage_[count_], 0);
    }
  }

  // The storage of array, or null if the JVM could not provide it (an exception is pending).
  template <typename element>
  element* get(jarray array) {
    void* storage = env_->GetPrimitiveArrayCritical(array, nullptr);
    if (storage == nullptr) return nullptr;
    arrays_[count_] = array;
    storage_[count_] = storage;
    ++count_;
    return static_cast<element*>(storage);
  }

 private:
  JNIEnv* env_;
  jarray arrays_[8] = {};
  void* storage_[8] = {};
  int count_ = 0;
};

}  // namespace

extern "C" {

// One member of one function at z = re + i im, through the function's own entry (a sequence of
// count 1, or the Airy function), as the batch call does at each point: out[0], out[1] receive
// the value; returns the status.
JNIEXPORT jint JNICALL Java_tolvane_bessel_JniBackend_nativeValue(JNIEnv* env, jclass /*caller*/,
                                                                  jint function, jdouble order,
                                                                  jint scaling, jdouble z_re,
                                                                  jdouble z_im, jdoubleArray out) {
  double value[2] = {0.0, 0.0};
  int underflow_count = 0;
  int status = TOLVANE_BESSEL_INPUT_ERROR;  // an unknown selector; Java passes only known ones
  if (const sequence_function entry = sequence_entry(function)) {
    status = entry(z_re, z_im, order, 1, scaling, &value[0], &value[1], &underflow_count);
  } else if (const airy_function airy = airy_entry(function)) {
    status = airy(z_re, z_im, scaling, &value[0], &value[1], &underflow_count);
  }
  env->SetDoubleArrayRegion(out, 0, 2, value);
  return status;
}

// Members 0..count-1 of a sequence into re[0..count-1], im[0..count-1]; returns the status in
// the low 32 bits and the underflow count in the high 32 bits. A short sequence is computed on
// the stack and copied out with SetDoubleArrayRegion (a copy of 16 bytes a member costs less than
// entering and leaving two critical regions); a long one in the arrays' own storage.
JNIEXPORT jlong JNICALL Java_tolvane_bessel_JniBackend_nativeSequence(
    JNIEnv* env, jclass /*caller*/, jint function, jdouble order, jint count, jint scaling,
    jdouble z_re, jdouble z_im, jdoubleArray re, jdoubleArray im) {
  const sequence_function entry = sequence_entry(function);
  if (entry == nullptr) return TOLVANE_BESSEL_INPUT_ERROR;
  constexpr jint stack_members = 16;
  int underflow_count = 0;
  int status = TOLVANE_BESSEL_INPUT_ERROR;
  if (count <= stack_members) {
    double stack_re[stack_members];
    double stack_im[stack_members];
    status = entry(z_re, z_im, order, count, scaling, stack_re, stack_im, &underflow_count);
    if (count >= 1) {  // a count below 1 writes nothing
      env->SetDoubleArrayRegion(re, 0, count, stack_re);
      env->SetDoubleArrayRegion(im, 0, count, stack_im);
    }
  } else {
    critical_arrays arrays(env);
    double* re_storage = arrays.get<double>(re);
    double* im_storage = re_storage != nullptr ? arrays.get<double>(im) : nullptr;
    if (im_storage == nullptr) return TOLVANE_BESSEL_INPUT_ERROR;
    status = entry(z_re, z_im, order, count, scaling, re_storage, im_storage, &underflow_count);
  }
  return static_cast<jlong>(static_cast<std::uint32_t>(status)) |
         static_cast<jlong>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(underflow_count))
                            << 32);
}

// K0 and K1 at the points offset..offset+length-1 of the arrays.
JNIEXPORT void JNICALL Java_tolvane_bessel_JniBackend_nativeK0k1Batch(
    JNIEnv* env, jclass /*caller*/, jint offset, jint length, jdoubleArray z_re,
    jdoubleArray z_im, jdoubleArray k0_re, jdoubleArray k0_im, jdoubleArray k1_re,
    jdoubleArray k1_im, jintArray status) {
  critical_arrays arrays(env);
  const double* zr = arrays.get<double>(z_re);
  const double* zi = zr != nullptr ? arrays.get<double>(z_im) : nullptr;
  double* k0r = zi != nullptr ? arrays.get<double>(k0_re) : nullptr;
  double* k0i = k0r != nullptr ? arrays.get<double>(k0_im) : nullptr;
  double* k1r = k0i != nullptr ? arrays.get<double>(k1_re) : nullptr;
  double* k1i = k1r != nullptr ? arrays.get<double>(k1_im) : nullptr;
  int* st = k1i != nullptr ? arrays.get<int>(status) : nullptr;
  if (st == nullptr) return;
  // Returns 1 only for n < 0 or a null pointer, which cannot happen here.
  tolvane_bessel_k0_k1_batch(length, zr + offset, zi + offset, k0r + offset, k0i + offset,
                             k1r + offset, k1i + offset, st + offset);
}

// One member of one function at the points offset..offset+length-1 of the arrays.
JNIEXPORT void JNICALL Java_tolvane_bessel_JniBackend_nativeBatch(
    JNIEnv* env, jclass /*caller*/, jint function, jdouble order, jint scaling, jint offset,
    jint length, jdoubleArray z_re, jdoubleArray z_im, jdoubleArray re, jdoubleArray im,
    jintArray underflow_count, jintArray status) {
  critical_arrays arrays(env);
  const double* zr = arrays.get<double>(z_re);
  const double* zi = zr != nullptr ? arrays.get<double>(z_im) : nullptr;
  double* vr = zi != nullptr ? arrays.get<double>(re) : nullptr;
  double* vi = vr != nullptr ? arrays.get<double>(im) : nullptr;
  int* uf = vi != nullptr ? arrays.get<int>(underflow_count) : nullptr;
  int* st = uf != nullptr ? arrays.get<int>(status) : nullptr;
  if (st == nullptr) return;
  // Returns 1 only for n < 0, a null pointer or an unknown selector, which Java rules out.
  tolvane_bessel_batch(function, order, scaling, length, zr + offset, zi + offset, vr + offset,
                       vi + offset, uf + offset, st + offset);
}

}  // extern "C"
