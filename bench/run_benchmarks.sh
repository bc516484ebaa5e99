#!/usr/bin/env bash
# Builds what the benchmarks need and runs them: the native benchmark besselk_bench (with the
# peers Arb, QuantLib, GSL and Boost.Math that were found at configure time), the allocation
# check and the JNI benchmark; then prints medians and ratios (bench/summarize.py).
#
#   bash bench/run_benchmarks.sh [--install-peers] [--priority] [--quick]
#
# --install-peers  apt-get install the peers' and Google Benchmark's Debian packages first (root)
# --priority       raise the scheduling priority of this run (root: nice -20 for its autogroup,
#                  restored at the end), so that other load on a shared machine disturbs less
# --quick          one repetition and short runs, to check that everything works
#
# With valgrind installed it also prints callgrind's instructions per pair
# (bench/callgrind_counts.sh), which do not drift with the machine's load.
#
# The machine's speed may drift during a run when other work shares it, so figures that are
# compared are measured close together: the native benchmarks' repetitions are randomly
# interleaved, the JNI overhead comes from rounds that time the native and the JNI loop one
# after the other, and the threaded JNI repetitions alternate with single-threaded ones.
# BUILD_DIR=DIR    configure and build in DIR instead of the default preset's build/
# BUILD_JOBS=N     parallel build jobs with BUILD_DIR (default: every processor)
# Results (JSON, text, summary.md) go to BUILD_DIR/bench/results/.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
source_dir=$PWD

install_peers=0
priority=0
quick=0
for arg in "$@"; do
  case $arg in
    --install-peers) install_peers=1 ;;
    --priority) priority=1 ;;
    --quick) quick=1 ;;
    *)
      echo "usage: bash bench/run_benchmarks.sh [--install-peers] [--priority] [--quick]" >&2
      exit 2
      ;;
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

targets=(besselk besselk_bench besselk_alloc_check besselk_jni_bench)
if [[ -f /usr/include/valgrind/callgrind.h ]]; then targets+=(besselk_callgrind_driver); fi
if [[ -n ${BUILD_DIR:-} ]]; then
  cmake -S . -B "$BUILD_DIR"
  cmake --build "$BUILD_DIR" -j "${BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"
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

if ((priority)); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "error: --priority needs root" >&2
    exit 1
  fi
  if [[ -w /proc/self/autogroup ]]; then
    old_group_nice=$(sed -n 's/.*nice \(-\{0,1\}[0-9]*\).*/\1/p' /proc/$$/autogroup)
    trap 'echo "${old_group_nice:-0}" >/proc/$$/autogroup' EXIT
    echo -20 >/proc/$$/autogroup
  fi
  renice -n -20 -p $$ >/dev/null
fi

{
  echo "model: $(lscpu | sed -n 's/^Model name: *//p' | head -1)"
  echo "cpus: $(nproc)"
  echo "load_before: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "priority: $priority"
} >"$results/machine.txt"

if ((quick)); then
  native_args=(--benchmark_min_time=0.05)
  rounds=1
  round_native_args=(--benchmark_min_time=0.05)
  round_jni_args=(--repetitions 1 --min-time-ms 50 --warm-up-ms 1000)
  thread_args=(--repetitions 3 --min-time-ms 50 --warm-up-ms 1000)
else
  native_args=(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
    --benchmark_display_aggregates_only=true)
  rounds=5
  round_native_args=(--benchmark_min_time=0.2)
  round_jni_args=(--repetitions 3 --min-time-ms 100 --warm-up-ms 2000)
  thread_args=(--repetitions 7 --min-time-ms 300 --warm-up-ms 2000)
fi
java_cmd=(java "-Dtolvane.bessel.library=$BUILD_DIR/libbesselk.so"
  -cp "$BUILD_DIR/bench/besselk-jni-bench.jar:$(ls "$BUILD_DIR"/maven/besselk-*.jar | head -n 1)"
  tolvane.bessel.bench.JniBench --points "$results/points")

echo "== native: besselk_bench"
"$BUILD_DIR/bench/besselk_bench" "${native_args[@]}" \
  --benchmark_out="$results/native.json" --benchmark_out_format=json

echo "== heap allocations: besselk_alloc_check"
"$BUILD_DIR/bench/besselk_alloc_check" | tee "$results/alloc.txt"

echo "== JNI against native, $rounds rounds"
mkdir -p "$results/rounds"
for ((k = 1; k <= rounds; k++)); do
  "$BUILD_DIR/bench/besselk_bench" --benchmark_filter='^besselk/' "${round_native_args[@]}" \
    --benchmark_out="$results/rounds/native_$k.json" --benchmark_out_format=json >/dev/null
  "${java_cmd[@]}" --threads 1 "${round_jni_args[@]}" --json "$results/rounds/jni_$k.json"
done

echo "== JNI, 1 and 8 threads"
"${java_cmd[@]}" --sets mixed --thread-sets mixed --threads 8 "${thread_args[@]}" \
  --json "$results/jni_threads.json"

echo "load_after: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$results/machine.txt"

echo "== summary (also in $results/summary.md)"
python3 "$source_dir/bench/summarize.py" --results "$results" | tee "$results/summary.md"

# Instruction counts beside the times: repeatable where times drift with the machine's load.
if command -v valgrind >/dev/null && [[ -x $BUILD_DIR/bench/besselk_callgrind_driver ]]; then
  echo "== callgrind instructions per pair (also in $results/summary.md)"
  { echo; BUILD_DIR=$BUILD_DIR bash "$source_dir/bench/callgrind_counts.sh"; } |
    tee -a "$results/summary.md"
else
  echo "== callgrind counts skipped: valgrind or besselk_callgrind_driver missing"
fi
