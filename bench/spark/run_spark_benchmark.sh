#!/usr/bin/env bash
# Spark benchmarks (not part of the tests): builds the JMH project bench/spark against the jar of
# BUILD_DIR (default build/; made by `cmake --workflow --preset demo` if missing) and the Spark
# example, then runs SparkThroughputBench (local[N], udf / batch / none) and JavaLoopBench (the plain
# loop, 1 to 8 threads) and prints a table of points per second. Extra arguments go to JMH, e.g.
# `-p points=1000000` for a shorter run; BENCH_JAVA_OPTS are options of the JMH host JVM (e.g.
# -Djmh.ignoreLock=true while another JMH run holds /tmp/jmh.lock). Results:
# BUILD_DIR/bench/spark/results.json and summary.md.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
work=$build/bench/spark
repo=$work/repo
version=$(sed -n 's|.*<artifactId>besselk</artifactId>[[:space:]]*<version>\([0-9.]*\)</version>.*|\1|p' \
  <(tr -d '\n' <"$root/pom.xml"))
jar=$build/maven/besselk-$version.jar

if [[ ! -f $jar ]]; then
  (cd "$root" && cmake --workflow --preset demo)
fi
mkdir -p "$work"
mvn_bench() { mvn -B -ntp -q -Dstyle.color=never -Dmaven.repo.local="$repo" "$@"; }
mvn_bench install:install-file -Dfile="$jar" -DpomFile="$root/pom.xml"
mvn_bench -f "$root/examples/spark/pom.xml" -Dbesselk.version="$version" \
  -Dbesselk.example.build="$work/example" -DskipTests install
mvn_bench -f "$root/bench/spark/pom.xml" -Dbesselk.version="$version" \
  -Dbesselk.bench.build="$work/target" package dependency:build-classpath \
  -Dmdep.outputFile="$work/classpath.txt"

{
  echo "Machine: $(lscpu | sed -n 's/^Model name:[[:space:]]*//p'), $(nproc) logical CPUs"
  echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
} | tee "$work/machine.txt"
java ${BENCH_JAVA_OPTS:-} -cp "$work/target/classes:$(cat "$work/classpath.txt")" org.openjdk.jmh.Main \
  -rf json -rff "$work/results.json" "$@" 'tolvane.bessel.bench.spark.*'
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$work/machine.txt"
python3 "$root/bench/spark/summarize.py" "$work/results.json" | tee "$work/summary.md"
