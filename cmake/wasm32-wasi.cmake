# Toolchain for the WebAssembly module of the JVM engine: Debian's clang 14 for wasm32-wasi with
# wasi-libc (C library and libm, which are musl's), libc++/libc++abi and compiler-rt built for
# wasm32, linked by lld's wasm-ld:
#   apt-get install clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 \
#                   libclang-rt-14-dev-wasm32
#   cmake --workflow --preset wasm32-wasi      # builds build-wasm32-wasi/tolvane_bessel.wasm
# The module (api/wasm/CMakeLists.txt) is a library without a start function; it imports nothing.
# CMake knows no WASI platform; "Generic" with this processor is what the root CMakeLists.txt tests.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

find_program(BESSEL_WASM_CXX NAMES clang++-14 clang++ REQUIRED
             DOC "clang++ with the wasm32 target (clang 14)")
set(CMAKE_CXX_COMPILER "${BESSEL_WASM_CXX}")
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# Debian installs wasi-libc and the wasm32 C++ runtime under /usr (include/wasm32-wasi,
# lib/wasm32-wasi), where clang's wasm32-wasi driver looks with this sysroot.
set(CMAKE_SYSROOT /usr)

# No exceptions and no run-time type information: the code uses neither, and the module stays
# small. Errors reach the caller as status codes.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -fno-rtti")
# A module has no dynamic loader: static archives only; the try-compile links nothing.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
