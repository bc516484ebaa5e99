#!/usr/bin/env bash
# Checks a Linux shared library for the JVM: its processor, that it defines exactly the dynamic
# symbols listed in EXPORTS_FILE, and that it needs only the C library (libc, libm, the dynamic
# loader) and the sonames in SIBLINGS (space-separated; the bundled libraries it links against,
# loaded before it), i.e. the C++ runtime and libgcc are linked in.
# Usage: check_elf.sh LIBRARY MACHINE EXPORTS_FILE [SIBLINGS]   (MACHINE as readelf prints it, e.g. AArch64)
set -euo pipefail

if [[ $# -lt 3 || $# -gt 4 ]]; then
  echo "usage: $0 LIBRARY MACHINE EXPORTS_FILE [SIBLINGS]" >&2
  exit 2
fi
library=$1
machine=$2
exports_file=$3
siblings=${4:-}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[[ -f $library ]] || { echo "FAIL: $library was not built"; exit 1; }
actual_machine=$(readelf -h "$library" | awk -F: '/Machine:/ { gsub(/^ +/, "", $2); print $2 }')
[[ $actual_machine == *"$machine"* ]] || fail "$library is for '$actual_machine', not $machine"

# Defined dynamic symbols (readelf reads every processor's ELF): name without version suffix;
# the version nodes of an export map (absolute objects of size 0, e.g. TOLVANE_BESSEL_1) are not
# symbols of the code.
symbols=$(readelf --dyn-syms -W "$library" | awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $4 != "SECTION" && $4 != "FILE" && !($7 == "ABS" && $3 == 0 && $4 == "OBJECT") && NF >= 8 { sub(/@.*/, "", $8); print $8 }' | sort -u)
expected=$(grep -v '^#' "$exports_file" | sort -u)
[[ $symbols == "$expected" ]] || fail "defines the dynamic symbols [$(echo $symbols)], expected [$(echo $expected)]"

needed=$(readelf -d "$library" | awk '/\(NEEDED\)/ { gsub(/[][]/, "", $NF); print $NF }')
while read -r name; do
  [[ -z $name ]] && continue
  case $name in
    libc.so.6 | libm.so.6 | ld-linux-*.so.*) ;;
    *)
      [[ " $siblings " == *" $name "* ]] && continue
      fail "needs $name (only the C library is allowed)" ;;
  esac
done <<<"$needed"

echo "$(basename "$library") ($actual_machine): defines $(echo $symbols); needs $(echo $needed)"
if [[ $failures -ne 0 ]]; then
  echo "$failures check(s) failed"
  exit 1
fi
