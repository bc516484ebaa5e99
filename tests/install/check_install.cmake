# cmake -DBUILD_DIR=... -DWORK_DIR=... -DCONSUMER_DIR=... -DEXPECTED_VERSION=... [-DJAR_FILE=...] -P check_install.cmake
# Installs BUILD_DIR into WORK_DIR/prefix and builds and runs the consumer project against it,
# and a C program compiled with the flags pkg-config gives for the installed .pc file.
set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "failed (${result}): ${command}\n${output}")
  endif()
  set(last_output "${output}" PARENT_SCOPE)
endfunction()

run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
# The jar too where the build has one (JAR_FILE: the build target jar's product, installed as
# share/java/besselk.jar, byte for byte).
set(installed include/tolvane/bessel.h include/tolvane/bessel.hpp bin/bessel-eval)
if(JAR_FILE)
  list(APPEND installed share/java/besselk.jar)
endif()
foreach(file IN LISTS installed)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
if(JAR_FILE)
  file(SHA256 "${JAR_FILE}" built)
  file(SHA256 "${prefix}/share/java/besselk.jar" copied)
  if(NOT built STREQUAL copied)
    message(FATAL_ERROR "share/java/besselk.jar is not ${JAR_FILE}")
  endif()
endif()

# The consumer finds the package only through CMAKE_PREFIX_PATH, never the source tree.
run("${CMAKE_COMMAND}" -S "${CONSUMER_DIR}" -B "${WORK_DIR}/consumer"
    "-DCMAKE_PREFIX_PATH=${prefix}" "-DEXPECTED_VERSION=${EXPECTED_VERSION}")
run("${CMAKE_COMMAND}" --build "${WORK_DIR}/consumer")
run("${WORK_DIR}/consumer/cpp_consumer")
message(STATUS "cpp_consumer: ${last_output}")
run("${WORK_DIR}/consumer/c_consumer")
message(STATUS "c_consumer: ${last_output}")

# pkg-config: a C program compiled and linked with nothing but the installed .pc file's flags.
find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
find_program(C_COMPILER NAMES cc gcc REQUIRED)
file(GLOB_RECURSE pc_file "${prefix}/*/tolvane_bessel.pc")
if(NOT pc_file)
  message(FATAL_ERROR "tolvane_bessel.pc not installed")
endif()
get_filename_component(pc_dir "${pc_file}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
run("${PKG_CONFIG}" --modversion tolvane_bessel)
string(STRIP "${last_output}" pc_version)
if(NOT pc_version STREQUAL EXPECTED_VERSION)
  message(FATAL_ERROR "pkg-config version ${pc_version}, expected ${EXPECTED_VERSION}")
endif()
run("${PKG_CONFIG}" --cflags --libs tolvane_bessel)
string(STRIP "${last_output}" pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
run("${C_COMPILER}" -std=c99 -Wall -Wextra -Werror -o "${WORK_DIR}/c_pkg_config"
    "${CONSUMER_DIR}/c_consumer.c" ${pc_flags} -lm)
get_filename_component(lib_dir "${pc_dir}" DIRECTORY)
set(ENV{LD_LIBRARY_PATH} "${lib_dir}")
run("${WORK_DIR}/c_pkg_config" "${EXPECTED_VERSION}")
message(STATUS "c_pkg_config: ${last_output}")
