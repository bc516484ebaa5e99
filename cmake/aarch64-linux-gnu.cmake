# Toolchain for cross building the 64-bit ARM Linux module libbesselk.so with Debian's cross
# compiler (apt-get install g++-aarch64-linux-gnu):
#   cmake --workflow --preset linux-aarch64      # builds build-linux-aarch64/libbesselk.so
# Its test values run under qemu-user (apt-get install qemu-user) with the aarch64 C library of
# /usr/aarch64-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)

include(${CMAKE_CURRENT_LIST_DIR}/cross_sysroot.cmake)
