// Checks on 32-bit Windows (under Wine in the tests) that every stdcall export NAME@N of a DLL
// pops exactly its N bytes of arguments, as the JVM's stdcall call of a native method expects: a
// function that pops fewer or more leaves the caller's stack pointer off and the JVM crashes
// later, far from the cause. Each export is called through a thunk that copies an argument block
// onto the stack, calls, and measures how far the stack pointer moved back: N bytes for stdcall,
// 0 for cdecl. The thunk checks itself first on two functions of this program, a stdcall one that
// must show as balanced and a cdecl one that must show as unbalanced, so that a thunk that
// always says "balanced" cannot pass.
//
// The arguments are real: a JNI environment whose four functions the native methods use
// (NewDoubleArray, SetDoubleArrayRegion, Get/ReleasePrimitiveArrayCritical) are implemented over
// local arrays, z = 1, order 0, one member or one point; a call must also leave its value (any
// finite double) in the output array, so that the call is known to have run through.
// Usage: stdcall_check [SIBLING.dll...] DLL NAME@N...   (exit status 0 when every check passes)
// The siblings (the bundled DLLs that DLL imports) are loaded first, as the Java loader does.
#include <jni.h>
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if !defined(__i386__)
#error "stdcall_check.cpp is for 32-bit x86 Windows"
#endif

// int measure_popped_bytes(const void* function, const void* arguments, int bytes): pushes the
// bytes of arguments (16-byte aligned, as at any call), calls function and returns by how many
// bytes the stack pointer moved up while the callee returned (esi, edi, ebx are callee-saved in
// both conventions).
extern "C" int measure_popped_bytes(const void* function, const void* arguments, int bytes);
__asm__(
    ".text\n"
    ".globl _measure_popped_bytes\n"
    "_measure_popped_bytes:\n"
    "  pushl %ebp\n"
    "  movl %esp, %ebp\n"
    "  pushl %esi\n"
    "  pushl %edi\n"
    "  pushl %ebx\n"
    "  movl 16(%ebp), %ecx\n"
    "  movl 12(%ebp), %esi\n"
    "  subl %ecx, %esp\n"
    "  andl $-16, %esp\n"
    "  movl %esp, %edi\n"
    "  cld\n"
    "  rep movsb\n"
    "  movl %esp, %ebx\n"
    "  call *8(%ebp)\n"
    "  movl %esp, %eax\n"
    "  subl %ebx, %eax\n"
    "  leal -12(%ebp), %esp\n"
    "  popl %ebx\n"
    "  popl %edi\n"
    "  popl %esi\n"
    "  popl %ebp\n"
    "  ret\n");

