# Toolchain for the libraries of musl Linux systems (Alpine) on x86-64: the same objects as the
# glibc build (Debian's g++, glibc's headers: the code calls only C functions whose interface musl
# shares, exp, sin, memcpy, malloc, fputs and the like), linked against musl's C library through
# the specs file of Debian's musl-dev (apt-get install musl-tools musl-dev). Every symbol must be
# defined by musl's libc.so at link time (cmake/linux_cross_module.cmake). Tested by a driver
# built by musl-gcc under musl's own dynamic loader (tests/cross/check_natives.sh).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CROSS_TRIPLET x86_64-linux-gnu)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)
set(BESSEL_MUSL ON)
set(BESSEL_MUSL_SPECS /usr/lib/x86_64-linux-musl/musl-gcc.specs)
# The compiler checks build a static library: an executable would need musl's start files.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
