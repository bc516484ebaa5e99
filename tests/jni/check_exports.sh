#!/usr/bin/env bash
# Checks that the JNI module defines exactly one dynamic symbol: the native method
# Java_tolvane_bessel_BesselkJINI_besselk. Anything else exported (C++ runtime, numerical
# routines) could clash with other libraries loaded into the same JVM.
# Usage: check_exports.sh NM LIBRARY
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 NM LIBRARY" >&2
  exit 2
fi
nm_tool=$1
library=$2
expected=Java_tolvane_bessel_BesselkJINI_besselk

# Third column of `nm -D --defined-only`: the symbol name (version suffixes removed).
symbols=$("$nm_tool" -D --defined-only "$library" | awk 'NF >= 3 { sub(/@.*/, "", $3); print $3 }' | sort -u)

if [[ "$symbols" != "$expected" ]]; then
  echo "FAIL: $library defines these dynamic symbols:" >&2
  printf '  %s\n' ${symbols:-"(none)"} >&2
  echo "expected exactly: $expected" >&2
  exit 1
fi
echo "OK: $library defines only $expected"
