# Toolchain for cross building the 64-bit Windows module besselk.dll with Debian's MinGW-w64
# (apt-get install g++-mingw-w64-x86-64):
#   cmake --workflow --preset windows-x86_64     # builds build-windows-x86_64/besselk.dll
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(CROSS_TRIPLET x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)
set(CMAKE_RC_COMPILER ${CROSS_TRIPLET}-windres)

include(${CMAKE_CURRENT_LIST_DIR}/cross_sysroot.cmake)
