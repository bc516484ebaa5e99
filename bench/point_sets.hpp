// The benchmark's point sets: fixed, deterministic arguments z in bands of |z|, all arguments of
// z (both half planes), and on the positive real axis. The native benchmark, the allocation
// check and (through files written by besselk_bench --write_points=DIR) the JNI benchmark all
// use exactly these points.
#pragma once

#include "bessel/core/complex_pair.hpp"

#include <string>
#include <vector>

namespace besselk_bench {

struct point_set {
  std::string name;         // identifier used in benchmark names and file names
  std::string description;  // one line for people
  bool real_axis;           // every point is on the positive real axis (imaginary part +0)
  std::vector<bessel::complex_pair> z;
};

// Number of points in each band set (the mixed set holds the four bands, so four times this).
constexpr int points_per_set = 2048;

// The sets, in a fixed order:
//   band_0_2       |z| in [1e-3, 2]
//   band_2_28      |z| in (2, 28]
//   band_28_200    |z| in (28, 200]
//   band_200_3e4   |z| in (200, 3e4]: most of these under- or overflow (|Re z| > ~705)
//   band_200_3e4_rep  |z| in (200, 3e4] with |Re z| <= 700: values representable
//   mixed          the four bands interleaved (4 * points_per_set points)
//   real           x in [1e-3, 700] on the positive real axis
//   zero           z = 0 (input error, returns at once): the fixed cost of a call
// |z| (and x) is log-uniform in its band, arg z uniform in [-pi, pi).
const std::vector<point_set>& point_sets();

// The set with this name, or nullptr.
const point_set* find_point_set(const std::string& name);

}  // namespace besselk_bench
