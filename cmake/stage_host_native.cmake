# Copies libbesselk.so after each build into ${CMAKE_BINARY_DIR}/natives/tolvane/bessel/native/
# <os>-<arch>/, the resource folder of the jar (pom.xml packs ${CMAKE_BINARY_DIR}/natives), so that
# the demo's jar can load it without any path. The folder names are those of
# tolvane.bessel.Platform; tests/cross/bundled_natives.txt lists the bundled platforms.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(BESSELK_HOST_PLATFORM linux-x86_64)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(BESSELK_HOST_PLATFORM linux-aarch64)
else()
  message(FATAL_ERROR "no bundled-native folder for ${CMAKE_SYSTEM_NAME} on ${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(BESSELK_NATIVES_DIR "${CMAKE_BINARY_DIR}/natives" CACHE INTERNAL "Staged natives of the jar")
add_custom_command(TARGET besselk POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -E make_directory
          "${BESSELK_NATIVES_DIR}/tolvane/bessel/native/${BESSELK_HOST_PLATFORM}"
  COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:besselk>"
          "${BESSELK_NATIVES_DIR}/tolvane/bessel/native/${BESSELK_HOST_PLATFORM}/"
  VERBATIM)

# The libraries of tolvane.bessel.Bessel beside it: the C interface library (under its plain name;
# the loader loads it before the JNI glue, which then finds it by its soname) and the glue. A
# target of its own, as a POST_BUILD step must sit in the directory that creates its target.
set(bessel_stage "${BESSELK_NATIVES_DIR}/tolvane/bessel/native/${BESSELK_HOST_PLATFORM}")
add_custom_target(stage_tolvane_bessel_natives ALL
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${bessel_stage}"
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different "$<TARGET_FILE:tolvane_bessel>"
          "${bessel_stage}/libtolvane_bessel.so"
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different "$<TARGET_FILE:tolvane_bessel_jni>"
          "${bessel_stage}/libtolvane_bessel_jni.so"
  DEPENDS tolvane_bessel tolvane_bessel_jni
  VERBATIM)
