# Debian packages of the build, shared by .ci/workflow (the README's two commands) and .ci/run.
# require_packages SET...: installs whatever the named sets need and is missing, as root; otherwise
# prints the one apt-get line that would do it and exits. Sets: demo, test, ci.

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Each set: "test|package" pairs, the test being a shell condition that holds when the package's
# part is present (a command, a file, or the Debian package itself).
packages_demo=(
  "command -v cmake|cmake"
  "command -v g++|g++"
  "command -v javac|openjdk-17-jdk-headless"
  "command -v mvn|maven"
)
packages_test=(
  "${packages_demo[@]}"
  "command -v nm|binutils"
  "installed libgtest-dev|libgtest-dev"
  "command -v i686-w64-mingw32-g++|g++-mingw-w64-i686"
  "command -v x86_64-w64-mingw32-g++|g++-mingw-w64-x86-64"
  "command -v aarch64-linux-gnu-g++|g++-aarch64-linux-gnu"
  "command -v qemu-aarch64|qemu-user"
  "command -v unzip|unzip"
  "command -v unshare|util-linux"
  "command -v pkg-config|pkgconf"
  # Wine runs the Windows DLLs' drivers (natives.windows-*): about 280 MB to download (the
  # 32-bit part needs the i386 architecture, which require_packages adds) and a minute to install.
  "command -v wine|wine"
  "test -x /usr/lib/wine/wine64|wine64"
  "installed wine32:i386|wine32:i386"
  # musl's C library, loader and musl-gcc for the linux-musl-* natives (the arm64 one adds that
  # architecture: about 1 MB and 20 s).
  "command -v musl-gcc|musl-tools"
  "test -f /usr/lib/x86_64-linux-musl/libc.so|musl-dev"
  "test -f /usr/lib/aarch64-linux-musl/musl-gcc.specs|musl-dev:arm64"
  # The WebAssembly module of the JVM engine (cmake/wasm32-wasi.cmake) and its musl-linked twin.
  "command -v clang++-14|clang-14"
  "command -v wasm-ld|lld"
  "test -f /usr/lib/wasm32-wasi/libc.a|wasi-libc"
  "test -f /usr/lib/wasm32-wasi/libc++.a|libc++-14-dev-wasm32"
  "test -f /usr/lib/wasm32-wasi/libc++abi.a|libc++abi-14-dev-wasm32"
  "installed libclang-rt-14-dev-wasm32|libclang-rt-14-dev-wasm32"
)
packages_ci=(
  "${packages_test[@]}"
  "command -v clang++|clang"
  "installed libclang-rt-14-dev|libclang-rt-14-dev"
  "command -v python3|python3"
  "python3 -c 'import mpmath' 2>/dev/null|python3-mpmath"
  "python3 -c 'import sympy' 2>/dev/null|python3-sympy"
  "installed libflint-arb-dev|libflint-arb-dev"
)

require_packages() {
  local missing=() set entry
  for set in "$@"; do
    local -n entries="packages_${set}"
    for entry in "${entries[@]}"; do
      if ! eval "${entry%%|*}" >/dev/null 2>&1; then
        local package=${entry##*|}
        [[ " ${missing[*]} " == *" $package "* ]] || missing+=("$package")
      fi
    done
  done
  ((${#missing[@]} == 0)) && return 0
  # A package of another architecture (wine32:i386) needs that architecture known to dpkg.
  local architectures=() package
  for package in "${missing[@]}"; do
    if [[ $package == *:* ]] && ! dpkg --print-foreign-architectures | grep -qx "${package##*:}"; then
      [[ " ${architectures[*]} " == *" ${package##*:} "* ]] || architectures+=("${package##*:}")
    fi
  done
  local line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  for package in "${architectures[@]}"; do line="dpkg --add-architecture $package && $line"; done
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing Debian packages. Install them as root, then run this again:" >&2
    echo "  $line" >&2
    exit 1
  fi
  echo "Installing missing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  for package in "${architectures[@]}"; do dpkg --add-architecture "$package"; done
  # Another apt or dpkg (an unattended upgrade, a second build) may hold the package lock: wait
  # for it rather than fail.
  local wait_for_lock=(-o DPkg::Lock::Timeout=600)
  apt-get "${wait_for_lock[@]}" update
  apt-get "${wait_for_lock[@]}" install -y --no-install-recommends "${missing[@]}"
}

# The jar's tests run on JDK 25 too (the foreign-function API, no native-access warning). Debian
# has no JDK 25; the machine image brings Temurin's. BESSELK_JDK25 names another one.
require_jdk25() {
  local jdk25=${BESSELK_JDK25:-/usr/lib/jvm/temurin-25-jdk-amd64}
  if [[ ! -x $jdk25/bin/java ]]; then
    echo "error: no JDK 25 at $jdk25 (set BESSELK_JDK25 to one); the Java tests need it" >&2
    exit 1
  fi
}
