#!/usr/bin/env bash
# Cross builds the 32-bit Windows module besselk.dll and checks what a Windows JVM relies on:
# the export directory names besselk.dll and exports exactly the native method's plain name and
# its stdcall name with @24, at one address; the function pops its 24 bytes of arguments
# (ret $0x18); the build is warning-free; only system DLLs are imported.
# Usage: check_dll_exports.sh <source dir> <build dir> [cmake]
set -euo pipefail

source_dir=$1
build_dir=$2
cmake=${3:-cmake}
triplet=i686-w64-mingw32
plain=Java_tolvane_bessel_BesselkJINI_besselk
decorated=${plain}@24

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in ${triplet}-g++ ${triplet}-objdump; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "FAIL: $tool not found; install the MinGW-w64 toolchain: apt-get install -y g++-mingw-w64-i686"
    exit 1
  fi
done

mkdir -p "$build_dir"
"$cmake" -S "$source_dir" -B "$build_dir" \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-i686.cmake" >"$build_dir/configure.log" 2>&1 || {
  cat "$build_dir/configure.log"; echo "FAIL: cross configure"; exit 1; }
"$cmake" --build "$build_dir" --clean-first -j2 >"$build_dir/build.log" 2>&1 || {
  cat "$build_dir/build.log"; echo "FAIL: cross build"; exit 1; }
if grep -qi 'warning' "$build_dir/build.log"; then
  grep -i -A3 'warning' "$build_dir/build.log"
  fail "the cross build has warnings"
fi

dll=$build_dir/besselk.dll
[[ -f $dll ]] || { echo "FAIL: $dll was not built"; exit 1; }
headers=$(${triplet}-objdump -p "$dll")

# Export directory: module name, the exported names, the address table.
exports=$(sed -n '/^The Export Tables/,/^The Function Table\|^PE File Base Relocations\|^The Import Tables/p' <<<"$headers")
module_name=$(awk '$1 == "Name" { print $3; exit }' <<<"$exports")
[[ $module_name == besselk.dll ]] || fail "export directory names '$module_name', not besselk.dll"

names=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$exports" | awk '/\[ *[0-9]+\]/ { print $NF }' | sort)
expected=$(printf '%s\n' "$plain" "$decorated" | sort)
[[ $names == "$expected" ]] || fail "exported names are [$(echo $names)], expected [$(echo $expected)]"

rvas=$(awk '/\+base\[/ && /Export RVA/ { print $(NF - 2) }' <<<"$exports")
address_count=$(grep -c . <<<"$rvas" || true)
distinct=$(sort -u <<<"$rvas")
if [[ $address_count -ne 2 || $(grep -c . <<<"$distinct") -ne 1 ]]; then
  fail "export address table should hold one address twice, holds [$(echo $rvas)]"
fi

# The entry's code: every return pops 24 bytes (4 env + 4 jclass + 8 re + 8 im).
image_base=$(awk '$1 == "ImageBase" { print $2; exit }' <<<"$headers")
if [[ -n $image_base && -n $distinct && $(grep -c . <<<"$distinct") -eq 1 ]]; then
  entry=$(printf '%x' $((16#$image_base + 16#$distinct)))
  ${triplet}-objdump -d "$dll" >"$build_dir/besselk.dll.disassembly"
  body=$(awk -v start="^0*${entry} <" '$0 ~ start { f = 1 } f { print } f && /^$/ { exit }' \
    "$build_dir/besselk.dll.disassembly")
  [[ -n $body ]] || fail "no code found at the exported address 0x$entry"
  head -1 <<<"$body"
  returns=$(grep -E $'\tret' <<<"$body" || true)
  if [[ -z $returns ]]; then
    fail "no return instruction in the exported function"
  elif grep -vqE 'ret +\$0x18$' <<<"$returns"; then
    fail "the exported function returns without popping 24 bytes: $(echo $returns)"
  fi
fi

# Imports: system DLLs only, no MinGW runtime DLLs.
imported=$(awk '/DLL Name:/ { print $3 }' <<<"$headers")
[[ -n $imported ]] || fail "no import table found"
while read -r dll_name; do
  [[ -z $dll_name ]] && continue
  case ${dll_name,,} in
    kernel32.dll | msvcrt.dll | api-ms-win-*.dll) ;;
    *) fail "imports non-system DLL $dll_name" ;;
  esac
done <<<"$imported"

echo "module: $module_name; exports: $(echo $names) at RVA $(echo $distinct); imports: $(echo $imported)"
if [[ $failures -ne 0 ]]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "besselk.dll: all checks passed"
