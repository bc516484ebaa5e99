// besselk_alloc_check: calls besselk_k0k1 over the benchmark's point sets and counts the heap
// allocations made meanwhile. Every form of operator new is replaced here, and the C allocation
// functions are wrapped at link time (-Wl,--wrap=malloc,...) for the statically linked library
// code. The first sweep (one call per point of every set) is counted apart from the following
// ones, so that one-time initialisation would show separately from a per-call cost.
//
//   besselk_alloc_check [--passes N] [--set NAME]
//
// Without --set every set is swept; it doubles as a plain call loop for profilers
// (valgrind --tool=callgrind, perf record).
#include "jni/besselk_k0k1.hpp"
#include "point_sets.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long> new_calls{0};
std::atomic<long> malloc_calls{0};

void* counted_new(std::size_t size) {
  new_calls.fetch_add(1, std::memory_order_relaxed);
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* counted_aligned_new(std::size_t size, std::align_val_t alignment) {
  new_calls.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(alignment);
  void* p = std::aligned_alloc(a, (size + a - 1) / a * a);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return counted_new(size); }
void* operator new[](std::size_t size) { return counted_new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return counted_new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return counted_new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t a) { return counted_aligned_new(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return counted_aligned_new(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// The C allocation functions, for calls from the objects linked into this program (the
// library is a static archive); --wrap sends them here, __real_* are the originals.
extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* p, std::size_t size);
void* __real_aligned_alloc(std::size_t alignment, std::size_t size);
int __real_posix_memalign(void** p, std::size_t alignment, std::size_t size);

void* __wrap_malloc(std::size_t size) {
  malloc_calls.fetch_add(1, std::memory_order_relaxed);
  return __real_malloc(size);
}
void* __wrap_calloc(std::size_t count, std::size_t size) {
  malloc_calls.fetch_add(1, std::memory_order_relaxed);
  return __real_calloc(count, size);
}
void* __wrap_realloc(void* p, std::size_t size) {
  malloc_calls.fetch_add(1, std::memory_order_relaxed);
  return __real_realloc(p, size);
}
void* __wrap_aligned_alloc(std::size_t alignment, std::size_t size) {
  malloc_calls.fetch_add(1, std::memory_order_relaxed);
  return __real_aligned_alloc(alignment, size);
}
int __wrap_posix_memalign(void** p, std::size_t alignment, std::size_t size) {
  malloc_calls.fetch_add(1, std::memory_order_relaxed);
  return __real_posix_memalign(p, alignment, size);
}
}

namespace {

struct counts {
  long new_calls;
  long malloc_calls;
};

counts snapshot() { return {new_calls.load(), malloc_calls.load()}; }

// Sweeps the sets; returns the number of calls and a checksum of the results (kept so that the
// calls are not removed).
long sweep(const std::vector<const besselk_bench::point_set*>& sets, double& checksum) {
  long calls = 0;
  for (const besselk_bench::point_set* set : sets) {
    for (const bessel::complex_pair& z : set->z) {
      bessel::complex_pair k0{0.0, 0.0}, k1{0.0, 0.0};
      int status = 0;
      bessel::besselk_k0k1(z, k0, k1, status);
      checksum += k0.re + k1.im + status;
      ++calls;
    }
  }
  return calls;
}

int usage() {
  std::fprintf(stderr, "usage: besselk_alloc_check [--passes N] [--set NAME]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long passes = 10;
  std::string set_name;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--passes") == 0 && i + 1 < argc) {
      passes = std::strtol(argv[++i], nullptr, 10);
      if (passes < 1) return usage();
    } else if (std::strcmp(argv[i], "--set") == 0 && i + 1 < argc) {
      set_name = argv[++i];
    } else {
      return usage();
    }
  }
  // The point sets are built (and allocated) before any counting.
  std::vector<const besselk_bench::point_set*> sets;
  if (set_name.empty()) {
    for (const besselk_bench::point_set& set : besselk_bench::point_sets()) sets.push_back(&set);
  } else {
    const besselk_bench::point_set* set = besselk_bench::find_point_set(set_name);
    if (set == nullptr) return usage();
    sets.push_back(set);
  }

  double checksum = 0.0;
  const counts before = snapshot();
  const long first_calls = sweep(sets, checksum);
  const counts after_first = snapshot();
  long calls = 0;
  for (long p = 1; p < passes; ++p) calls += sweep(sets, checksum);
  const counts after = snapshot();

  // Control: one vector of 8 doubles and one malloc, to show that the counters count.
  const counts control_before = snapshot();
  {
    std::vector<double> control(8, 1.0);
    void* block = std::malloc(64);
    checksum += control[7] + (block != nullptr ? 1.0 : 0.0);
    std::free(block);
  }
  const counts control_after = snapshot();
  std::printf("control (one std::vector, one malloc): %ld operator new, %ld malloc-family\n",
              control_after.new_calls - control_before.new_calls,
              control_after.malloc_calls - control_before.malloc_calls);
  std::printf("first sweep: %ld calls, %ld operator new, %ld malloc-family\n", first_calls,
              after_first.new_calls - before.new_calls,
              after_first.malloc_calls - before.malloc_calls);
  std::printf("further sweeps: %ld calls, %ld operator new, %ld malloc-family\n", calls,
              after.new_calls - after_first.new_calls,
              after.malloc_calls - after_first.malloc_calls);
  std::printf("allocations per call: %.6g (checksum %.6g)\n",
              static_cast<double>(after.new_calls - before.new_calls + after.malloc_calls -
                                  before.malloc_calls) /
                  static_cast<double>(first_calls + calls),
              checksum);
  return 0;
}
