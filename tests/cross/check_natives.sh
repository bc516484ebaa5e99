#!/usr/bin/env bash
# Checks the staged native libraries of one platform of tests/cross/bundled_natives.txt, as the
# build target natives left them in BUILD/natives/tolvane/bessel/native/PLATFORM/ (build_natives.sh,
# or the main build's for toolchain -): each library's exports and dependencies (check_elf.sh,
# check_dll.sh); the JNI module's test values
# through jni_driver.cpp and the C interface library's (with its glue loaded after it) through
# c_api_driver.cpp, under qemu-user for aarch64 and Wine for Windows; the golden-bits inputs
# through golden_driver.cpp, bit for bit linux-x86_64's on the other Linux processor, the same
# statuses and values within the accuracy bounds on Windows; on 32-bit Windows the stack balance
# of every stdcall export, stdcall_check.cpp); and that the folder holds nothing else. Builds
# nothing of the product: the drivers go to BUILD/cross/PLATFORM (BUILD/cross/checks for the
# main build's platform).
# Usage: check_natives.sh PLATFORM SOURCE_DIR BUILD_DIR
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 PLATFORM SOURCE_DIR BUILD_DIR" >&2
  exit 2
fi
platform=$1
source_dir=$2
build_dir=$3
here=$source_dir/tests/cross
stage=$build_dir/natives/tolvane/bessel/native/$platform

lines=$(awk -v p="$platform" '$1 == p' "$here/bundled_natives.txt")
[[ -n $lines ]] || { echo "FAIL: $platform is not in $here/bundled_natives.txt"; exit 1; }
toolchain=$(awk 'NR == 1 { print $2 }' <<<"$lines")

case $platform in
  linux-x86_64) triplet=x86_64-linux-gnu machine=X86-64 ;;
  linux-aarch64) triplet=aarch64-linux-gnu machine=AArch64 ;;
  linux-musl-x86_64) triplet=x86_64-linux-gnu machine=X86-64 musl=x86_64 ;;
  linux-musl-aarch64) triplet=aarch64-linux-gnu machine=AArch64 musl=aarch64 ;;
  windows-x86) triplet=i686-w64-mingw32 ;;
  windows-x86_64) triplet=x86_64-w64-mingw32 ;;
  *) echo "FAIL: no checks known for $platform"; exit 1 ;;
esac

# The host JDK's jni.h, for the driver.
jdk_include=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")/include

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The drivers are built in work_dir, never in the staged folder (which goes into the jar).
library_dir=$stage
if [[ $toolchain == - ]]; then work_dir=$build_dir/cross/checks; else work_dir=$build_dir/cross/$platform; fi
mkdir -p "$work_dir"
if [[ ! -d $stage ]]; then
  echo "FAIL: $stage does not exist: build the natives first (cmake --build BUILD --target natives)"
  exit 1
fi

# Runs a program built for the platform: natively, under qemu-user for aarch64, under Wine for
# Windows (a prefix of its own in the platform's build folder, made on first use).
run() {
  case $platform in
    linux-x86_64) "$@" ;;
    linux-musl-x86_64) "$@" ;;
    # The program's interpreter, musl's loader, is /lib/ld-musl-aarch64.so.1 of this machine.
    linux-musl-aarch64)
      command -v qemu-aarch64 >/dev/null || { echo "qemu-aarch64 not found (Debian package qemu-user)"; return 1; }
      qemu-aarch64 "$@" ;;
    linux-aarch64)
      command -v qemu-aarch64 >/dev/null || { echo "qemu-aarch64 not found (Debian package qemu-user)"; return 1; }
      qemu-aarch64 -L "/usr/$triplet" "$@" ;;
    windows-*)
      command -v wine >/dev/null || { echo "wine not found (Debian packages wine, wine64, wine32:i386)"; return 1; }
      WINEPREFIX=$work_dir/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine "$@" ;;
  esac
}

# Builds a driver for the platform: DRIVER_NAME SOURCE [COMPILER OPTIONS...]. On Windows against
# the dlopen stand-in of windows/dlfcn.h and the platform part of jni.h of jni/windows/, linked
# statically (the program runs under Wine, beside the DLLs it loads by path).
build_driver() {
  local name=$1 source=$2
  shift 2
  if [[ $platform == windows-* ]]; then
    driver=$work_dir/$name.exe
    "$triplet-g++" -std=c++17 -O2 -Wall -Wextra -Werror -static -I"$jdk_include" -I"$source_dir/jni/windows" \
      -I"$here/windows" "$@" "$source" -o "$driver"
  else
    driver=$work_dir/$name
    "$triplet-g++" -std=c++17 -O2 -Wall -Wextra -Werror -I"$jdk_include" -I"$jdk_include/linux" "$@" \
      "$source" -o "$driver" -ldl
  fi
}

