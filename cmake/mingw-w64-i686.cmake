# Toolchain for cross building the 32-bit Windows module besselk.dll with Debian's MinGW-w64
# (apt-get install g++-mingw-w64-i686):
#   cmake --workflow --preset windows-i686       # builds build-windows-i686/besselk.dll
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(CROSS_TRIPLET i686-w64-mingw32)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)
set(CMAKE_RC_COMPILER ${CROSS_TRIPLET}-windres)

include(${CMAKE_CURRENT_LIST_DIR}/cross_sysroot.cmake)

# Double arithmetic in SSE2 registers, as on x86-64: the x87 unit would keep 80-bit intermediates
# and round differently from the 64-bit build, notably near the overflow and underflow limits.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
