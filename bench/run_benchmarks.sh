#!/usr/bin/env bash
# Builds what the benchmarks need and runs them: the native benchmark besselk_bench (with the
# peers Arb, QuantLib, GSL and Boost.Math that were found at configure time), the allocation
# check and the JNI benchmark; then prints medians and ratios (bench/summarize.py).
#
#   bash bench/run_benchmarks.sh [--install-peers] [--quick]
#
# --install-peers  apt-get install the peers' and Google Benchmark's Debian packages first (root)
# --quick          one repetition and short runs, to check that everything works
# BUILD_DIR=DIR    configure and build in DIR instead of the default preset's build/
# Results (JSON, text, summary.md) go to BUILD_DIR/bench/results/.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source_dir=$PWD

install_peers=0
quick=0
for arg in "$@"; do
  case $arg in
    --install-peers) install_peers=1 ;;
    --quick) quick=1 ;;
    *) echo "usage: bash bench/run_benchmarks.sh [--install-peers] [--quick]" >&2; exit 2 ;;
  esac
done

if ((install_peers)); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "error: --install-peers needs root (apt-get)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends libbenchmark-dev libflint-arb-dev \
    libquantlib0-dev libgsl-dev libboost-dev
fi

targets=(besselk besselk_jar besselk_bench besselk_alloc_check besselk_jni_bench)
if [[ -n ${BUILD_DIR:-} ]]; then
  cmake -S . -B "$BUILD_DIR"
  cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${targets[@]}"
else
  BUILD_DIR=$source_dir/build
  cmake --preset default
  cmake --build --preset default --target "${targets[@]}"
fi
BUILD_DIR=$(cd "$BUILD_DIR" && pwd)

if [[ ! -x $BUILD_DIR/bench/besselk_bench ]]; then
  echo "error: besselk_bench was not built; Google Benchmark is missing (Debian libbenchmark-dev)" >&2
  exit 1
fi

results=$BUILD_DIR/bench/results
rm -rf "$results"
mkdir -p "$results/points"
"$BUILD_DIR/bench/besselk_bench" --write_points="$results/points"

{
  echo "model: $(lscpu | sed -n 's/^Model name: *//p' | head -1)"
  echo "cpus: $(nproc)"
  echo "load_before: $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$results/machine.txt"

if ((quick)); then
  native_args=(--benchmark_min_time=0.05)
  jni_args=(--repetitions 3 --min-time-ms 50)
else
  native_args=(--benchmark_repetitions=5 --benchmark_display_aggregates_only=true)
  jni_args=(--repetitions 7 --min-time-ms 200)
fi

echo "== native: besselk_bench"
"$BUILD_DIR/bench/besselk_bench" "${native_args[@]}" \
  --benchmark_out="$results/native.json" --benchmark_out_format=json

echo "== heap allocations: besselk_alloc_check"
"$BUILD_DIR/bench/besselk_alloc_check" | tee "$results/alloc.txt"

echo "== JNI: tolvane.bessel.bench.JniBench"
java "-Dtolvane.bessel.library=$BUILD_DIR/libbesselk.so" \
  -cp "$BUILD_DIR/java/besselk.jar:$BUILD_DIR/bench/besselk-jni-bench.jar" \
  tolvane.bessel.bench.JniBench --points "$results/points" --threads 8 "${jni_args[@]}" \
  --json "$results/jni.json"

echo "load_after: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$results/machine.txt"

echo "== summary (also in $results/summary.md)"
python3 "$source_dir/bench/summarize.py" --results "$results" | tee "$results/summary.md"
