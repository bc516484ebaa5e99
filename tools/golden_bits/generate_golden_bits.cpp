// generate-golden-bits: writes the golden-bits file, the exact outputs of every entry routine on
// a fixed set of inputs, which tests/tools/golden_bits_test.cpp recomputes and compares bit for
// bit. Regenerate with: cmake --build build --target regenerate-golden-bits
//
// The inputs are explicit lists (magnitudes around every region boundary and size limit, both
// half planes, the axes with both signs of zero, orders around the large-order threshold and
// the half-odd orders, counts up to 100, invalid and non-finite inputs) and a splitmix64 stream
// with a fixed seed, mapped to inputs by integer and IEEE arithmetic only, so the list is the
// same on every platform.
#include "golden_case.hpp"

#include "bessel/core/precision_parameters.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

using bessel::complex_pair;
using golden_bits::golden_input;

class splitmix64 {
 public:
  explicit splitmix64(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t x = state_;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
  }
  // Uniform in [0, 1), 53 random bits.
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // Uniform in 0..n-1.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// Moduli: tiny (the K overflow limit near 2.2e-305), the series and recurrence region limits
// (2, the large-argument radius ~21.78, 28), the exponent range (~700), and the size limits
// (root ~32768, limit ~1.07e9).
std::vector<double> moduli(const bessel::precision_parameters& p) {
  const double size_limit = std::fmin(0.5 / p.tolerance, 2147483647.0 * 0.5);
  const double root_limit = std::sqrt(size_limit);
  return {1e-300, 2.0e-305, 2.3e-305, 1e-200, 1e-20, 1e-8, 1e-3, 0.1, 0.5, 1.0, 1.9, 2.0, 2.1,
          5.0, 12.0, p.large_z_radius, std::nextafter(p.large_z_radius, inf), 25.0, 28.0, 28.5,
          60.0, 150.0, 300.0, 680.0, 700.0, 705.0, 720.0, 1500.0, 1e4, root_limit,
          std::nextafter(root_limit, inf), 32769.0, 1e6, 1.07e9, size_limit,
          std::nextafter(size_limit, inf), 1.1e9, 1e15};
}

// Points at modulus r: eight directions off the axes (both half planes, both sides of the
// cut) and the eight axis points with both signs of zero.
std::vector<complex_pair> points_at(double r) {
  const double c = r * 0.6, s = r * 0.8;  // |c + i s| = r
  const double t = r * 0.999999, u = r * 0.0014142132;  // just off the real axis
  return {{c, s},    {c, -s},   {-c, s},   {-c, -s},  {t, u},    {-t, u},   {-t, -u}, {u, -t},
          {r, 0.0},  {r, -0.0}, {-r, 0.0}, {-r, -0.0}, {0.0, r}, {-0.0, r}, {0.0, -r}, {-0.0, -r}};
}

// Orders: integers, half-odd orders and their neighbours (the closed forms), the large-order
// threshold (~85.92) with its neighbours one ulp away and the values around it, up to 1e4.
std::vector<double> orders(const bessel::precision_parameters& p) {
  const double threshold = p.large_order_threshold;
  return {0.0, 1e-10, 0.25, std::nextafter(0.5, 0.0), 0.5, std::nextafter(0.5, 1.0), 0.75, 1.0,
          1.5, 2.0, 2.5, 3.3, 5.5, 10.0, 20.5, 40.0, 85.9, 85.92, 85.93, 86.0,
          std::nextafter(threshold, 0.0), threshold, std::nextafter(threshold, inf), 100.5, 250.0,
          1000.0, 3000.5, 1e4};
}

const char* const sequence_entries[] = {"bessel_k", "bessel_i", "bessel_j", "bessel_y",
                                        "bessel_h", "bessel_h"};
constexpr int sequence_entry_count = 6;
int selector_of(int entry) { return entry == 4 ? 1 : entry == 5 ? 2 : 0; }

void add_sequence(std::vector<golden_input>& cases, int entry, int scaling, int count,
                  double order, const complex_pair& z) {
  cases.push_back({sequence_entries[entry], selector_of(entry), scaling, count, order, z});
}

void add_airy(std::vector<golden_input>& cases, bool bi, int derivative, int scaling,
              const complex_pair& z) {
  cases.push_back({bi ? "airy_bi" : "airy_ai", derivative, scaling, 1, 0.0, z});
}

// ---------------------------------------------------------------------------------------------
// The positive real axis, Im z = +0.0 and -0.0: K where every imaginary part of the computation
// is zero, and the members of the other entries that are computed through K of a positive real
// argument (K and I on the negative real axis, H, Y and J on the imaginary axis, Ai and Bi).
// ---------------------------------------------------------------------------------------------

// x across every boundary of the right-half-plane methods with the points one and two ulp on
// either side: the K overflow limit 1000 D1MACH(1), the top scale level of the series (about
// 3.56e-289), |z| = tolerance (no series term), the series radius 2, the large-argument radius
// (about 21.78), the formula/trial boundary of the start index (r2 about 28.667), the guarded-
// mode limit scale_limit (about 664.87), the underflow of K0 and K1 (697.874 .. 698), exp_limit
// (about 700.92), the overflow of e^x (709.78), the size limits; tiny and huge x.
std::vector<double> real_axis_points(const bessel::precision_parameters& p) {
  const double size_limit = std::fmin(0.5 / p.tolerance, 2147483647.0 * 0.5);
  // The start-index radius r2 from the base-2 digit count, as the Miller start forms it.
  const double bits = (bessel::I1MACH(14) - 1) * bessel::D1MACH(5) * 3.321928094;
  const double r2 = 0.6666666666666666 * bits - 6.0;
  const double boundaries[] = {bessel::smallest_safe_magnitude(), 3.56e-289, p.tolerance,
                               2.0, p.large_z_radius, r2, 17.0, 29.0, p.scale_limit, 697.874,
                               697.8745, p.exp_limit, 709.782712893384, std::sqrt(size_limit),
                               size_limit};
  std::vector<double> xs = {4.9406564584124654e-324, 1e-310, 1e-300, 1e-200, 1e-100, 1e-30,
                            1e-10, 1e-5, 1e-3, 0.05, 0.1, 0.3, 0.5, 1.0, 1.5, 1.999, 2.5, 3.0,
                            5.0, 7.5, 10.0, 14.0, 20.0, 25.0, 28.0, 35.0, 50.0, 80.0, 120.0,
                            200.0, 350.0, 500.0, 600.0, 650.0, 670.0, 690.0, 698.0, 705.0,
                            720.0, 750.0, 1000.0, 3000.0, 1e4, 1e5, 1e6, 1e8, 1.1e9, 1e15,
                            1e300};
  for (double b : boundaries) {
    double below = b, above = b;
    xs.push_back(b);
    for (int k = 0; k < 2; ++k) {
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, inf);
      xs.push_back(below);
      xs.push_back(above);
    }
  }
  return xs;
}

