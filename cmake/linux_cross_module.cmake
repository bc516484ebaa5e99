# The JNI module libbesselk.so for another Linux processor (the cross build of
# cmake/aarch64-linux-gnu.cmake), included by the root CMakeLists.txt. The same export map as the
# native build keeps the native method the only export; the C++ runtime and libgcc are linked in
# so that the library needs only the C library.
include(cmake/host_jni_header.cmake)
# jni_md.h of Linux is the same for every processor (it tests _LP64 for jlong).
find_path(JNI_PLATFORM_HEADER_DIR jni_md.h HINTS "${JNI_HEADER_DIR}/linux" NO_CMAKE_FIND_ROOT_PATH REQUIRED)

add_library(besselk SHARED jni/besselk_jni.cpp)
target_include_directories(besselk PRIVATE ${JNI_HEADER_DIR} ${JNI_PLATFORM_HEADER_DIR})
target_link_libraries(besselk PRIVATE bessel_numerics)
target_link_options(besselk PRIVATE
  -static-libgcc -static-libstdc++
  "LINKER:--version-script=${PROJECT_SOURCE_DIR}/jni/besselk.map"
  "LINKER:--exclude-libs,ALL")
set_target_properties(besselk PROPERTIES LINK_DEPENDS ${PROJECT_SOURCE_DIR}/jni/besselk.map)
