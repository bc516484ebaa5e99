#!/usr/bin/env bash
# Instructions per K0+K1 pair, counted by callgrind (repeatable: they do not drift with the
# machine's load, unlike times), for every point set of bench/point_sets.cpp and for the mixed
# set's points in each half plane, through the native call (besselk_k0k1) and through the JNI
# export of libbesselk.so, and per call of K sequences of 10 and 100 members on the mixed set.
# Builds what it needs, runs besselk_callgrind_driver under valgrind and prints a table
# (Markdown).
#
#   bash bench/callgrind_counts.sh
#
# BUILD_DIR=DIR  use the build in DIR (configured, as by the default preset) instead of build/
# Each figure is the set's total instruction count (Ir) over its number of calls; it includes
# the few instructions of the loop and, for "jni", of the stand-in JNIEnv's fill functions.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [[ -n ${BUILD_DIR:-} ]]; then
  cmake --build "$BUILD_DIR" -j 8 --target besselk besselk_callgrind_driver >/dev/null
else
  BUILD_DIR=$PWD/build
  cmake --preset default >/dev/null
  cmake --build --preset default --target besselk besselk_callgrind_driver >/dev/null
fi
BUILD_DIR=$(cd "$BUILD_DIR" && pwd)
if ! command -v valgrind >/dev/null; then
  echo "error: valgrind is missing (Debian valgrind)" >&2
  exit 1
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/callgrind.out" \
  "$BUILD_DIR/bench/besselk_callgrind_driver" "$BUILD_DIR/libbesselk.so" 2>"$out/valgrind.log" ||
  { cat "$out/valgrind.log" >&2; exit 1; }

python3 - "$out" <<'PY'
import glob, os, re, sys
counts = {}  # (path, set) -> instructions per call
order = []
for name in sorted(glob.glob(os.path.join(sys.argv[1], "callgrind.out.*")),
                   key=lambda n: int(n.rsplit(".", 1)[1])):
    text = open(name).read()
    trigger = re.search(r"^desc: Trigger: Client Request: (\S+) (\S+) (\d+)$", text, re.M)
    total = re.search(r"^(?:summary|totals): (\d+)", text, re.M)
    if not trigger or not total:
        continue
    path, point_set, calls = trigger.group(1), trigger.group(2), int(trigger.group(3))
    counts[(path, point_set)] = int(total.group(1)) / calls
    if point_set not in order:
        order.append(point_set)
print("| set | native instr/pair | JNI export instr/pair |")
print("| --- | ---: | ---: |")
for point_set in order:
    if ("native", point_set) in counts:
        print(f"| {point_set} | {counts[('native', point_set)]:,.0f} | "
              f"{counts.get(('jni', point_set), float('nan')):,.0f} |")
print()
print("| K sequence on the mixed set | instr/call | instr/member |")
print("| --- | ---: | ---: |")
for members in (10, 100):
    key = (f"sequence{members}", "mixed")
    if key in counts:
        print(f"| {members} members | {counts[key]:,.0f} | {counts[key] / members:,.0f} |")
PY
