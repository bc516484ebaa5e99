#!/usr/bin/env bash
# Checks what a Windows JVM relies on in a DLL built with MinGW-w64: the export directory names
# the DLL, it exports exactly the names listed in EXPORTS_FILE and, where a stdcall name NAME@N
# is listed (32-bit Windows), NAME and NAME@N share one address and the function pops its N bytes
# of arguments (ret $N); only system DLLs and the DLLs named in SIBLINGS (space-separated; the
# bundled libraries it links against, loaded before it) are imported, i.e. the C++ runtime is
# linked in.
# Usage: check_dll.sh DLL TRIPLET EXPORTS_FILE [SIBLINGS]
set -euo pipefail

if [[ $# -lt 3 || $# -gt 4 ]]; then
  echo "usage: $0 DLL TRIPLET EXPORTS_FILE [SIBLINGS]" >&2
  exit 2
fi
dll=$1
triplet=$2
exports_file=$3
siblings=${4:-}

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

# Export RVA by name (the name table's index is the unbiased ordinal, the address table's index).
declare -A rva_of
declare -A address_of_ordinal
while read -r ordinal rva; do
  address_of_ordinal[$ordinal]=$rva
done < <(sed -nE 's/^\s*\[ *([0-9]+)\] \+base\[ *[0-9]+\] ([0-9a-f]+) Export RVA.*/\1 \2/p' <<<"$exports")
while read -r ordinal name; do
  rva_of[$name]=${address_of_ordinal[$ordinal]:-}
done < <(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$exports" | sed -nE 's/^\s*\[ *([0-9]+)\] (\S+)$/\1 \2/p')
distinct=$(printf '%s\n' "${address_of_ordinal[@]}" | sort -u)

# A stdcall export NAME@N and its plain alias NAME (32-bit Windows): one function, at one address,
# which pops its N bytes of arguments (ret $N); e.g. besselk's 24 = 4 env + 4 jclass + 8 re + 8 im.
image_base=$(awk '$1 == "ImageBase" { print $2; exit }' <<<"$headers")
# The disassembly goes to a temporary file, never beside the DLL (the staged folder is the jar's).
disassembly=$(mktemp)
trap 'rm -f "$disassembly"' EXIT
disassembled=0
while read -r decorated; do
  [[ $decorated == *@[0-9]* ]] || continue
  plain=${decorated%@*}
  bytes=${decorated##*@}
  rva=${rva_of[$decorated]:-}
  if [[ -z $rva || ${rva_of[$plain]:-} != "$rva" ]]; then
    fail "$decorated and $plain should be exported at one address, are at [${rva:-none}] and [${rva_of[$plain]:-none}]"
    continue
  fi
  [[ -n $image_base ]] || { fail "no ImageBase in the headers"; continue; }
  if [[ $disassembled -eq 0 ]]; then
    "$objdump" -d "$dll" >"$disassembly"
    disassembled=1
  fi
  entry=$(printf '%x' $((16#$image_base + 16#$rva)))
  body=$(awk -v start="^0*${entry} <" '$0 ~ start { f = 1 } f { print } f && /^$/ { exit }' "$disassembly")
  [[ -n $body ]] || { fail "no code found at the exported address 0x$entry of $decorated"; continue; }
  head -1 <<<"$body"
  returns=$(grep -E $'\tret' <<<"$body" || true)
  pops=$(printf 'ret +\\$0x%x$' "$bytes")
  if [[ -z $returns ]]; then
    fail "no return instruction in $decorated"
  elif grep -vqE "$pops" <<<"$returns"; then
    fail "$decorated returns without popping $bytes bytes: $(echo $returns)"
  fi
done <<<"$expected"

# Imports: system DLLs and the SIBLINGS only, no MinGW runtime DLLs (libstdc++-6.dll,
# libgcc_s_*.dll, ...).
imported=$(awk '/DLL Name:/ { print $3 }' <<<"$headers")
[[ -n $imported ]] || fail "no import table found"
while read -r dll_name; do
  [[ -z $dll_name ]] && continue
  case ${dll_name,,} in
    kernel32.dll | msvcrt.dll | api-ms-win-*.dll) ;;
    *)
      [[ " ${siblings,,} " == *" ${dll_name,,} "* ]] && continue
      fail "imports non-system DLL $dll_name" ;;
  esac
done <<<"$imported"

echo "$(basename "$dll") ($format): module $module_name; exports: $(echo $names) at RVA $(echo $distinct); imports: $(echo $imported)"
if [[ $failures -ne 0 ]]; then
  echo "$failures check(s) failed"
  exit 1
fi
