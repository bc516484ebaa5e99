#!/usr/bin/env bash
# The WebAssembly module of the JVM engine as a build product: cross builds it
# (cmake/wasm32-wasi.cmake, warnings are failures) into BUILD/cross/wasm32-wasi, checks that the
# link ignores a wasm-opt on PATH (the post-link optimiser is pinned: none), stages the module into
# BUILD/wasm/tolvane_bessel.wasm, where Maven's build-time compiler takes it from (pom.xml, profile
# jvm-engine), and builds and runs its native twin: the module's own compile commands retargeted
# to this machine and linked with musl's libm (wasi-libc's libm is musl's), whose outcomes on the
# golden-bits cases go to BUILD/wasm/musl_twin_outcomes.txt for the JVM engine's test (the JVM
# engine must reproduce them bit for bit). The module's imports and exports are checked by the
# jar's tests (WasmModuleTest), with Chicory's parser.
# Usage: build_and_check.sh SOURCE_DIR BUILD_DIR [CMAKE]
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
  echo "usage: $0 SOURCE_DIR BUILD_DIR [CMAKE]" >&2
  exit 2
fi
source_dir=$1
build_dir=$2
cmake=${3:-cmake}
module_dir=$build_dir/cross/wasm32-wasi
stage=$build_dir/wasm
twin_dir=$module_dir/musl-twin
musl_libc=/usr/lib/x86_64-linux-musl/libc.a

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$module_dir"
"$cmake" -S "$source_dir" -B "$module_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/wasm32-wasi.cmake" >"$module_dir/configure.log" 2>&1 || {
  cat "$module_dir/configure.log"; echo "FAIL: configure of the wasm32-wasi build (.ci/packages.sh lists its packages)"; exit 1; }
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL "$cmake" --build "$module_dir" -j2 --target tolvane_bessel_wasm >"$module_dir/build.log" 2>&1 || {
  cat "$module_dir/build.log"; echo "FAIL: wasm32-wasi build"; exit 1; }
if grep -qi 'warning' "$module_dir/build.log"; then
  grep -i -A3 'warning' "$module_dir/build.log"
  fail "the wasm32-wasi build has warnings"
fi
module=$module_dir/api/wasm/tolvane_bessel.wasm
[[ -s $module ]] || { echo "FAIL: no $module"; exit 1; }
[[ $(head -c 4 "$module" | od -An -tx1 | tr -d ' \n') == 0061736d ]] || fail "$module is not a WebAssembly module"

# The same link with a wasm-opt first on PATH that would change the module (and leaves a mark):
# the module must come out byte for byte the same, the mark absent.
decoy=$module_dir/decoy-path
mkdir -p "$decoy"
rm -f "$decoy/ran"
cat >"$decoy/wasm-opt" <<DECOY
#!/bin/sh
touch "$decoy/ran"
exit 1
DECOY
chmod +x "$decoy/wasm-opt"
link_command=$(cat "$module_dir/api/wasm/CMakeFiles/tolvane_bessel_wasm.dir/link.txt")
relinked=$module_dir/relinked-with-decoy.wasm
(cd "$module_dir/api/wasm" && PATH="$decoy:$PATH" eval "${link_command/-o tolvane_bessel.wasm/-o $relinked}") ||
  fail "the module does not link with a wasm-opt on PATH"
[[ ! -e $decoy/ran ]] || fail "the module's link ran the wasm-opt found on PATH"
cmp -s "$module" "$relinked" || fail "the module linked with a wasm-opt on PATH differs"

mkdir -p "$stage"
cp "$module" "$stage/tolvane_bessel.wasm"
echo "module: $(stat -c %s "$module") bytes, staged in $stage"

