// The native side of the Java API's benchmark (bench/jmh): the C interface of libtolvane_bessel
// called per point in C++ on the mixed point set, the same calls each Java method makes, so that
// the Java figures less these are the cost of crossing into native code.
//   capi/value_k0_k1      tolvane_bessel_k(order 0, then order 1, count 1): what Bessel.k(0, z)
//                         and Bessel.k(1, z) call, per point
//   capi/sequence_k_2     tolvane_bessel_k(order 0, count 2) per point: Bessel.k(0, 2, ...)
//   capi/k0_k1            tolvane_bessel_k0_k1 per point: the work of Bessel.k0k1
//   capi/batch_k          tolvane_bessel_batch(K, order 0) over the set: Bessel.batch(K, ...)
//   capi/value_too_large  the one-value call at z = 2e9 (status 4, returns at once): fixed cost
//   capi/sequence_too_large  the same with count 2
// Each runs on 1 and 8 threads; items are points, so items_per_second compares with JMH's ns per
// point (per thread) directly.
#include "point_sets.hpp"
#include "tolvane/bessel.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using bessel::complex_pair;

const std::vector<complex_pair>& mixed() {
  return besselk_bench::find_point_set("mixed")->z;
}

void value_k(const complex_pair& z, double order, double& re, double& im, int& status) {
  int underflow = 0;
  status = tolvane_bessel_k(z.re, z.im, order, 1, TOLVANE_BESSEL_UNSCALED, &re, &im, &underflow);
}

void bm_value_k0_k1(benchmark::State& state) {
  const std::vector<complex_pair>& points = mixed();
  for (auto _ : state) {
    for (const complex_pair& z : points) {
      double re0, im0, re1, im1;
      int status0, status1;
      value_k(z, 0.0, re0, im0, status0);
      value_k(z, 1.0, re1, im1, status1);
      benchmark::DoNotOptimize(re0 + im0 + re1 + im1);
      benchmark::DoNotOptimize(status0 + status1);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}

void bm_sequence_k_2(benchmark::State& state) {
  const std::vector<complex_pair>& points = mixed();
  for (auto _ : state) {
    for (const complex_pair& z : points) {
      double re[2], im[2];
      int underflow = 0;
      const int status =
          tolvane_bessel_k(z.re, z.im, 0.0, 2, TOLVANE_BESSEL_UNSCALED, re, im, &underflow);
      benchmark::DoNotOptimize(re[0] + im[0] + re[1] + im[1]);
      benchmark::DoNotOptimize(status + underflow);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}

void bm_k0_k1(benchmark::State& state) {
  const std::vector<complex_pair>& points = mixed();
  for (auto _ : state) {
    for (const complex_pair& z : points) {
      double k0_re, k0_im, k1_re, k1_im;
      const int status = tolvane_bessel_k0_k1(z.re, z.im, &k0_re, &k0_im, &k1_re, &k1_im);
      benchmark::DoNotOptimize(k0_re + k0_im + k1_re + k1_im);
      benchmark::DoNotOptimize(status);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}

void bm_batch_k(benchmark::State& state) {
  const std::vector<complex_pair>& points = mixed();
  const std::size_t n = points.size();
  std::vector<double> z_re(n), z_im(n), re(n), im(n);
  std::vector<int> underflow(n), status(n);
  for (std::size_t j = 0; j < n; ++j) {
    z_re[j] = points[j].re;
    z_im[j] = points[j].im;
  }
  for (auto _ : state) {
    tolvane_bessel_batch(TOLVANE_BESSEL_FUNCTION_K, 0.0, TOLVANE_BESSEL_UNSCALED,
                         static_cast<int64_t>(n), z_re.data(), z_im.data(), re.data(), im.data(),
                         underflow.data(), status.data());
    benchmark::DoNotOptimize(re.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

void bm_value_too_large(benchmark::State& state) {
  const complex_pair z{2e9, 0.0};
  for (auto _ : state) {
    double re, im;
    int status;
    value_k(z, 0.0, re, im, status);
    benchmark::DoNotOptimize(re + im);
    benchmark::DoNotOptimize(status);
  }
  state.SetItemsProcessed(state.iterations());
}

void bm_sequence_too_large(benchmark::State& state) {
  const complex_pair z{2e9, 0.0};
  for (auto _ : state) {
    double re[2], im[2];
    int underflow = 0;
    const int status =
        tolvane_bessel_k(z.re, z.im, 0.0, 2, TOLVANE_BESSEL_UNSCALED, re, im, &underflow);
    benchmark::DoNotOptimize(re[0] + im[1]);
    benchmark::DoNotOptimize(status + underflow);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(bm_value_k0_k1)->Name("capi/value_k0_k1")->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(bm_sequence_k_2)->Name("capi/sequence_k_2")->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(bm_k0_k1)->Name("capi/k0_k1")->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(bm_batch_k)->Name("capi/batch_k")->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(bm_value_too_large)->Name("capi/value_too_large")->Threads(1)->Threads(8)->UseRealTime();

BENCHMARK(bm_sequence_too_large)->Name("capi/sequence_too_large")->Threads(1)->Threads(8)->UseRealTime();

BENCHMARK_MAIN();
