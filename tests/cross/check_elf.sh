#!/usr/bin/env bash
# Checks a Linux shared library for the JVM: its processor, that it defines exactly the dynamic
# symbols listed in EXPORTS_FILE, and that it needs only the C library (libc, libm, the dynamic
# loader) and the sonames in SIBLINGS (space-separated; the bundled libraries it links against,
# loaded before it), i.e. the C++ runtime and libgcc are linked in; that no symbol version is
# above GLIBC_2.17, and that no C++ exception runtime is linked in.
# For LIBC musl: it needs musl's C library (libc.so) instead, and no glibc symbol version at all.
# Usage: check_elf.sh LIBRARY MACHINE EXPORTS_FILE [SIBLINGS [LIBC]]   (MACHINE as readelf prints
# it, e.g. AArch64; LIBC glibc, the default, or musl)
set -euo pipefail

if [[ $# -lt 3 || $# -gt 5 ]]; then
  echo "usage: $0 LIBRARY MACHINE EXPORTS_FILE [SIBLINGS [LIBC]]" >&2
  exit 2
fi
library=$1
machine=$2
exports_file=$3
siblings=${4:-}
libc=${5:-glibc}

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
  case $libc:$name in
    glibc:libc.so.6 | glibc:libm.so.6 | glibc:ld-linux-*.so.* | musl:libc.so) ;;
    *)
      [[ " $siblings " == *" $name "* ]] && continue
      fail "needs $name (only the C library is allowed)" ;;
  esac
done <<<"$needed"

# The oldest glibc it loads on: no symbol version above GLIBC_2.17 (x86-64's base version is
# GLIBC_2.2.5), the baseline of cmake/glibc_baseline.cmake.
above_baseline() { [[ $(printf '%s\n' "$1" 2.17 | sort -V | tail -1) != 2.17 ]]; }
versions=$(readelf --dyn-syms -W "$library" | awk '$7 == "UND"' | { grep -oE '@GLIBC_[0-9.]+' || true; } | sed 's/^@GLIBC_//' | sort -uV)
newest=$(tail -1 <<<"$versions")
if [[ $libc == musl && -n $newest ]]; then
  fail "built for musl, but needs glibc symbol versions $(echo $versions)"
elif [[ -n $newest ]] && above_baseline "$newest"; then
  too_new=""
  for s in $(readelf --dyn-syms -W "$library" | awk '$7 == "UND" && $8 ~ /@GLIBC_/ { print $8 }'); do
    above_baseline "${s##*@GLIBC_}" && too_new+=" $s"
  done
  fail "needs glibc $newest (the baseline is 2.17):$too_new"
fi
# No C++ exception runtime or unwinder linked in (the native code is built without exceptions).
runtime=$(readelf -s -W "$library" | awk '{ print $8 }' | grep -E '^(__gxx_personality|_Unwind_|__cxa_throw|__cxa_begin_catch|_ZSt9terminate)' | sort -u || true)
[[ -z $runtime ]] || fail "links the C++ exception runtime: $(echo $runtime)"

echo "$(basename "$library") ($actual_machine): defines $(echo $symbols); needs $(echo $needed); glibc versions $(echo $versions)"
if [[ $failures -ne 0 ]]; then
  echo "$failures check(s) failed"
  exit 1
fi
