// besselk_bench: K0(z) and K1(z) through besselk_k0k1 (the JNI wrapper's call path) on the fixed
// point sets of point_sets.hpp, and the peers found at configure time on the same points.
// Every benchmark sweeps one whole set per iteration; the counter time_per_pair is the time of
// one K0+K1 evaluation. besselk_bench --write_points=DIR writes each set to DIR/NAME.txt (lines
// "RE IM", %.17g) for the JNI benchmark and exits. Other arguments go to Google Benchmark.
#include "jni/besselk_k0k1.hpp"
#include "peers.hpp"
#include "point_sets.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace besselk_bench {

std::vector<peer> available_peers() {
  std::vector<peer> peers;
#ifdef BESSELK_BENCH_HAVE_ARB
  peers.push_back(arb_peer());
#endif
#ifdef BESSELK_BENCH_HAVE_QUANTLIB
  peers.push_back(quantlib_peer());
#endif
#ifdef BESSELK_BENCH_HAVE_GSL
  peers.push_back(gsl_peer());
#endif
#ifdef BESSELK_BENCH_HAVE_BOOST
  peers.push_back(boost_peer());
#endif
  return peers;
}

namespace {

using bessel::complex_pair;

struct native_result {
  complex_pair k0, k1;
  int status;
};

native_result native(const complex_pair& z) {
  native_result r{{0.0, 0.0}, {0.0, 0.0}, 0};
  bessel::besselk_k0k1(z, r.k0, r.k1, r.status);
  return r;
}

// A value was computed and is representable: status 0 or 3 and neither member set to 0.
bool computed(const native_result& r) {
  return (r.status == 0 || r.status == 3) && (r.k0.re != 0.0 || r.k0.im != 0.0) &&
         (r.k1.re != 0.0 || r.k1.im != 0.0);
}

double relative_difference(const complex_pair& a, const complex_pair& b) {
  return std::hypot(a.re - b.re, a.im - b.im) / std::hypot(b.re, b.im);
}

// items_per_second, and time_per_pair: seconds per K0+K1 evaluation (one thread's view when
// several threads run; the script derives the multi-threaded figures from items_per_second).
void set_rate_counters(benchmark::State& state, std::size_t n) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
  if (state.threads() == 1) {
    state.counters["time_per_pair"] = benchmark::Counter(
        static_cast<double>(n),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
}

void bm_native(benchmark::State& state, const point_set* set, double computed_fraction) {
  const std::vector<complex_pair>& points = set->z;
  for (auto _ : state) {
    for (const complex_pair& z : points) {
      complex_pair k0, k1;
      int status;
      bessel::besselk_k0k1(z, k0, k1, status);
      benchmark::DoNotOptimize(k0);
      benchmark::DoNotOptimize(k1);
      benchmark::DoNotOptimize(status);
    }
  }
  set_rate_counters(state, points.size());
  state.counters["computed"] =
      benchmark::Counter(computed_fraction, benchmark::Counter::kAvgThreads);
  state.counters["set_size"] =
      benchmark::Counter(static_cast<double>(points.size()), benchmark::Counter::kAvgThreads);
}

void bm_peer(benchmark::State& state, const point_set* set, pair_function evaluate,
             double disagree_fraction) {
  const std::vector<complex_pair>& points = set->z;
  for (auto _ : state) {
    for (const complex_pair& z : points) {
      complex_pair k0, k1;
      evaluate(z, k0, k1);
      benchmark::DoNotOptimize(k0);
      benchmark::DoNotOptimize(k1);
    }
  }
  set_rate_counters(state, points.size());
  state.counters["disagree"] = disagree_fraction;
}

// Fraction of the set's points where besselk_k0k1 computed a representable value.
double computed_fraction(const point_set& set) {
  int count = 0;
  for (const complex_pair& z : set.z) count += computed(native(z)) ? 1 : 0;
  return static_cast<double>(count) / static_cast<double>(set.z.size());
}

// Fraction of the points with a representable native value where the peer's K0 or K1 is not
// finite or differs from it by more than 1e-8 (normwise, relative): a check that the peer was
// called correctly and computes the same thing there, not an accuracy measurement.
double disagree_fraction(const point_set& set, pair_function evaluate) {
  int compared = 0;
  int disagree = 0;
  for (const complex_pair& z : set.z) {
    const native_result r = native(z);
    if (!computed(r) || !std::isfinite(r.k0.re + r.k0.im + r.k1.re + r.k1.im)) continue;
    ++compared;
    complex_pair k0{NAN, NAN}, k1{NAN, NAN};
    evaluate(z, k0, k1);
    const double d = std::fmax(relative_difference(k0, r.k0), relative_difference(k1, r.k1));
    if (!(d <= 1e-8)) ++disagree;
  }
  return compared > 0 ? static_cast<double>(disagree) / compared : 0.0;
}

bool write_points(const std::string& dir) {
  for (const point_set& set : point_sets()) {
    const std::string path = dir + "/" + set.name + ".txt";
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
      std::fprintf(stderr, "besselk_bench: cannot write %s\n", path.c_str());
      return false;
    }
    for (const complex_pair& z : set.z) std::fprintf(file, "%.17g %.17g\n", z.re, z.im);
    if (std::fclose(file) != 0) return false;
  }
  return true;
}

void register_benchmarks() {
  const std::vector<peer> peers = available_peers();
  for (const point_set& set : point_sets()) {
    benchmark::RegisterBenchmark(("besselk/" + set.name).c_str(), bm_native, &set,
                                 computed_fraction(set));
    if (set.name == "zero") continue;  // peers: no call at z = 0
    for (const peer& p : peers) {
      if (p.real_axis_only && !set.real_axis) continue;
      benchmark::RegisterBenchmark((std::string(p.name) + "/" + set.name).c_str(), bm_peer, &set,
                                   p.evaluate, disagree_fraction(set, p.evaluate));
    }
  }
  // The native call from several threads at once, each sweeping the whole mixed set.
  const point_set* mixed = find_point_set("mixed");
  benchmark::RegisterBenchmark("besselk_threads/mixed", bm_native, mixed,
                               computed_fraction(*mixed))
      ->Threads(1)
      ->Threads(2)
      ->Threads(8)
      ->UseRealTime();
}

}  // namespace
}  // namespace besselk_bench

int main(int argc, char** argv) {
  const char* const write_flag = "--write_points=";
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strncmp(argv[i], write_flag, std::strlen(write_flag)) == 0) {
      return besselk_bench::write_points(argv[i] + std::strlen(write_flag)) ? 0 : 1;
    }
    args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  std::string peer_names;
  for (const besselk_bench::peer& p : besselk_bench::available_peers()) {
    peer_names += std::string(peer_names.empty() ? "" : ", ") + p.name + " (" + p.description +
                  ")";
  }
  benchmark::AddCustomContext("peers", peer_names.empty() ? "none" : peer_names);
  besselk_bench::register_benchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
