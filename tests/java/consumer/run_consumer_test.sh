#!/usr/bin/env bash
# The artifact as a user gets it: installs besselk's jar, sources jar, javadoc jar and pom into a
# local repository of its own, builds the project in project/ (which only declares the
# dependency) with JDK 17 and with JDK 25, and runs it with no system property and no library
# path. Checks that the jar holds the natives of the four platforms and the manifest entries,
# that the output is right, that nothing is printed on stderr (JDK 25: no native-access warning
# with --enable-native-access=ALL-UNNAMED, or with java -jar through the manifest), and that the
# copy of the library is deleted at exit.
# Usage: run_consumer_test.sh WORK_DIR POM JAR_BASE VERSION JDK17_HOME JDK25_HOME
set -euo pipefail

if [[ $# -ne 6 ]]; then
  echo "usage: $0 WORK_DIR POM JAR_BASE VERSION JDK17_HOME JDK25_HOME" >&2
  exit 2
fi
work=$1 pom=$2 jar_base=$3 version=$4 jdk17=$5 jdk25=$6
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$work/repo  # kept between runs: it caches the plugins the consumer build needs

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for jdk in "$jdk17" "$jdk25"; do
  [[ -x $jdk/bin/java ]] || { echo "FAIL: no JDK at $jdk"; exit 1; }
done
"$jdk17/bin/java" -version 2>&1 | grep -q 'version "17' || { echo "FAIL: $jdk17 is not JDK 17"; exit 1; }
"$jdk25/bin/java" -version 2>&1 | grep -q 'version "25' || { echo "FAIL: $jdk25 is not JDK 25"; exit 1; }

jar=$jar_base.jar
for file in "$jar" "$jar_base-sources.jar" "$jar_base-javadoc.jar"; do
  [[ -f $file ]] || { echo "FAIL: $file was not built"; exit 1; }
done

# The jar: the four platforms' libraries and the manifest.
listing=$(unzip -l "$jar")
for library in linux-x86_64/libbesselk.so linux-aarch64/libbesselk.so \
               windows-x86/besselk.dll windows-x86_64/besselk.dll; do
  grep -q " tolvane/bessel/native/$library\$" <<<"$listing" || fail "the jar lacks tolvane/bessel/native/$library"
done
manifest=$(unzip -p "$jar" META-INF/MANIFEST.MF | tr -d '\r')
for entry in "Automatic-Module-Name: tolvane.bessel" "Implementation-Version: $version" \
             "Enable-Native-Access: ALL-UNNAMED" "Main-Class: tolvane.bessel.Demo"; do
  grep -qx "$entry" <<<"$manifest" || fail "the manifest lacks '$entry'"
done
unzip -l "$jar" META-INF/LICENSE >/dev/null || fail "the jar lacks META-INF/LICENSE"
unzip -l "$jar_base-sources.jar" tolvane/bessel/BesselkJINI.java >/dev/null || fail "no sources in the sources jar"
# The javadoc tool files the pages under the module name (the jar's Automatic-Module-Name).
# The listing is read whole first: with pipefail, grep -q stopping early would fail the pipeline
# whenever unzip is still writing (SIGPIPE).
grep -q 'tolvane/bessel/BesselkJINI.html$' <<<"$(unzip -l "$jar_base-javadoc.jar")" || fail "no javadoc of BesselkJINI"

mvn_quiet() { mvn -B -ntp -q -Dmaven.repo.local="$repo" "$@"; }

JAVA_HOME=$jdk17 mvn_quiet install:install-file -Dfile="$jar" -DpomFile="$pom" \
  -Dsources="$jar_base-sources.jar" -Djavadoc="$jar_base-javadoc.jar"
installed=$repo/tolvane/besselk/$version
for suffix in .jar -sources.jar -javadoc.jar .pom; do
  [[ -f $installed/besselk-$version$suffix ]] || fail "besselk-$version$suffix not installed in $installed"
done

# run NAME EXPECT_WARNING JAVA ARGS...: runs one program with an empty temporary folder; checks
# its output, its stderr (empty, or the JDK's native-access warning) and that no copy is left.
run() {
  local name=$1 expect_warning=$2 java=$3
  shift 3
  local tmp=$work/tmp-$name
  rm -rf "$tmp" && mkdir -p "$tmp"
  local status=0
  "$java" -Djava.io.tmpdir="$tmp" "$@" >"$work/$name.out" 2>"$work/$name.err" || status=$?
  if [[ $status -ne 0 ]]; then
    fail "$name: exit status $status"; cat "$work/$name.out" "$work/$name.err"; return
  fi
  grep -qE '(K0\(0.5\) = 0\.92441907122766|K0\(z\)  =  9\.2441907122766)' "$work/$name.out" \
    || { fail "$name: unexpected output"; cat "$work/$name.out"; }
  if [[ $expect_warning == warning ]]; then
    grep -q 'WARNING: A restricted method in java.lang.System has been called' "$work/$name.err" \
      || { fail "$name: the JDK's native-access warning was expected"; cat "$work/$name.err"; }
  elif [[ -s $work/$name.err ]]; then
    fail "$name: printed on stderr:"; cat "$work/$name.err"
  fi
  if [[ -n $(ls -A "$tmp") ]]; then
    fail "$name: left in the temporary folder: $(ls -A "$tmp")"
  fi
  echo "ok: $name"
}

for jdk_name in 17 25; do
  jdk_var=jdk$jdk_name
  jdk=${!jdk_var}
  project=$work/project-$jdk_name
  rm -rf "$project" && cp -r "$here/project" "$project"
  (cd "$project" && JAVA_HOME=$jdk mvn_quiet -Dbesselk.version="$version" \
      compile dependency:build-classpath -Dmdep.outputFile=classpath.txt) \
    || { fail "the consumer project does not build with JDK $jdk_name"; continue; }
  classpath=$project/target/classes:$(cat "$project/classpath.txt")
  if [[ $jdk_name == 17 ]]; then
    run consumer-jdk17 quiet "$jdk/bin/java" -cp "$classpath" consumer.Main
  else
    run consumer-jdk25 quiet "$jdk/bin/java" --enable-native-access=ALL-UNNAMED -cp "$classpath" consumer.Main
    # Without the option the JDK warns: the check above would see a warning.
    run consumer-jdk25-no-option warning "$jdk/bin/java" -cp "$classpath" consumer.Main
    # java -jar: the manifest's Enable-Native-Access applies.
    run demo-jdk25-jar quiet "$jdk/bin/java" -jar "$installed/besselk-$version.jar" 0.5 0
  fi
done

if [[ $failures -ne 0 ]]; then
  echo "consumer test: $failures check(s) failed"
  exit 1
fi
echo "consumer test: all checks passed"