void add_real_axis_cases(std::vector<golden_input>& cases, const bessel::precision_parameters& p,
                         int& turn) {
  // Integer orders (nu = 0) and fractional ones: both sides of |nu| = 0.1 (the two formulas for
  // g1), the Airy orders 1/3 and 2/3, the half-odd orders and their neighbours (closed form),
  // 0.49999999999 (rounds up in single precision, nu just below -1/2), and orders up to the
  // large-order threshold.
  const double integer_orders[] = {0.0, 1.0, 2.0, 3.0, 5.0, 10.0, 25.0, 60.0, 85.0};
  const double fractional_orders[] = {1e-10, 0.05, 0.1, std::nextafter(0.1, 1.0), 0.25,
                                      1.0 / 3.0, 2.0 / 3.0, std::nextafter(0.5, 0.0), 0.5,
                                      0.49999999999, 1.5, 2.75, 7.2, 30.25, 85.9};
  const int counts[] = {1, 2, 3, 5, 12, 37, 100};
  const std::vector<double> xs = real_axis_points(p);
  for (double x : xs) {
    for (double im : {0.0, -0.0}) {
      const complex_pair z{x, im};
      for (int scaling = 1; scaling <= 2; ++scaling) {
        // K0 and K1 and the single members at every point.
        add_sequence(cases, 0, scaling, 2, 0.0, z);
        add_sequence(cases, 0, scaling, 1, 0.0, z);
        add_sequence(cases, 0, scaling, 1, 1.0, z);
        // Integer and fractional orders with counts 1 to 100, in turn.
        for (int pick = 0; pick < 3; ++pick, ++turn) {
          const double whole = integer_orders[static_cast<std::size_t>(turn) % 9];
          const double fraction = fractional_orders[static_cast<std::size_t>(turn * 7) % 15];
          const int count = counts[static_cast<std::size_t>(turn * 3 + pick) % 7];
          add_sequence(cases, 0, scaling, count, whole, z);
          add_sequence(cases, 0, scaling, counts[static_cast<std::size_t>(turn + 1) % 7],
                       fraction, z);
        }
      }
      // Through K of the positive real argument x: K and I at -x (continuation from x), H of
      // the first kind and Y at +i x and H of the second kind at -i x (K(-+iz) = K(x)), J at
      // +-i x (I of x), I at x (its Wronskian normalisation), Ai and Bi at x.
      const double order = (turn % 2 == 0) ? integer_orders[static_cast<std::size_t>(turn) % 9]
                                           : fractional_orders[static_cast<std::size_t>(turn) % 15];
      const int count = counts[static_cast<std::size_t>(turn) % 7];
      const int scaling = 1 + turn % 2;
      ++turn;
      add_sequence(cases, 0, scaling, count, order, {-x, im});
      add_sequence(cases, 1, scaling, count, order, {-x, im});
      add_sequence(cases, 1, 3 - scaling, count, order, z);
      add_sequence(cases, 4, scaling, count, order, {im, x});
      add_sequence(cases, 5, scaling, count, order, {im, -x});
      add_sequence(cases, 3, 3 - scaling, count, order, {im, x});
      add_sequence(cases, 2, scaling, count, order, {im, x});
      add_sequence(cases, 2, 3 - scaling, count, order, {im, -x});
      add_airy(cases, false, turn % 2, scaling, z);
      add_airy(cases, true, (turn + 1) % 2, scaling, z);
    }
  }
}

