#!/usr/bin/env bash
# Checks that a shared library defines exactly the dynamic symbols named in the global: section
# of its linker version script, so that nothing else (C++ runtime, numerical routines) leaks
# into the processes that load it.
# Usage: check_exports.sh NM LIBRARY VERSION_SCRIPT
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 NM LIBRARY VERSION_SCRIPT" >&2
  exit 2
fi
nm_tool=$1
library=$2
version_script=$3

# The names between "global:" and "local:", one per line, without the trailing ';'.
expected=$(awk '/global:/ { on = 1; next } /local:/ { on = 0 } on && NF { sub(/;$/, "", $1); print $1 }' \
  "$version_script" | sort -u)
# Third column of `nm -D --defined-only`: the symbol name, version suffixes removed; the version
# node itself (type A) is not a symbol anyone calls.
symbols=$("$nm_tool" -D --defined-only "$library" |
  awk 'NF >= 3 && $2 != "A" { sub(/@.*/, "", $3); print $3 }' | sort -u)

if [[ -z "$expected" ]]; then
  echo "FAIL: no names in the global: section of $version_script" >&2
  exit 1
fi
if [[ "$symbols" != "$expected" ]]; then
  echo "FAIL: $library exports differ from $version_script:" >&2
  diff <(echo "$expected") <(echo "$symbols") >&2 || true
  exit 1
fi
echo "OK: $library defines exactly the $(wc -l <<<"$expected") names of $version_script"
