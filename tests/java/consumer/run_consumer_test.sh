#!/usr/bin/env bash
# The artifact as a user gets it: installs besselk's jar, sources jar, javadoc jar and pom into a
# local repository of its own, builds the project in project/ (which only declares the
# dependency) with JDK 17 and with JDK 25, and runs it with no system property and no library
# path. Checks that the jar holds the natives of the four platforms and the manifest entries,
# that the output is right, that nothing is printed on stderr (JDK 25: no native-access warning
# with --enable-native-access=ALL-UNNAMED, or with java -jar through the manifest), and that the
# copy of the library is deleted at exit. Then as a module: the jar is a named module on the
# module path of JDK 17 and 25 (on 25 clean with --enable-native-access=tolvane.bessel alone) and
# jlink links a consumer module with it; and shaded into one jar by maven-shade-plugin: its
# default configuration loses Multi-Release, which the library reports once (JNI is used), and
# the configuration of docs/loading.md keeps the foreign-function path, clean under java -jar.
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
for entry in "Implementation-Version: $version" "Multi-Release: true" \
             "Enable-Native-Access: ALL-UNNAMED" "Main-Class: tolvane.bessel.Demo" \
             "Bundle-ManifestVersion: 2" "Bundle-SymbolicName: tolvane.bessel" "Bundle-Version: $version" \
             "Export-Package: tolvane.bessel;version=\"$version\""; do
  grep -qx "$entry" <<<"$manifest" || fail "the manifest lacks '$entry'"
done
unzip -l "$jar" META-INF/LICENSE >/dev/null || fail "the jar lacks META-INF/LICENSE"
# A named module that exports only tolvane.bessel.
descriptor=$("$jdk17/bin/jar" --describe-module --file "$jar" 2>&1)
grep -qE '^tolvane\.bessel(@[^ ]*)? jar:file:' <<<"$descriptor" || fail "the jar is not the named module tolvane.bessel: $descriptor"
[[ $(grep -c '^exports ' <<<"$descriptor") -eq 1 ]] && grep -qx 'exports tolvane.bessel' <<<"$descriptor" \
  || fail "the module does not export tolvane.bessel alone: $descriptor"
unzip -l "$jar_base-sources.jar" tolvane/bessel/BesselkJINI.java >/dev/null || fail "no sources in the sources jar"
# The javadoc tool files the pages under the module tolvane.bessel.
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

