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
bessel_bind_oldest_libm(besselk)

# The libraries of the Java API tolvane.bessel.Bessel for the same processor: the C interface
# library libtolvane_bessel.so and its JNI glue libtolvane_bessel_jni.so (api/, api/jni/, which
# link the C++ runtime and libgcc in as above). The glue records the soname of the C interface
# library; the Java loader loads that library first, so the glue's dependency is met by it.
add_subdirectory(api)
add_subdirectory(api/jni)
# Beside libbesselk.so, where tests/cross/build_natives.sh takes the libraries from.
set_target_properties(tolvane_bessel tolvane_bessel_jni PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")

# musl (cmake/linux-musl-*.cmake): the libraries link against musl's C library through its specs
# file, and every symbol they use must be defined there (--no-undefined); glibc's symbol versions
# do not apply (cmake/glibc_baseline.cmake is skipped).
if(BESSEL_MUSL)
  if(NOT EXISTS "${BESSEL_MUSL_SPECS}")
    message(FATAL_ERROR "${BESSEL_MUSL_SPECS} not found: install Debian's musl-dev for ${CMAKE_SYSTEM_PROCESSOR}")
  endif()
  foreach(target besselk tolvane_bessel tolvane_bessel_jni)
    target_link_options(${target} PRIVATE "-specs=${BESSEL_MUSL_SPECS}" "LINKER:--no-undefined")
  endforeach()
  # musl's loader, unlike glibc's, does not take an already loaded library for a dependency by
  # its soname: the glue's dependency must name the file the Java loader copies beside it
  # (libtolvane_bessel.so, RUNPATH $ORIGIN), which musl then knows as loaded by its inode.
  set_property(TARGET tolvane_bessel PROPERTY VERSION)
  set_property(TARGET tolvane_bessel PROPERTY SOVERSION)
endif()
