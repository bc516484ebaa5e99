#!/usr/bin/env bash
# The Spark example as a user builds it, with the build's JDK (17 here), in one of two modes:
#   local    installs besselk's jar and pom into a local Maven repository of its own (Spark and
#            the plugins are downloaded into it as well), then builds the example against that
#            artifact and runs its test (BesselJobTest: the job in local[2] mode, no
#            native-library path anywhere, every row against direct calls);
#   cluster  after local, packages the example again and runs BesselClusterIT: a standalone
#            master and two workers on 127.0.0.1, the job submitted through SparkSubmit --jars
#            (UDF and batch), executors in JVMs of their own, every row against direct calls.
# Usage: run_spark_test.sh WORK_DIR POM JAR VERSION JDK_HOME [local|cluster]
set -euo pipefail

if [[ $# -ne 5 && $# -ne 6 ]]; then
  echo "usage: $0 WORK_DIR POM JAR VERSION JDK_HOME [local|cluster]" >&2
  exit 2
fi
work=$1 pom=$2 jar=$3 version=$4 jdk=$5 mode=${6:-local}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$work/repo  # kept between runs: it caches Spark, JUnit and the plugins

[[ -f $jar ]] || { echo "FAIL: $jar was not built"; exit 1; }
[[ -x $jdk/bin/javac ]] || { echo "FAIL: no JDK at $jdk"; exit 1; }

mvn_example() { JAVA_HOME=$jdk mvn -B -ntp -Dstyle.color=never -Dmaven.repo.local="$repo" "$@"; }

example=(-f "$here/pom.xml" -Dbesselk.version="$version" -Dbesselk.example.build="$work/target")
start=$(date +%s)
case $mode in
  local)
    mvn_example -q install:install-file -Dfile="$jar" -DpomFile="$pom"
    [[ -f $repo/tolvane/besselk/$version/besselk-$version.jar ]] \
      || { echo "FAIL: besselk-$version.jar not installed in $repo"; exit 1; }
    mvn_example "${example[@]}" -DskipITs clean verify
    echo "Spark example: built and tested in local[2] mode in $(($(date +%s) - start)) s"
    ;;
  cluster)
    [[ -f $repo/tolvane/besselk/$version/besselk-$version.jar ]] \
      || { echo "FAIL: besselk-$version.jar not in $repo: run the local mode first"; exit 1; }
    # The unit tests ran in the local mode: only the cluster test here.
    mvn_example "${example[@]}" -Dtest=none -Dsurefire.failIfNoSpecifiedTests=false verify
    echo "Spark example: tested on a standalone cluster in $(($(date +%s) - start)) s"
    ;;
  *)
    echo "unknown mode $mode (local or cluster)" >&2
    exit 2
    ;;
esac
