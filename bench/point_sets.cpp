// Deterministic point sets: a splitmix64 stream with fixed seeds, mapped to log-uniform |z| and
// uniform arg z.
#include "point_sets.hpp"

#include <cmath>
#include <cstdint>

namespace besselk_bench {
namespace {

// Turns fixed seeds into the benchmark's points. Each randomly drawn set has its own generator and
// seed, so changing one band's draws leaves the other bands alone, though mixed copies its points
// from them. The sets are built together on first request and then only read, so callers may keep
// pointers into them.
class splitmix64 {
 public:
  explicit splitmix64(std::uint64_t seed) : state_(seed) {}

  // Uniform in [0, 1), 53 random bits.
  double unit() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t x = state_;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    x ^= x >> 31;
    // Keeping the top 53 bits makes the conversion to double exact; the largest result is 1 -
    // 2^-53, so 1.0 never occurs.
    return static_cast<double>(x >> 11) * 0x1.0p-53;
  }

 private:
  std::uint64_t state_;
};

const double pi = 3.14159265358979323846;

// r log-uniform in [lo, hi], arg uniform in [-pi, pi); points with |Re z| > max_abs_re redrawn.
std::vector<bessel::complex_pair> band(std::uint64_t seed, double lo, double hi,
                                       double max_abs_re = INFINITY) {
  splitmix64 random(seed);
  std::vector<bessel::complex_pair> points;
  points.reserve(points_per_set);
  const double log_ratio = std::log(hi / lo);
  while (static_cast<int>(points.size()) < points_per_set) {
    // Log-uniform: with lo = 2 and hi = 28, a draw of 0.5 gives sqrt(2 * 28), about 7.48. Radius
    // is drawn before angle; swapping them would change the points.
    const double r = lo * std::exp(random.unit() * log_ratio);
    const double theta = -pi + 2.0 * pi * random.unit();
    const bessel::complex_pair z{r * std::cos(theta), r * std::sin(theta)};
    // A rejected point has still used two draws, and max_abs_re must leave part of the band
    // reachable or the loop never ends.
    if (std::fabs(z.re) <= max_abs_re) points.push_back(z);
  }
  return points;
}

std::vector<bessel::complex_pair> real_axis(std::uint64_t seed, double lo, double hi) {
  splitmix64 random(seed);
  std::vector<bessel::complex_pair> points(points_per_set);
  const double log_ratio = std::log(hi / lo);
  for (bessel::complex_pair& z : points) z = {lo * std::exp(random.unit() * log_ratio), 0.0};
  return points;
}

std::vector<point_set> make_sets() {
  std::vector<point_set> sets;
  sets.push_back({"band_0_2", "|z| in [1e-3, 2], all arg z", false, band(1, 1e-3, 2.0)});
  sets.push_back({"band_2_28", "|z| in (2, 28], all arg z", false, band(2, 2.0, 28.0)});
  sets.push_back({"band_28_200", "|z| in (28, 200], all arg z", false, band(3, 28.0, 200.0)});
  sets.push_back({"band_200_3e4", "|z| in (200, 3e4], all arg z", false, band(4, 200.0, 3e4)});
  sets.push_back({"band_200_3e4_rep", "|z| in (200, 3e4], all arg z, |Re z| <= 700", false,
                  band(5, 200.0, 3e4, 700.0)});
  point_set mixed{"mixed", "the four bands interleaved", false, {}};
  for (int k = 0; k < points_per_set; ++k) {
    // Reads the bands by index, so they must stay the first four sets. Entry 4 * k + b is point k
    // of band b: mixed.z[9] is point 2 of band_2_28.
    for (int b = 0; b < 4; ++b) mixed.z.push_back(sets[static_cast<std::size_t>(b)].z[k]);
  }
  sets.push_back(mixed);
  sets.push_back({"real", "x in [1e-3, 700], positive real axis", true, real_axis(6, 1e-3, 700.0)});
  sets.push_back({"zero", "z = 0: input error, the fixed cost of a call", false,
                  std::vector<bessel::complex_pair>(points_per_set, {0.0, 0.0})});
  return sets;
}

}  // namespace

const std::vector<point_set>& point_sets() {
  // Initialisation of a local static runs once even when benchmark threads arrive together.
  static const std::vector<point_set> sets = make_sets();
  return sets;
}

const point_set* find_point_set(const std::string& name) {
  for (const point_set& set : point_sets()) {
    if (set.name == name) return &set;
  }
  return nullptr;
}

}  // namespace besselk_bench
