/* The part of <dlfcn.h> that the cross drivers use, over LoadLibraryA and GetProcAddress, so that
 * jni_driver.cpp and c_api_driver.cpp build unchanged for Windows (MinGW-w64) and run under Wine.
 * The flags are accepted and ignored: a DLL's imports are always bound at load, and its exports
 * are visible only through GetProcAddress. dlerror() reports GetLastError() of the last failure. */
#ifndef TOLVANE_CROSS_WINDOWS_DLFCN_H
#define TOLVANE_CROSS_WINDOWS_DLFCN_H

#include <windows.h>

#include <stdio.h>
#include <string.h>

#define RTLD_NOW 2
#define RTLD_LOCAL 0

static char dlfcn_message[64];

static void dlfcn_record_failure(const char* what) {
  snprintf(dlfcn_message, sizeof dlfcn_message, "%s failed, GetLastError() = %lu", what,
           (unsigned long)GetLastError());
}

static inline void* dlopen(const char* file, int flags) {
  (void)flags;
  HMODULE module = LoadLibraryA(file);
  if (module == NULL) dlfcn_record_failure("LoadLibraryA");
  return (void*)module;
}

static inline void* dlsym(void* library, const char* name) {
  FARPROC address = GetProcAddress((HMODULE)library, name);
  if (address == NULL) dlfcn_record_failure("GetProcAddress");
  void* result;
  memcpy(&result, &address, sizeof result);
  return result;
}

static inline const char* dlerror(void) { return dlfcn_message[0] != '\0' ? dlfcn_message : NULL; }

#endif
