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

# The libraries of the Java API tolvane.bessel.Bessel for Windows: the C interface library
# tolvane_bessel.dll, exporting the C names of api/tolvane_bessel.map undecorated (cdecl; the
# header declares no dllexport on Windows, so a module-definition file generated from the map
# lists them), and its JNI glue tolvane_bessel_jni.dll, exporting only its native methods (on
# 32-bit Windows under their stdcall names with @N and their plain names). Both are named without
# the "lib" prefix, as System.mapLibraryName names them; the glue imports tolvane_bessel.dll,
# which the Java loader has loaded before it.
file(STRINGS "${PROJECT_SOURCE_DIR}/api/tolvane_bessel.map" map_lines REGEX "^ +tolvane_bessel_[a-z0-9_]+;$")
set(def_text "LIBRARY tolvane_bessel.dll\nEXPORTS\n")
foreach(line IN LISTS map_lines)
  string(STRIP "${line}" name)
  string(REPLACE ";" "" name "${name}")
  string(APPEND def_text "  ${name}\n")
endforeach()
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/tolvane_bessel.def" CONTENT "${def_text}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/api/tolvane_bessel.map")

add_library(tolvane_bessel SHARED api/c_api.cpp "${CMAKE_BINARY_DIR}/tolvane_bessel.def")
target_include_directories(tolvane_bessel PUBLIC ${PROJECT_SOURCE_DIR}/include)
target_link_libraries(tolvane_bessel PRIVATE bessel_numerics)
target_compile_definitions(tolvane_bessel PRIVATE TOLVANE_BESSEL_VERSION_STRING="${PROJECT_VERSION}")
target_link_options(tolvane_bessel PRIVATE -static -static-libgcc -static-libstdc++
  "LINKER:--exclude-all-symbols")

add_library(tolvane_bessel_jni SHARED api/jni/bessel_jni.cpp)
target_include_directories(tolvane_bessel_jni PRIVATE ${PROJECT_SOURCE_DIR}/jni/windows ${JNI_HEADER_DIR})
target_link_libraries(tolvane_bessel_jni PRIVATE tolvane_bessel)
target_link_options(tolvane_bessel_jni PRIVATE -static -static-libgcc -static-libstdc++
  "LINKER:--add-stdcall-alias"
  "LINKER:--exclude-all-symbols")
set_target_properties(tolvane_bessel tolvane_bessel_jni PROPERTIES PREFIX "" IMPORT_PREFIX "")
