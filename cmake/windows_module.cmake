# The JNI module besselk.dll for Windows, included by the root CMakeLists.txt when the target is
# Windows (the cross builds of cmake/mingw-w64-i686.cmake and cmake/mingw-w64-x86_64.cmake). It
# exports the native method under its plain name and, on 32-bit Windows, under its stdcall name
# with @24 as well, and nothing else; the C++ runtime is linked in so that the DLL needs only
# system DLLs.
if(NOT MINGW)
  message(FATAL_ERROR "The Windows module is built with MinGW-w64: "
                      "use cmake/mingw-w64-i686.cmake or cmake/mingw-w64-x86_64.cmake")
endif()

# Only the platform-neutral jni.h is taken from a JDK; its platform part is jni/windows/jni_md.h
# (the JDK's linux/ directory stays off the include path).
include(cmake/host_jni_header.cmake)

add_library(besselk SHARED jni/besselk_jni.cpp)
target_include_directories(besselk PRIVATE ${PROJECT_SOURCE_DIR}/jni/windows ${JNI_HEADER_DIR})
target_link_libraries(besselk PRIVATE bessel_numerics)
target_link_options(besselk PRIVATE
  -static -static-libgcc -static-libstdc++
  "LINKER:--add-stdcall-alias"
  "LINKER:--exclude-all-symbols")
set_target_properties(besselk PROPERTIES PREFIX "" IMPORT_PREFIX "")
