# Toolchain for the libraries of musl Linux systems (Alpine) on 64-bit ARM: as
# cmake/linux-musl-x86_64.cmake, with the aarch64 cross compiler of cmake/aarch64-linux-gnu.cmake
# and Debian's arm64 musl (dpkg --add-architecture arm64; apt-get install musl-dev:arm64).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)
set(BESSEL_MUSL ON)
set(BESSEL_MUSL_SPECS /usr/lib/aarch64-linux-musl/musl-gcc.specs)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

include(${CMAKE_CURRENT_LIST_DIR}/cross_sysroot.cmake)
