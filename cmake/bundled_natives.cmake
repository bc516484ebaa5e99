# The build target natives: the jar's native libraries of every platform of
# tests/cross/bundled_natives.txt, staged into ${BESSELK_NATIVES_DIR}/tolvane/bessel/native/
# <platform>/ where Maven packs them from. The main build's platform is staged by the main build
# (cmake/stage_host_native.cmake); each other platform is cross built by
# tests/cross/build_natives.sh into ${CMAKE_BINARY_DIR}/cross/<platform>, one after the other
# (each cross build runs its own parallel jobs), incrementally. The tests natives.<platform>
# check what is staged (tests/cross/CMakeLists.txt) and build nothing.
set(bundled_natives_table "${PROJECT_SOURCE_DIR}/tests/cross/bundled_natives.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${bundled_natives_table}")
file(STRINGS "${bundled_natives_table}" bundled_natives_lines REGEX "^[a-z]")
set(BESSELK_BUNDLED_PLATFORMS "")
set(cross_commands "")
foreach(line IN LISTS bundled_natives_lines)
  string(REGEX MATCHALL "[^ \t]+" fields "${line}")
  list(GET fields 0 platform)
  list(GET fields 1 toolchain)
  if(platform IN_LIST BESSELK_BUNDLED_PLATFORMS)
    continue()
  endif()
  list(APPEND BESSELK_BUNDLED_PLATFORMS ${platform})
  if(NOT toolchain STREQUAL "-")
    list(APPEND cross_commands COMMAND bash "${PROJECT_SOURCE_DIR}/tests/cross/build_natives.sh"
         ${platform} "${PROJECT_SOURCE_DIR}" "${CMAKE_BINARY_DIR}" "${CMAKE_COMMAND}" 4)
  endif()
endforeach()
list(JOIN BESSELK_BUNDLED_PLATFORMS ", " bundled_platform_names)
set(BESSELK_BUNDLED_PLATFORM_NAMES "${bundled_platform_names}" CACHE INTERNAL "Platforms of the jar's natives")

# The WebAssembly module of the jar's JVM engine is built, checked (no warning, the post-link
# optimiser pinned) and staged into ${CMAKE_BINARY_DIR}/wasm with its musl-linked native twin's
# golden-bits outcomes (tests/wasm/build_and_check.sh); Maven compiles it to JVM classes.
list(APPEND cross_commands COMMAND bash "${PROJECT_SOURCE_DIR}/tests/wasm/build_and_check.sh"
     "${PROJECT_SOURCE_DIR}" "${CMAKE_BINARY_DIR}" "${CMAKE_COMMAND}")

add_custom_target(natives
  ${cross_commands}
  DEPENDS besselk stage_tolvane_bessel_natives
  COMMENT "Building and staging the jar's native libraries: ${BESSELK_BUNDLED_PLATFORM_NAMES}"
  VERBATIM
  USES_TERMINAL)