# The lines come in load order: a library's siblings (the bundled libraries it links against,
# which the Java loader loads before it) are staged before it.
while read -r _ _ target exports sibling_targets; do
  siblings=""
  for sibling in ${sibling_targets//,/ }; do
    [[ $sibling == - ]] && continue
    if [[ $platform == windows-* ]]; then
      siblings+=" $sibling.dll"
    else
      # The glue records the soname of the library it links against; the loaded library matches.
      siblings+=" $(readelf -d "$stage/lib$sibling.so" | awk '/\(SONAME\)/ { gsub(/[][]/, "", $NF); print $NF }')"
    fi
  done
  if [[ $platform == windows-* ]]; then
    file=$target.dll
    bash "$here/check_dll.sh" "$library_dir/$file" "$triplet" "$here/$exports" "$siblings" || fail "$file"
  else
    file=lib$target.so
    bash "$here/check_elf.sh" "$library_dir/$file" "$machine" "$here/$exports" "$siblings" \
      "${musl:+musl}" || fail "$file"
  fi

  # The JNI module's test values (the C++ drivers need a C++ runtime, which musl has not here:
  # the musl libraries are run by the C driver musl_driver.c below).
  if [[ -n ${musl:-} ]]; then
    continue
  fi
  if [[ $target == besselk ]]; then
    build_driver jni_driver "$here/jni_driver.cpp" || { fail "cannot build the JNI driver"; continue; }
    run "$driver" "$stage/$file" || fail "$file: the JNI driver's checks"
  fi

  # The C interface library's test values, and its glue loaded after it from the same folder.
  if [[ $target == tolvane_bessel_jni ]]; then
    build_driver c_api_driver "$here/c_api_driver.cpp" || { fail "cannot build the C interface driver"; continue; }
    version=$(sed -nE '/<artifactId>besselk<\/artifactId>/{n;s/.*<version>([0-9.]+)<\/version>.*/\1/p}' "$source_dir/pom.xml")
    if [[ $platform == windows-* ]]; then c_library=tolvane_bessel.dll; else c_library=libtolvane_bessel.so; fi
    run "$driver" "$stage/$c_library" "$source_dir/tests/data/entries_j.txt" "$version" "$stage/$file" ||
      fail "$c_library, $file: the C interface driver's checks"
  fi

  # 32-bit Windows: every stdcall export NAME@N of the DLL pops its N bytes, measured through
  # the thunk of stdcall_check.cpp (the DLL's siblings loaded first).
  if [[ $platform == windows-x86 ]]; then
    stdcall_names=$("$triplet-objdump" -p "$stage/$file" |
      sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '$NF ~ /@[0-9]+$/ { print $NF }')
    if [[ -n $stdcall_names ]]; then
      sibling_paths=""
      for sibling in $siblings; do sibling_paths+=" $stage/$sibling"; done
      if build_driver stdcall_check "$here/stdcall_check.cpp" -msse2 -mfpmath=sse; then
        # shellcheck disable=SC2086 # one word per file and name
        run "$driver" $sibling_paths "$stage/$file" $stdcall_names || fail "$file: the stdcall checks"
      else
        fail "cannot build the stdcall check"
      fi
    fi
  fi
done <<<"$lines"

# The golden-bits inputs through the C interface library. The main build's (linux-x86_64) output
# is the yardstick: another Linux processor must give it bit for bit (the same code, flags and
# glibc libm); a platform with another C runtime's math must give the same statuses and underflow
# counts and values within the accuracy bounds (golden_driver.cpp). Every platform also runs the
# mpmath tables of the entries within the accuracy tests' tolerances.
golden_file=$source_dir/tests/data/golden_bits.txt
host_library=$build_dir/natives/tolvane/bessel/native/linux-x86_64/libtolvane_bessel.so
host_golden=$work_dir/golden-linux-x86_64.txt
if [[ ! -f $host_library ]]; then
  fail "$host_library (the main build's) is missing: build the project first"
elif ! g++ -std=c++17 -O2 -Wall -Wextra -Werror "$here/golden_driver.cpp" -o "$work_dir/golden_driver_host" -ldl; then
  fail "cannot build the host golden-bits driver"
elif ! "$work_dir/golden_driver_host" "$host_library" "$golden_file" >"$host_golden"; then
  fail "the golden-bits inputs through $host_library"
else
  case $platform in
    linux-x86_64)
      # The yardstick itself: the golden file's bits, through the bundled library (its exp, log,
      # pow bound to glibc's oldest versions) rather than the package linked into a test.
      "$work_dir/golden_driver_host" "$stage/libtolvane_bessel.so" "$golden_file" golden ||
        fail "libtolvane_bessel.so: the golden-bits inputs do not give the golden file's bits"
      "$work_dir/golden_driver_host" "$stage/libtolvane_bessel.so" "$source_dir/tests/data" reference ||
        fail "libtolvane_bessel.so: the mpmath tables of the entries" ;;
    linux-musl-*)
      # A driver built by musl-gcc (for aarch64: the cross gcc with the specs file of musl-gcc)
      # under musl's own loader; musl's libm differs from glibc's in the last bits.
      driver=$work_dir/musl_driver
      if [[ $musl == x86_64 ]]; then musl_cc=(musl-gcc); else musl_cc=("$triplet-gcc" -specs=/usr/lib/aarch64-linux-musl/musl-gcc.specs); fi
      if ! "${musl_cc[@]}" -std=c11 -O2 -Wall -Wextra -Werror "$here/musl_driver.c" -o "$driver" -lm; then
        fail "cannot build the musl driver"
      elif ! readelf -l "$driver" | grep -q "ld-musl-$musl.so.1"; then
        fail "the musl driver is not run by musl's loader"
      else
        run "$driver" "$stage/libtolvane_bessel.so" "$host_golden" "$stage/libtolvane_bessel_jni.so" "$stage/libbesselk.so" ||
          fail "libtolvane_bessel.so: the golden-bits inputs under musl are not within bounds of linux-x86_64's"
      fi ;;
    linux-*)
      if ! build_driver golden_driver "$here/golden_driver.cpp"; then
        fail "cannot build the golden-bits driver"
      else
        run "$driver" "$stage/libtolvane_bessel.so" "$golden_file" exact "$host_golden" ||
          fail "libtolvane_bessel.so: the golden-bits inputs are not bit for bit linux-x86_64's"
        run "$driver" "$stage/libtolvane_bessel.so" "$source_dir/tests/data" reference ||
          fail "libtolvane_bessel.so: the mpmath tables of the entries"
      fi ;;
    windows-*)
      # MinGW-w64's sin, cos, pow and msvcrt's (under Wine: Wine's) atan, sinh, cosh differ from
      # glibc's in the last bits: the same statuses and underflow counts, values within bounds.
      if ! build_driver golden_driver "$here/golden_driver.cpp"; then
        fail "cannot build the golden-bits driver"
      else
        run "$driver" "$stage/tolvane_bessel.dll" "$golden_file" bounds "$host_golden" ||
          fail "tolvane_bessel.dll: the golden-bits inputs are not within bounds of linux-x86_64's"
        run "$driver" "$stage/tolvane_bessel.dll" "$source_dir/tests/data" reference ||
          fail "tolvane_bessel.dll: the mpmath tables of the entries"
      fi ;;
  esac
fi

# The staged folder holds the bundled libraries and nothing else: Maven packs all of it.
expected_files=$(while read -r _ _ target _; do
  if [[ $platform == windows-* ]]; then echo "$target.dll"; else echo "lib$target.so"; fi
done <<<"$lines" | sort)
staged_files=$(ls "$stage" | sort)
[[ $staged_files == "$expected_files" ]] ||
  fail "$stage holds [$(echo $staged_files)], expected [$(echo $expected_files)]"

# The Wine server of this platform's prefix, if one was started, stops with it.
if [[ $platform == windows-* && -d $work_dir/wine-prefix ]]; then
  WINEPREFIX=$work_dir/wine-prefix wineserver -k 2>/dev/null || true
fi

if [[ $failures -ne 0 ]]; then
  echo "$platform: $failures check(s) failed"
  exit 1
fi
echo "$platform: checked $(ls "$stage" | tr '\n' ' ')in $stage"
