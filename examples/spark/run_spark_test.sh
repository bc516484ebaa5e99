#!/usr/bin/env bash
# The Spark example as a user builds it: installs besselk's jar and pom into a local Maven
# repository of its own (Spark and the plugins are downloaded into it as well), then builds the
# example against that artifact and runs its test (BesselJobTest: the job in local[2] mode, no
# native-library path anywhere, every row against direct calls) with the build's JDK (17 here).
# Usage: run_spark_test.sh WORK_DIR POM JAR VERSION JDK_HOME
set -euo pipefail

if [[ $# -ne 5 ]]; then
  echo "usage: $0 WORK_DIR POM JAR VERSION JDK_HOME" >&2
  exit 2
fi
work=$1 pom=$2 jar=$3 version=$4 jdk=$5
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$work/repo  # kept between runs: it caches Spark, JUnit and the plugins

[[ -f $jar ]] || { echo "FAIL: $jar was not built"; exit 1; }
[[ -x $jdk/bin/javac ]] || { echo "FAIL: no JDK at $jdk"; exit 1; }

mvn_example() { JAVA_HOME=$jdk mvn -B -ntp -Dstyle.color=never -Dmaven.repo.local="$repo" "$@"; }

mvn_example -q install:install-file -Dfile="$jar" -DpomFile="$pom"
[[ -f $repo/tolvane/besselk/$version/besselk-$version.jar ]] \
  || { echo "FAIL: besselk-$version.jar not installed in $repo"; exit 1; }

start=$(date +%s)
mvn_example -f "$here/pom.xml" -Dbesselk.version="$version" -Dbesselk.example.build="$work/target" \
  clean verify
echo "Spark example: built and tested in $(($(date +%s) - start)) s"
