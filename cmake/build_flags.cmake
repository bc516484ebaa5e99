# Compiler flags as target properties, applied to every target of the project by
# bessel_apply_build_flags() once all targets exist.
#
# Always: -ffp-contract=off (no fused multiply-adds: the algorithms' order of operations and
# roundings are kept exactly, so every build gives the same bits) and the warning set. Never
# -ffast-math or -march=native. The build type decides optimisation; Release adds
# -fno-math-errno (no errno from sqrt/exp/log, which the code never reads, so they may inline)
# and -fno-plt, and link-time optimisation where the toolchain supports it. The native code of
# the shipped libraries is compiled without exceptions.
include_guard(GLOBAL)

option(BESSEL_STRICT_WARNINGS "Wider warning set, warnings are errors" OFF)
set(BESSEL_SANITIZERS "" CACHE STRING
    "Comma-separated -fsanitize= list (e.g. address,undefined); every report is fatal")

set(bessel_fp_flags -ffp-contract=off -fno-fast-math)
set(bessel_warning_flags -Wall -Wextra)
# The strict set, met by the whole code base today. Left out, because the numerical code would
# need changes: -Wsign-conversion (int/size_t mixing in index arithmetic, about 70 sites in
# bessel/ and machine/, more in tests/support) and -Wfloat-equal (exact comparisons with 0 are
# part of the algorithms). The JNI function has no prior declaration (javac -h would generate
# one), so jni/besselk_jni.cpp is exempt from -Wmissing-declarations.
set(bessel_strict_warning_flags
    -Werror -Wshadow -Wconversion -Wfloat-conversion -Wdouble-promotion -Warith-conversion
    -Wold-style-cast -Wpedantic -Wcast-qual -Wcast-align -Wnon-virtual-dtor -Woverloaded-virtual
    -Wnull-dereference -Wformat=2 -Wundef -Wredundant-decls -Wmissing-declarations
    -Wimplicit-fallthrough -Wextra-semi -Wzero-as-null-pointer-constant -Wswitch-enum
    -Wsign-promo -Wuseless-cast -Wduplicated-cond -Wduplicated-branches -Wlogical-op)
set(bessel_strict_exemptions "jni/besselk_jni.cpp=-Wno-missing-declarations"
    "api/jni/bessel_jni.cpp=-Wno-missing-declarations")
set(bessel_release_flags -fno-math-errno -fno-plt)
# The native code throws nothing and calls nothing that throws: compiled without exceptions, the
# shipped libraries link no C++ exception runtime or unwinder (which would also raise their glibc
# baseline, cmake/glibc_baseline.cmake). The tests and tools keep exceptions (GoogleTest).
set(bessel_native_targets bessel_numerics besselk tolvane_bessel tolvane_bessel_jni)
set(bessel_native_flags -fno-exceptions)

if(NOT CMAKE_CONFIGURATION_TYPES AND NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type (Release, RelWithDebInfo, Debug)" FORCE)
endif()
# Release and RelWithDebInfo both optimise at -O3, so the tests run the shipped code.
string(REPLACE "-O2" "-O3" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")

set(bessel_optimised_config "$<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>>")

set(BESSEL_LTO OFF)
if(NOT BESSEL_SANITIZERS AND NOT CMAKE_CROSSCOMPILING)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT BESSEL_LTO OUTPUT lto_message LANGUAGES CXX)
endif()

function(bessel_apply_build_flags_to target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  target_compile_options(${target} PRIVATE ${bessel_fp_flags} ${bessel_warning_flags}
                         "$<${bessel_optimised_config}:${bessel_release_flags}>")
  if(target IN_LIST bessel_native_targets)
    target_compile_options(${target} PRIVATE ${bessel_native_flags})
  endif()
  if(BESSEL_STRICT_WARNINGS)
    target_compile_options(${target} PRIVATE ${bessel_strict_warning_flags})
    foreach(exemption IN LISTS bessel_strict_exemptions)
      string(REPLACE "=" ";" exemption "${exemption}")
      list(GET exemption 0 source)
      list(GET exemption 1 option)
      set_property(SOURCE "${PROJECT_SOURCE_DIR}/${source}" TARGET_DIRECTORY ${target}
                   APPEND PROPERTY COMPILE_OPTIONS ${option})
    endforeach()
  endif()
  if(BESSEL_SANITIZERS)
    target_compile_options(${target} PRIVATE -fsanitize=${BESSEL_SANITIZERS}
                           -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=${BESSEL_SANITIZERS})
  endif()
  if(BESSEL_BUILD_FUZZERS)
    # Coverage feedback for libFuzzer in every object; the fuzz targets link its driver.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(BESSEL_LTO)
    set_property(TARGET ${target} PROPERTY
                 INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
    set_property(TARGET ${target} PROPERTY
                 INTERPROCEDURAL_OPTIMIZATION_RELWITHDEBINFO ON)
    # Code generation happens at link time: the floating-point flags must hold there too.
    target_link_options(${target} PRIVATE ${bessel_fp_flags}
                        "$<${bessel_optimised_config}:${bessel_release_flags}>")
  endif()
endfunction()

# Every target defined in directory and below it.
function(bessel_apply_build_flags directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    bessel_apply_build_flags_to(${target})
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    bessel_apply_build_flags(${subdirectory})
  endforeach()
endfunction()