namespace {

// The fake JVM's arrays: a jarray handle is the address of one of these.
struct fake_array {
  double values[8];
  bool written = false;
};

jdoubleArray JNICALL new_double_array(JNIEnv*, jsize length) {
  static fake_array result;
  if (length < 0 || length > 8) return nullptr;
  return reinterpret_cast<jdoubleArray>(&result);
}

void JNICALL set_double_array_region(JNIEnv*, jdoubleArray array, jsize start, jsize length,
                                     const jdouble* values) {
  fake_array* target = reinterpret_cast<fake_array*>(array);
  if (target == nullptr || start < 0 || length < 0 || start + length > 8) return;
  std::memcpy(target->values + start, values, sizeof(double) * static_cast<unsigned>(length));
  target->written = true;
}

void* JNICALL get_primitive_array_critical(JNIEnv*, jarray array, jboolean* is_copy) {
  if (is_copy != nullptr) *is_copy = JNI_FALSE;
  fake_array* target = reinterpret_cast<fake_array*>(array);
  if (target != nullptr) target->written = true;  // the callee may write through the pointer
  return target != nullptr ? target->values : nullptr;
}

void JNICALL release_primitive_array_critical(JNIEnv*, jarray, void*, jint) {}

// The thunk's self-test subjects: the same arguments, two conventions.
int __attribute__((stdcall, noinline)) stdcall_probe(int a, double b, int c) {
  return a + c + static_cast<int>(b);
}
int __attribute__((cdecl, noinline)) cdecl_probe(int a, double b, int c) {
  return a + c + static_cast<int>(b);
}

// An argument block built in the order of the parameters (cdecl and stdcall push right to left,
// so the first parameter is at the lowest address).
struct arguments {
  std::vector<unsigned char> bytes;
  void pointer(const void* p) { append(&p, sizeof p); }
  void integer(std::int32_t i) { append(&i, sizeof i); }
  void real(double d) { append(&d, sizeof d); }
  void append(const void* data, std::size_t size) {
    const unsigned char* first = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), first, first + size);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s [SIBLING.dll...] DLL NAME@N...\n", argv[0]);
    return 2;
  }
  int failures = 0;

  // The thunk itself: 16 bytes of arguments (int, double, int).
  {
    arguments probe;
    probe.integer(1);
    probe.real(2.0);
    probe.integer(3);
    const int stdcall_popped = measure_popped_bytes(reinterpret_cast<const void*>(&stdcall_probe),
                                                    probe.bytes.data(), 16);
    const int cdecl_popped = measure_popped_bytes(reinterpret_cast<const void*>(&cdecl_probe),
                                                  probe.bytes.data(), 16);
    const bool ok = stdcall_popped == 16 && cdecl_popped == 0;
    std::printf("%s thunk self-test: a stdcall function pops %d of 16 bytes (balanced), a cdecl "
                "function %d (unbalanced)\n",
                ok ? "ok  " : "FAIL", stdcall_popped, cdecl_popped);
    if (!ok) return 1;
  }

  // Every argument ending in .dll is loaded in order; the last one is checked.
  HMODULE dll = nullptr;
  int first_name = 1;
  for (; first_name < argc; ++first_name) {
    const std::string file = argv[first_name];
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".dll") != 0) break;
    dll = LoadLibraryA(file.c_str());
    if (dll == nullptr) {
      std::printf("FAIL: LoadLibraryA(%s): error %lu\n", file.c_str(), GetLastError());
      return 1;
    }
  }
  if (dll == nullptr) {
    std::printf("FAIL: no DLL named\n");
    return 1;
  }

  JNINativeInterface_ functions;
  std::memset(&functions, 0, sizeof functions);  // any other JNI function would crash
  functions.NewDoubleArray = new_double_array;
  functions.SetDoubleArrayRegion = set_double_array_region;
  functions.GetPrimitiveArrayCritical = get_primitive_array_critical;
  functions.ReleasePrimitiveArrayCritical = release_primitive_array_critical;
  JNIEnv env;
  env.functions = &functions;

  if (first_name == argc) {
    std::printf("FAIL: no stdcall name to check\n");
    ++failures;
  }
  for (int a = first_name; a < argc; ++a) {
    const std::string decorated = argv[a];
    const std::size_t at = decorated.rfind('@');
    if (at == std::string::npos) {
      std::printf("FAIL: %s is not a stdcall name NAME@N\n", decorated.c_str());
      ++failures;
      continue;
    }
    const std::string plain = decorated.substr(0, at);
    const int bytes = std::atoi(decorated.c_str() + at + 1);
    const void* function = reinterpret_cast<const void*>(GetProcAddress(dll, decorated.c_str()));
    if (function == nullptr) {
      std::printf("FAIL: %s not exported\n", decorated.c_str());
      ++failures;
      continue;
    }

    // Each output array of the call; z = 1 + 0i in the input arrays.
    fake_array z_re{}, z_im{}, out[6]{};
    z_re.values[0] = 1.0;
    fake_array* result = &out[0];
    arguments block;
    block.pointer(&env);
    block.pointer(nullptr);  // jclass
    if (plain == "Java_tolvane_bessel_BesselkJINI_besselk") {
      block.real(1.0);
      block.real(0.0);
    } else if (plain == "Java_tolvane_bessel_JniBackend_nativeValue") {
      block.integer(0);  // K
      block.real(0.0);
      block.integer(1);
      block.real(1.0);
      block.real(0.0);
      block.pointer(&out[0]);
    } else if (plain == "Java_tolvane_bessel_JniBackend_nativeSequence") {
      block.integer(0);
      block.real(0.0);
      block.integer(1);  // count
      block.integer(1);
      block.real(1.0);
      block.real(0.0);
      block.pointer(&out[0]);
      block.pointer(&out[1]);
    } else if (plain == "Java_tolvane_bessel_JniBackend_nativeK0k1Batch") {
      block.integer(0);  // offset
      block.integer(1);  // length
      block.pointer(&z_re);
      block.pointer(&z_im);
      for (int k = 0; k < 5; ++k) block.pointer(&out[k]);
    } else if (plain == "Java_tolvane_bessel_JniBackend_nativeBatch") {
      block.integer(0);
      block.real(0.0);
      block.integer(1);
      block.integer(0);
      block.integer(1);
      block.pointer(&z_re);
      block.pointer(&z_im);
      for (int k = 0; k < 4; ++k) block.pointer(&out[k]);
    } else {
      std::printf("FAIL: no argument layout known for %s\n", decorated.c_str());
      ++failures;
      continue;
    }
    if (static_cast<int>(block.bytes.size()) != bytes) {
      std::printf("FAIL: %s: the layout known here has %zu bytes of arguments\n", decorated.c_str(),
                  block.bytes.size());
      ++failures;
      continue;
    }
    const int popped = measure_popped_bytes(function, block.bytes.data(), bytes);
    if (plain == "Java_tolvane_bessel_BesselkJINI_besselk") {
      result = reinterpret_cast<fake_array*>(new_double_array(nullptr, 5));
    }
    const bool ran = result->written && std::isfinite(result->values[0]) && result->values[0] != 0.0;
    const bool ok = popped == bytes && ran;
    std::printf("%s %s pops %d of %d bytes%s (first value %.17g)\n", ok ? "ok  " : "FAIL",
                decorated.c_str(), popped, bytes, ran ? "" : ", but wrote no value",
                result->values[0]);
    if (!ok) ++failures;
  }
  std::printf("%d check(s) failed\n", failures);
  return failures == 0 ? 0 : 1;
}