# ---- The native twin, linked with musl's libm ------------------------------------------------
[[ -f $musl_libc ]] || { echo "FAIL: no $musl_libc (Debian package musl-dev)"; exit 1; }
rm -rf "$twin_dir"
mkdir -p "$twin_dir/objects" "$twin_dir/musl"
# Every compile command of the module (compile_commands.json: one "command" per object), for this
# machine: the same compiler, flags and sources, without the wasm32 target and sysroot.
objects=()
index=0
while IFS= read -r command; do
  command=${command//--target=wasm32-wasi/}
  command=${command//--sysroot=\/usr/}
  object=$twin_dir/objects/$index.o
  index=$((index + 1))
  command=$(sed -E "s# -o [^ ]+# -o $object#" <<<"$command")
  (cd "$module_dir" && eval "$command") || { echo "FAIL: $command"; exit 1; }
  objects+=("$object")
done < <(sed -n 's/^ *"command": "\(.*\)",$/\1/p' "$module_dir/compile_commands.json" |
  sed 's/\\\\/\x01/g; s/\\"/"/g; s/\x01/\\/g')
((${#objects[@]} > 30)) || fail "only ${#objects[@]} compile commands in $module_dir/compile_commands.json"
compiler=$(sed -n 's/^ *"command": "\([^ ]*\) .*/\1/p' "$module_dir/compile_commands.json" | head -1)

# musl's math: the members of musl's libc.a that define what the objects take from libm, and,
# transitively, what those members need that is musl's own (its kernels and tables) or libm's.
libm_names=$(nm -D --defined-only /lib/x86_64-linux-gnu/libm.so.6 | awk '{ sub(/@.*/, "", $3); print $3 }' | sort -u)
libc_names=$(nm -D --defined-only /lib/x86_64-linux-gnu/libc.so.6 | awk '{ sub(/@.*/, "", $3); print $3 }' | sort -u)
member_of=$(nm -A --defined-only "$musl_libc" 2>/dev/null |
  awk '$2 ~ /^[TtDdRrBbWV]$/ || $3 != "" { n = split($1, p, ":"); name = $NF; print name, p[n - 1] }' | sort -u)
wanted=$(nm -u "${objects[@]}" 2>/dev/null | awk 'NF == 2 { print $2 }' | sort -u | comm -12 - <(echo "$libm_names"))
members=""
queue=$wanted
seen=""
while [[ -n $queue ]]; do
  next=""
  for symbol in $queue; do
    [[ " $seen " == *" $symbol "* ]] && continue
    seen+=" $symbol"
    member=$(awk -v s="$symbol" '$1 == s { print $2; exit }' <<<"$member_of")
    [[ -n $member && " $members " != *" $member "* ]] || continue
    members+=" $member"
    (cd "$twin_dir/musl" && ar x "$musl_libc" "$member")
    for needed in $(nm -u "$twin_dir/musl/$member" | awk '{ print $NF }'); do
      if grep -qx "$needed" <<<"$libm_names" || ! grep -qx "$needed" <<<"$libc_names"; then
        next+=" $needed"
      fi
    done
  done
  queue=$next
done
[[ -n $members ]] || fail "no musl math members found for: $wanted"
ar rcs "$twin_dir/libmusl_math.a" "$twin_dir"/musl/*
twin=$twin_dir/musl_twin_driver
"$compiler" -O3 -ffp-contract=off -fno-math-errno -I"$source_dir/include" \
  "$source_dir/tests/wasm/musl_twin_driver.cpp" "${objects[@]}" "$twin_dir/libmusl_math.a" -o "$twin" || {
  echo "FAIL: link of the native twin"; exit 1; }
# No math function may still come from glibc.
from_glibc=$(nm -D --undefined-only "$twin" | awk '{ sub(/@.*/, "", $2); print $2 }' | sort -u | comm -12 - <(echo "$wanted"))
[[ -z $from_glibc ]] || fail "the twin still takes from glibc's libm: $from_glibc"
echo "musl math members:$members"
"$twin" "$source_dir/tests/data/golden_bits.txt" >"$stage/musl_twin_outcomes.txt" || fail "the native twin failed"

if ((failures > 0)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "PASS: wasm32-wasi module built, its link pinned, staged; musl twin outcomes in $stage"