std::vector<golden_input> make_cases() {
  const bessel::precision_parameters p = bessel::compute_precision_parameters();
  const std::vector<double> order_list = orders(p);
  const std::vector<double> modulus_list = moduli(p);
  const int counts[] = {1, 2, 3, 5};
  std::vector<golden_input> cases;

  // 1. The grid of points: at each point three of the six sequence entries and two of the
  //    eight Airy variants, taken in turn, so that every entry, scaling, order of the list and
  //    count 1 to 5 meets every modulus.
  int turn = 0;
  for (double r : modulus_list) {
    for (const complex_pair& z : points_at(r)) {
      for (int pick = 0; pick < 3; ++pick, ++turn) {
        const int entry = (turn + pick) % sequence_entry_count;
        const int scaling = 1 + turn / sequence_entry_count % 2;
        const double order = order_list[static_cast<std::size_t>(turn * 5) % order_list.size()];
        add_sequence(cases, entry, scaling, counts[turn % 4], turn % 3 == 0 ? 0.0 : order, z);
      }
      for (int pick = 0; pick < 2; ++pick, ++turn) {
        add_airy(cases, pick == 1, turn / 2 % 2, 1 + turn / 4 % 2, z);
      }
    }
  }

  // 2. Every order at a few points of each region, three entries in turn, count 1 and 3 (3
  //    crosses the threshold from below at 85.92 - 2 and so on).
  const complex_pair order_points[] = {{1e-3, 2e-3}, {0.7, -0.4}, {-1.2, 0.9}, {6.0, 3.0},
                                       {-9.0, -4.0}, {0.0, 15.0}, {40.0, -30.0}, {-150.0, 90.0},
                                       {2500.0, 1.0}, {-1e-300, 0.0}, {60.0, 0.0}, {-60.0, -0.0}};
  for (double order : order_list) {
    for (const complex_pair& z : order_points) {
      for (int pick = 0; pick < 3; ++pick, ++turn) {
        add_sequence(cases, (turn + pick) % sequence_entry_count, 1 + turn % 2,
                     1 + 2 * (turn / 2 % 2), order, z);
      }
    }
  }

  // 3. Long sequences: counts up to 100 at orders below and across the threshold, with members
  //    that underflow (large |z| for K, small |z| for I and J) and overflow (small |z| for K, Y).
  const int long_counts[] = {10, 37, 100};
  const double long_orders[] = {0.0, 0.5, 30.25, 85.0, 85.92, 400.0};
  const complex_pair long_points[] = {{1e-5, 1e-5},  {0.3, 0.0},    {2.5, -1.5}, {-4.0, 7.0},
                                      {0.0, -30.0},  {500.0, 20.0}, {-680.0, 5.0}, {1e-150, 0.0}};
  for (int count : long_counts) {
    for (double order : long_orders) {
      for (const complex_pair& z : long_points) {
        for (int entry = 0; entry < sequence_entry_count; ++entry, ++turn) {
          if ((turn + count) % 3 != 0) continue;  // a third of the combinations
          add_sequence(cases, entry, 1 + turn % 2, count, order, z);
        }
      }
    }
  }

  // 4. Members on both sides of the range ends: at the |z| where (z/2)^nu / Gamma(nu + 1)
  //    (I and J small) or Gamma(nu) (z/2)^(-nu) / 2 (K and Y large) reaches exp(-+700), and at
  //    |z| around exp_limit and scale_limit, where the values are carried in scaled levels.
  const double small_orders[] = {40.0, 86.5, 100.0, 300.0, 1000.0};
  const complex_pair directions[] = {{1.0, 0.0}, {0.5, 0.8660254037844386}, {0.0, 1.0},
                                     {-0.9950371902099892, 0.09950371902099892}};
  for (double order : small_orders) {
    const double i_edge = 2.0 * std::exp((std::lgamma(order + 1.0) - 700.0) / order);
    const double k_edge = 2.0 * std::exp((std::lgamma(order) - std::log(2.0) - 700.0) / order);
    for (double edge : {i_edge, k_edge}) {
      for (double factor : {0.5, 1.0, 2.0}) {
        for (const complex_pair& d : directions) {
          for (int pick = 0; pick < 3; ++pick, ++turn) {
            add_sequence(cases, (turn + pick) % sequence_entry_count, 1 + turn / 3 % 2,
                         turn % 2 == 0 ? 5 : 12, order,
                         {edge * factor * d.re, edge * factor * d.im});
          }
        }
      }
    }
  }
  const double edge_moduli[] = {p.scale_limit, 680.0, p.exp_limit, 705.0, 712.0};
  const double edge_orders[] = {0.0, 50.0, 100.0, 300.0};
  const complex_pair edge_directions[] = {{1.0, 0.0}, {0.8660254037844386, 0.5}, {0.0, 1.0}};
  for (double r : edge_moduli) {
    for (double order : edge_orders) {
      for (const complex_pair& d : edge_directions) {
        for (int pick = 0; pick < 3; ++pick, ++turn) {
          add_sequence(cases, (turn + pick) % sequence_entry_count, 1 + turn / 3 % 2,
                       turn % 2 == 0 ? 3 : 12, order, {r * d.re, r * d.im});
        }
      }
    }
  }
  // K beyond Re z = scale_limit, where the leading members underflow and the sequence climbs
  // with the scaled forward recurrence until two members are on scale.
  const complex_pair climb_points[] = {{700.0, 0.0}, {702.0, 150.0}, {690.0, -40.0},
                                       {705.0, 0.0}, {720.0, 1.0}};
  for (const complex_pair& z : climb_points) {
    for (double order : {0.0, 30.25}) {
      for (int count : {37, 100}) add_sequence(cases, 0, 1, count, order, z);
    }
  }

  // 5. Invalid and non-finite inputs: every entry must report them.
  const complex_pair odd_points[] = {{0.0, 0.0},  {-0.0, 0.0}, {0.0, -0.0}, {-0.0, -0.0},
                                     {nan, 1.0},  {1.0, nan},  {inf, 0.0},  {-inf, 0.0},
                                     {0.0, inf},  {1.0, -inf}, {inf, inf},  {nan, nan},
                                     {1.0, 1.0}};
  struct parameters {
    int scaling, count;
    double order;
    int kind;
  };
  const parameters odd_parameters[] = {{1, 1, 0.0, 1},  {2, 2, 1.5, 2},  {0, 1, 0.0, 1},
                                       {3, 1, 0.0, 1},  {1, 0, 0.0, 1},  {1, -1, 0.0, 1},
                                       {1, 1, -1.0, 1}, {1, 1, -0.0, 2}, {1, 1, nan, 1},
                                       {1, 1, inf, 1},  {1, 2, 1.1e9, 1}};
  for (const complex_pair& z : odd_points) {
    for (const parameters& q : odd_parameters) {
      for (int entry = 0; entry < 5; ++entry) {
        golden_input input{sequence_entries[entry], entry == 4 ? q.kind : 0, q.scaling, q.count,
                           q.order, z};
        cases.push_back(input);
      }
    }
    for (int derivative = 0; derivative <= 1; ++derivative) {
      for (int scaling = 0; scaling <= 3; ++scaling) {
        add_airy(cases, false, derivative, scaling, z);
        add_airy(cases, true, derivative, scaling, z);
      }
    }
  }

  // 6. Random inputs: log-uniform |z| over the whole range, uniform argument, orders from the
  //    list or log-uniform up to 1e4 (sometimes made half-odd), counts mostly small.
  splitmix64 random(20261221);
  const double log_min = std::log(1e-300), log_max = std::log(1.2e9);
  for (int k = 0; k < 2000; ++k) {
    const double r = std::exp(log_min + (log_max - log_min) * random.unit());
    // The argument as a rational multiple of pi/2 through exact quarter turns plus a random
    // fraction: cos and sin of the fraction only, so points on every side of the cut appear.
    const int quadrant = random.below(4);
    const double fraction = random.unit();
    const double a = r * std::cos(fraction * 1.5707963267948966);
    const double b = r * std::sin(fraction * 1.5707963267948966);
    const complex_pair quarter[] = {{a, b}, {-b, a}, {-a, -b}, {b, -a}};
    const complex_pair z = quarter[quadrant];
    double order;
    switch (random.below(4)) {
      case 0:
        order = order_list[static_cast<std::size_t>(random.below(static_cast<int>(order_list.size())))];
        break;
      case 1: order = std::floor(std::exp(std::log(1e4) * random.unit())) + 0.5; break;
      default: order = std::exp(std::log(1e4) * random.unit()) - 1.0; break;
    }
    const int count = random.below(10) == 0 ? 1 + random.below(100) : 1 + random.below(4);
    if (k % 8 == 7) {
      add_airy(cases, random.below(2) == 1, random.below(2), 1 + random.below(2), z);
    } else {
      add_sequence(cases, random.below(sequence_entry_count), 1 + random.below(2), count,
                   order, z);
    }
  }

  // 7. The positive real axis (add_real_axis_cases), after the lists above so that their lines
  //    keep their places in the file.
  add_real_axis_cases(cases, p, turn);
  return cases;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: generate-golden-bits OUTPUT_FILE\n", stderr);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out,
               "# Golden bits, written by tools/golden_bits/generate_golden_bits.cpp "
               "(regenerate: cmake --build build --target regenerate-golden-bits). "
               "Columns: %s\n",
               golden_bits::column_description());
  for (const golden_input& input : make_cases()) {
    std::fprintf(out, "%s | %s\n", golden_bits::format_input(input).c_str(),
                 golden_bits::evaluate(input).c_str());
  }
  if (std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