# run NAME EXPECT_WARNING ENGINE JAVA ARGS...: runs one program with an empty temporary folder;
# checks its output (with ENGINE, if not "-", the engine the consumer reports), its stderr (empty,
# the JDK's native-access warning, or "multi-release": the library's report of a jar that lost
# Multi-Release) and that no copy is left.
run() {
  local name=$1 expect_warning=$2 engine=$3 java=$4
  shift 4
  local tmp=$work/tmp-$name
  rm -rf "$tmp" && mkdir -p "$tmp"
  local status=0
  "$java" -Djava.io.tmpdir="$tmp" "$@" >"$work/$name.out" 2>"$work/$name.err" || status=$?
  if [[ $status -ne 0 ]]; then
    fail "$name: exit status $status"; cat "$work/$name.out" "$work/$name.err"; return
  fi
  grep -qE '(K0\(0.5\) = 0\.92441907122766|K0\(z\)  =  9\.2441907122766)' "$work/$name.out" \
    || { fail "$name: unexpected output"; cat "$work/$name.out"; }
  if [[ $engine != - ]]; then
    grep -q "^ENGINE $engine VERSION $version LIBRARIES \[/" "$work/$name.out" \
      || { fail "$name: engine $engine, version $version and library files expected"; cat "$work/$name.out"; }
  fi
  if [[ $expect_warning == multi-release ]]; then
    [[ $(grep -c 'is not multi-release' "$work/$name.err") -eq 1 ]] \
      || { fail "$name: one report of the lost Multi-Release expected"; cat "$work/$name.err"; }
  elif [[ $expect_warning == warning ]]; then
    # The JDK's warning, once, naming our module (the class path), and the library's, once.
    [[ $(grep -c 'WARNING: A restricted method in .* has been called' "$work/$name.err") -eq 1 ]] \
      && grep -q 'Use --enable-native-access=ALL-UNNAMED to avoid' "$work/$name.err" \
      && [[ $(grep -c 'native access is not enabled for the class path' "$work/$name.err") -eq 1 ]] \
      || { fail "$name: the JDK's native-access warning and the library's were expected once"; cat "$work/$name.err"; }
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
    run consumer-jdk17 quiet JNI "$jdk/bin/java" -cp "$classpath" consumer.Main
  else
    run consumer-jdk25 quiet FOREIGN_FUNCTION "$jdk/bin/java" --enable-native-access=ALL-UNNAMED \
      -cp "$classpath" consumer.Main
    # Without the option the JDK warns: the check above would see a warning.
    run consumer-jdk25-no-option warning - "$jdk/bin/java" -cp "$classpath" consumer.Main
    # java -jar: the manifest's Enable-Native-Access applies.
    run demo-jdk25-jar quiet - "$jdk/bin/java" -jar "$installed/besselk-$version.jar" 0.5 0
  fi

  # The module path: a consumer module that requires tolvane.bessel, run from the module path and
  # linked with it by jlink into a run-time image.
  modules=$work/modular-$jdk_name
  rm -rf "$modules" && mkdir -p "$modules"
  "$jdk/bin/javac" -Xlint:all -Werror -d "$modules/classes" --module-path "$installed/besselk-$version.jar" \
      $(find "$here/modular" -name '*.java') >"$work/modular-$jdk_name.javac" 2>&1 \
    || { fail "the consumer module does not compile with JDK $jdk_name"; cat "$work/modular-$jdk_name.javac"; continue; }
  access=()
  engine=JNI
  if [[ $jdk_name == 25 ]]; then
    access=(--enable-native-access=tolvane.bessel)  # our module alone: the legacy binding included
    engine=FOREIGN_FUNCTION
  fi
  run module-path-jdk$jdk_name quiet $engine "$jdk/bin/java" "${access[@]}" \
    --module-path "$installed/besselk-$version.jar:$modules/classes" -m consumer.modular/consumer.modular.Main
  jmods=()
  [[ -d $jdk/jmods ]] && jmods=("$jdk/jmods:")
  if "$jdk/bin/jlink" --module-path "${jmods[*]}$installed/besselk-$version.jar:$modules/classes" \
      --add-modules consumer.modular --output "$modules/image" >"$work/jlink-$jdk_name.out" 2>&1; then
    run jlink-jdk$jdk_name quiet $engine "$modules/image/bin/java" "${access[@]}" -m consumer.modular/consumer.modular.Main
  else
    fail "jlink of the consumer module fails on JDK $jdk_name"; cat "$work/jlink-$jdk_name.out"
  fi
done

# Shaded into one jar (maven-shade-plugin), run on JDK 25.
shaded=$work/shaded
rm -rf "$shaded" && cp -r "$here/project" "$shaded" && cp "$here/shaded/pom.xml" "$shaded/pom.xml"
for profile in default-shade keep-manifest; do
  (cd "$shaded" && JAVA_HOME=$jdk25 mvn_quiet -Dbesselk.version="$version" -P"$profile" clean package \
      && cp target/besselk-consumer-shaded-1.jar "../shaded-$profile.jar") \
    || { fail "the shaded consumer ($profile) does not build"; continue; }
done
if [[ -f $work/shaded-default-shade.jar ]]; then
  # The default configuration drops Multi-Release: JNI is used, and the library says why, once.
  run shaded-default-jdk25 multi-release JNI "$jdk25/bin/java" --enable-native-access=ALL-UNNAMED \
    -cp "$work/shaded-default-shade.jar" consumer.Main
fi
if [[ -f $work/shaded-keep-manifest.jar ]]; then
  # The configuration of docs/loading.md: java -jar, nothing printed, the foreign-function path.
  run shaded-kept-jdk25 quiet FOREIGN_FUNCTION "$jdk25/bin/java" -jar "$work/shaded-keep-manifest.jar"
fi

if [[ $failures -ne 0 ]]; then
  echo "consumer test: $failures check(s) failed"
  exit 1
fi
echo "consumer test: all checks passed"
