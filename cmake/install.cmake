# install() rules of the package tolvane_bessel: the headers, libtolvane_bessel.so (exported as
# tolvane::bessel), libbesselk.so, bessel-eval, a CMake package config and a pkg-config file.
#   cmake --install build --prefix /usr/local
#   find_package(tolvane_bessel 1.0 CONFIG REQUIRED)  +  target_link_libraries(app tolvane::bessel)
#   pkg-config --cflags --libs tolvane_bessel
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(bessel_package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/tolvane_bessel")

install(FILES include/tolvane/bessel.h include/tolvane/bessel.hpp
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/tolvane" COMPONENT development)
install(TARGETS tolvane_bessel EXPORT tolvane_bessel_targets
        LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT runtime
                NAMELINK_COMPONENT development)
install(TARGETS bessel-eval RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT runtime)
if(TARGET besselk)
  install(TARGETS besselk LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT runtime)
endif()

install(EXPORT tolvane_bessel_targets NAMESPACE tolvane:: FILE tolvane_bessel_targets.cmake
        DESTINATION "${bessel_package_dir}" COMPONENT development)
configure_package_config_file(cmake/tolvane_bessel_config.cmake.in
  "${PROJECT_BINARY_DIR}/tolvane_bessel-config.cmake"
  INSTALL_DESTINATION "${bessel_package_dir}")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/tolvane_bessel-config-version.cmake"
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/tolvane_bessel-config.cmake"
              "${PROJECT_BINARY_DIR}/tolvane_bessel-config-version.cmake"
        DESTINATION "${bessel_package_dir}" COMPONENT development)

# pkg-config: paths relative to the file's own place, so that the prefix chosen at install time
# (cmake --install --prefix) holds.
file(RELATIVE_PATH bessel_pc_prefix "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" bessel_pc_prefix "${bessel_pc_prefix}")
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(bessel_pc_libdir "${CMAKE_INSTALL_LIBDIR}")
else()
  set(bessel_pc_libdir "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(bessel_pc_includedir "${CMAKE_INSTALL_INCLUDEDIR}")
else()
  set(bessel_pc_includedir "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(cmake/tolvane_bessel.pc.in "${PROJECT_BINARY_DIR}/tolvane_bessel.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/tolvane_bessel.pc"
        DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig" COMPONENT development)
