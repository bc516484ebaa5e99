/* The platform part of the JNI declarations for the Windows module besselk.dll.
 *
 * jni.h (platform-neutral, taken from the host JDK) includes "jni_md.h" for the export and calling
 * convention macros and for the three integer types whose width depends on the platform. The JDK
 * on the build machine ships only its Linux version, so the Windows build puts this directory on
 * the include path instead of the JDK's linux/ directory. */
#ifndef BESSELK_JNI_WINDOWS_JNI_MD_H
#define BESSELK_JNI_WINDOWS_JNI_MD_H

#if defined(__MINGW32__) && !defined(__int64)
#include <_mingw.h> /* MinGW spells the 64-bit integer __int64 through a macro of its own */
#endif

/* Native methods are exported from the DLL; a JVM on 32-bit Windows calls them with stdcall,
 * where the callee pops its arguments (no effect on 64-bit Windows, which has one convention). */
#define JNIEXPORT __declspec(dllexport)
#define JNIIMPORT __declspec(dllimport)
#define JNICALL __stdcall

/* Windows keeps long at 32 bits on both word sizes, so Java's int is a long there. */
typedef long jint;
typedef __int64 jlong;
typedef signed char jbyte;

#ifdef __cplusplus
static_assert(sizeof(jint) == 4, "jint must be 32 bits");
static_assert(sizeof(jlong) == 8, "jlong must be 64 bits");
static_assert(sizeof(jbyte) == 1, "jbyte must be 8 bits");
#endif

#endif /* BESSELK_JNI_WINDOWS_JNI_MD_H */
