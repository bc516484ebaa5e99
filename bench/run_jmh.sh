#!/usr/bin/env bash
# Builds and runs the benchmarks of the Java API tolvane.bessel.Bessel, then prints the table of
# docs/benchmarks.md (bench/summarize_jmh.py):
#   the native side   c_api_bench: the C interface's calls per point on the mixed point set,
#                     right before and right after each JMH run
#   the Java side     the JMH benchmarks of bench/jmh on the same points, through JNI on JDK 17,
#                     through the foreign-function path and through JNI on JDK 25, and through
#                     the JVM engine (WebAssembly compiled to bytecode) on JDK 17 and 25
# each on 1 and 8 threads, JMH with -prof gc (allocation per call); then the first value in a new
# JVM for each engine (FirstValueBenchmark). Not part of the tests.
#
#   bash bench/run_jmh.sh [--quick] [--priority]
#
# --quick     short runs, to check that everything works
# --priority  raise the run's scheduling priority (root), so that other load disturbs less
# BUILD_DIR=DIR  the CMake build tree (default build/); JDK25=DIR  the JDK 25 (default Temurin's)
# Results (JSON, logs, summary.md) go to BUILD_DIR/bench/jmh-results/.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source_dir=$PWD
build_dir=${BUILD_DIR:-$source_dir/build}
jdk25=${JDK25:-/usr/lib/jvm/temurin-25-jdk-amd64}
quick=0
priority=0
for arg in "$@"; do
  case $arg in
    --quick) quick=1 ;;
    --priority) priority=1 ;;
    *) echo "usage: bash bench/run_jmh.sh [--quick] [--priority]" >&2; exit 2 ;;
  esac
done

cmake -S . -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j 8 --target besselk stage_tolvane_bessel_natives besselk_bench c_api_bench
# The jar as users get it (multi-release, natives bundled), then the benchmarks against it.
mvn -B -q -ntp -f pom.xml "-Dbesselk.cmake.build=$build_dir" "-Dbesselk.jdk25=$jdk25" \
  -DskipTests -Dmaven.javadoc.skip=true -Dmaven.source.skip=true package
jar=$(ls "$build_dir"/maven/besselk-*[0-9].jar)
mvn -B -q -ntp -f bench/jmh/pom.xml "-Dbesselk.jar=$jar" "-Dbesselk.jmh.build=$build_dir/jmh" package

results=$build_dir/bench/jmh-results
rm -rf "$results"
mkdir -p "$results/points"
"$build_dir/bench/besselk_bench" --write_points="$results/points"

{
  echo "cpus: $(nproc) ($(lscpu | sed -n 's/^Model name: *//p' | head -1))"
  echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$results/machine.txt"

if ((quick)); then
  native_time=0.1 jmh_args=(-f 1 -wi 1 -w 1s -i 2 -r 1s)
else
  native_time=0.5 jmh_args=(-f 1 -wi 3 -w 1s -i 5 -r 1s)
fi
if ((priority)); then
  # nice -20 for this run's autogroup (root), restored at the end, as run_benchmarks.sh does.
  [[ $(id -u) -eq 0 && -w /proc/self/autogroup ]] || { echo "error: --priority needs root" >&2; exit 1; }
  old_group_nice=$(sed -n 's/.*nice \(-\{0,1\}[0-9]*\).*/\1/p' /proc/$$/autogroup)
  trap 'echo "${old_group_nice:-0}" >/proc/$$/autogroup' EXIT
  echo -20 >/proc/$$/autogroup
fi

# The native figures are measured right before and right after each JMH run (the machine's speed
# drifts when other work shares it); the summary compares each Java figure with their mean.
native_run() {  # NAME
  "$build_dir/bench/c_api_bench" --benchmark_min_time="$native_time" --benchmark_repetitions=1 \
    --benchmark_out="$results/native-$1.json" --benchmark_out_format=json >"$results/native-$1.txt"
}

points=(-Dtolvane.bessel.points="$results/points/mixed.txt")
run_jmh() {  # NAME JAVA [JVM ARGUMENTS...]
  local name=$1 java=$2
  shift 2
  for threads in 1 8; do
    native_run "$name-t$threads-before"
    # ignoreLock: on a shared machine another project's JMH run may hold JMH's lock file.
    "$java" -Djmh.ignoreLock=true -cp "$build_dir/jmh/besselk-jmh.jar:$jar" org.openjdk.jmh.Main "${jmh_args[@]}" \
      -t "$threads" -prof gc -rf json -rff "$results/$name-t$threads.json" \
      -jvmArgsAppend "${points[*]} $*" 'BesselBenchmark\.' | tee "$results/$name-t$threads.txt"
    native_run "$name-t$threads-after"
  done
}
run_jmh jdk17-jni java
run_jmh jdk25-ffm "$jdk25/bin/java" --enable-native-access=ALL-UNNAMED
run_jmh jdk25-jni "$jdk25/bin/java" --enable-native-access=ALL-UNNAMED -Dtolvane.bessel.backend=jni
# The JVM engine (the C++ compiled to WebAssembly and on to JVM bytecode) on both JDKs.
run_jmh jdk17-wasm java -Dtolvane.bessel.backend=wasm
run_jmh jdk25-wasm "$jdk25/bin/java" -Dtolvane.bessel.backend=wasm

# The first value in a new JVM, per engine (FirstValueBenchmark: single shot, 5 forks).
first_value() {  # NAME JAVA [JVM ARGUMENTS...]
  local name=$1 java=$2
  shift 2
  "$java" -Djmh.ignoreLock=true -cp "$build_dir/jmh/besselk-jmh.jar:$jar" org.openjdk.jmh.Main \
    -rf json -rff "$results/first-$name.json" ${*:+-jvmArgsAppend "$*"} FirstValueBenchmark \
    | tee "$results/first-$name.txt"
}
first_value jdk17-jni java
first_value jdk25-ffm "$jdk25/bin/java" --enable-native-access=ALL-UNNAMED
first_value jdk17-wasm java -Dtolvane.bessel.backend=wasm
first_value jdk25-wasm "$jdk25/bin/java" -Dtolvane.bessel.backend=wasm

echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$results/machine.txt"
python3 bench/summarize_jmh.py "$results" | tee "$results/summary.md"
