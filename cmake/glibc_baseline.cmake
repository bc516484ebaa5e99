# The bundled Linux libraries load on glibc 2.17 and later (x86-64 and AArch64): they use no C++
# runtime (the native code is compiled without exceptions, cmake/build_flags.cmake, and takes
# storage from malloc), and bessel_bind_oldest_libm(TARGET) binds the library's calls of exp,
# log and pow to the oldest symbol versions of glibc's libm: the linker's --wrap sends them to
# machine/oldest_libm_versions.cpp, a unit compiled without link-time optimisation (its .symver
# aliases would not survive in an LTO partition). tests/cross/check_elf.sh fails on any symbol
# version above GLIBC_2.17. Not for musl, which has no symbol versions (BESSEL_MUSL).
include_guard(GLOBAL)

function(bessel_bind_oldest_libm target)
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR BESSEL_MUSL)
    return()
  endif()
  set(unit "${PROJECT_SOURCE_DIR}/machine/oldest_libm_versions.cpp")
  target_sources(${target} PRIVATE "${unit}")
  set_property(SOURCE "${unit}" TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS -fno-lto)
  target_link_options(${target} PRIVATE "LINKER:--wrap=exp,--wrap=log,--wrap=pow")
endfunction()
