#!/usr/bin/env bash
# Builds the native libraries of one platform of tests/cross/bundled_natives.txt and stages them
# into BUILD_DIR/natives/tolvane/bessel/native/PLATFORM/, where Maven packs the jar's natives
# from: a cross build into BUILD_DIR/cross/PLATFORM with the platform's toolchain file (warnings
# are errors), or, for toolchain -, nothing to do (the main build stages its own libraries,
# cmake/stage_host_native.cmake). Run by the build target natives (CMakeLists.txt); the tests
# natives.PLATFORM then check what is staged (check_natives.sh).
# Usage: build_natives.sh PLATFORM SOURCE_DIR BUILD_DIR [CMAKE [JOBS]]
set -euo pipefail

if [[ $# -lt 3 || $# -gt 5 ]]; then
  echo "usage: $0 PLATFORM SOURCE_DIR BUILD_DIR [CMAKE [JOBS]]" >&2
  exit 2
fi
platform=$1
source_dir=$2
build_dir=$3
cmake=${4:-cmake}
jobs=${5:-4}
here=$source_dir/tests/cross
stage=$build_dir/natives/tolvane/bessel/native/$platform

lines=$(awk -v p="$platform" '$1 == p' "$here/bundled_natives.txt")
[[ -n $lines ]] || { echo "error: $platform is not in $here/bundled_natives.txt" >&2; exit 1; }
toolchain=$(awk 'NR == 1 { print $2 }' <<<"$lines")
[[ $toolchain == - ]] && exit 0
targets=$(awk '{ print $3 }' <<<"$lines")

compiler=$(sed -nE 's/^set\(CROSS_TRIPLET ([^)]+)\)$/\1/p' "$source_dir/cmake/$toolchain.cmake")-g++
command -v "$compiler" >/dev/null || {
  echo "error: $compiler not found; .ci/packages.sh lists the cross compilers (bash .ci/workflow test installs them)" >&2
  exit 1
}
library_dir=$build_dir/cross/$platform
mkdir -p "$library_dir"
"$cmake" -S "$source_dir" -B "$library_dir" -DCMAKE_BUILD_TYPE= -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/$toolchain.cmake" >"$library_dir/configure.log" 2>&1 || {
  cat "$library_dir/configure.log"; echo "error: $platform: cross configure failed" >&2; exit 1; }
# A build of its own with its own jobs, not a part of the calling make's (whose jobserver it
# would otherwise inherit, with a warning).
# shellcheck disable=SC2086 # one word per target
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL "$cmake" --build "$library_dir" -j"$jobs" --target $targets \
  >"$library_dir/build.log" 2>&1 || {
  cat "$library_dir/build.log"; echo "error: $platform: cross build failed" >&2; exit 1; }
if grep -qi 'warning' "$library_dir/build.log"; then  # the linker's too
  grep -i -A3 'warning' "$library_dir/build.log"
  echo "error: $platform: the cross build has warnings" >&2
  exit 1
fi

# The staged folder holds this platform's bundled libraries and nothing else.
rm -rf "$stage"
mkdir -p "$stage"
while read -r _ _ target _; do
  if [[ $platform == windows-* ]]; then file=$target.dll; else file=lib$target.so; fi
  cp "$library_dir/$file" "$stage/$file"
done <<<"$lines"
echo "$platform: built and staged in $stage: $(ls "$stage" | tr '\n' ' ')"
