#!/usr/bin/env bash
# Checks what a Windows JVM relies on in a DLL built with MinGW-w64: the export directory names
# the DLL, it exports exactly the names listed in EXPORTS_FILE and, where a stdcall name with @24
# is listed (32-bit Windows), both names share one address and the function pops its 24 bytes of
# arguments (ret $0x18); only system DLLs are imported, i.e. the C++ runtime is linked in.
# Usage: check_dll.sh DLL TRIPLET EXPORTS_FILE
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 DLL TRIPLET EXPORTS_FILE" >&2
  exit 2
fi
dll=$1
triplet=$2
exports_file=$3

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

objdump=${triplet}-objdump
command -v "$objdump" >/dev/null || { echo "FAIL: $objdump not found"; exit 1; }
[[ -f $dll ]] || { echo "FAIL: $dll was not built"; exit 1; }
headers=$("$objdump" -p "$dll")
format=$("$objdump" -f "$dll" | awk '/file format/ { print $NF }')
case $triplet in
  i686-*) [[ $format == pei-i386 ]] || fail "$dll is $format, not pei-i386" ;;
  x86_64-*) [[ $format == pei-x86-64 ]] || fail "$dll is $format, not pei-x86-64" ;;
esac

# Export directory: module name, the exported names, the address table.
exports=$(sed -n '/^The Export Tables/,/^The Function Table\|^PE File Base Relocations\|^The Import Tables/p' <<<"$headers")
module_name=$(awk '$1 == "Name" { print $3; exit }' <<<"$exports")
[[ $module_name == "$(basename "$dll")" ]] || fail "export directory names '$module_name', not $(basename "$dll")"

names=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$exports" | awk '/\[ *[0-9]+\]/ { print $NF }' | sort)
expected=$(grep -v '^#' "$exports_file" | sort)
[[ $names == "$expected" ]] || fail "exported names are [$(echo $names)], expected [$(echo $expected)]"

rvas=$(awk '/\+base\[/ && /Export RVA/ { print $(NF - 2) }' <<<"$exports")
distinct=$(sort -u <<<"$rvas")

# A stdcall export NAME@24 and its plain alias NAME: one function, which pops 24 bytes
# (4 env + 4 jclass + 8 re + 8 im).
if grep -q '@24$' <<<"$expected"; then
  address_count=$(grep -c . <<<"$rvas" || true)
  if [[ $address_count -ne 2 || $(grep -c . <<<"$distinct") -ne 1 ]]; then
    fail "export address table should hold one address twice, holds [$(echo $rvas)]"
  fi
  image_base=$(awk '$1 == "ImageBase" { print $2; exit }' <<<"$headers")
  if [[ -n $image_base && -n $distinct && $(grep -c . <<<"$distinct") -eq 1 ]]; then
    entry=$(printf '%x' $((16#$image_base + 16#$distinct)))
    "$objdump" -d "$dll" >"$dll.disassembly"
    body=$(awk -v start="^0*${entry} <" '$0 ~ start { f = 1 } f { print } f && /^$/ { exit }' "$dll.disassembly")
    [[ -n $body ]] || fail "no code found at the exported address 0x$entry"
    head -1 <<<"$body"
    returns=$(grep -E $'\tret' <<<"$body" || true)
    if [[ -z $returns ]]; then
      fail "no return instruction in the exported function"
    elif grep -vqE 'ret +\$0x18$' <<<"$returns"; then
      fail "the exported function returns without popping 24 bytes: $(echo $returns)"
    fi
  fi
fi

# Imports: system DLLs only, no MinGW runtime DLLs (libstdc++-6.dll, libgcc_s_*.dll, ...).
imported=$(awk '/DLL Name:/ { print $3 }' <<<"$headers")
[[ -n $imported ]] || fail "no import table found"
while read -r dll_name; do
  [[ -z $dll_name ]] && continue
  case ${dll_name,,} in
    kernel32.dll | msvcrt.dll | api-ms-win-*.dll) ;;
    *) fail "imports non-system DLL $dll_name" ;;
  esac
done <<<"$imported"

echo "$(basename "$dll") ($format): module $module_name; exports: $(echo $names) at RVA $(echo $distinct); imports: $(echo $imported)"
if [[ $failures -ne 0 ]]; then
  echo "$failures check(s) failed"
  exit 1
fi
