// Values that are exact by the mathematics, and single former faults, against the committed mpmath
// data of tools/generate_exact_values_reference.py:
//   - real functions of a real argument (I, J, K, Y, Ai, Ai', Bi, Bi', scaled or not) have an
//     imaginary part of exactly +0.0, and a real part within the tolerance of the reference;
//   - integer orders on the axes near 1e-296, scaled Y of large order at large |Im z|, and the
//     Airy functions just off the negative real axis (Im z / Re z below the range).
#include "bessel/core/bessel_k.hpp"
#include "bessel/entries/airy_bi.hpp"
#include "bessel/entries/bessel_i_j.hpp"
#include "bessel/entries/bessel_y.hpp"
#include "bessel/uniform/airy_ai.hpp"
#include "support/sequence_storage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bessel {
namespace {

struct result {
  int status = -1;
  int underflow_count = -1;
  std::vector<complex_pair> values;
};

// One call of the entry FUNC: I, J, K, Y (sequences) or AI, AIP, BI, BIP (one value).
result evaluate(const std::string& func, double order, int count, int scaling, complex_pair z) {
  result r;
  sequence_storage out(count, std::nan(""));
  if (func == "I") {
    bessel_i(z, order, scaling, count, out.view(), r.underflow_count, r.status);
  } else if (func == "J") {
    bessel_j(z, order, scaling, count, out.view(), r.underflow_count, r.status);
  } else if (func == "K") {
    bessel_k(z, order, scaling, count, out.view(), r.underflow_count, r.status);
  } else if (func == "Y") {
    sequence_storage work(count);
    bessel_y(z, order, scaling, count, out.view(), r.underflow_count, work.view(), r.status);
  } else {
    const int derivative = (func == "AIP" || func == "BIP") ? 1 : 0;
    complex_pair v{std::nan(""), std::nan("")};
    if (func[0] == 'A') {
      airy_ai(z, derivative, scaling, v, r.underflow_count, r.status);
    } else {
      airy_bi(z, derivative, scaling, v, r.status);
      r.underflow_count = 0;
    }
    out.view().set(0, v);
  }
  for (int k = 0; k < count; ++k) r.values.push_back(out[k]);
  return r;
}

std::vector<std::string> data_lines(const std::string& file) {
  std::ifstream in(std::string(REFERENCE_DATA_DIR) + "/" + file);
  EXPECT_TRUE(in.good()) << "cannot open " << file;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

// Largest accepted error of a real value, relative to the stored size: 64 eps (1 + |x|^p) of the size stored beside it, p = 1
// for the Bessel functions and 1.5 for the Airy functions: the rounding of the phase of the
// oscillation, x resp. (2/3) |x|^(3/2), enters every method in proportion to it (measured up to
// about 40 eps (1 + |x|^p), at the large-order J and Y near the turning point and Ai, Bi of
// x = -500). The size is the modulus of the oscillating pair where there is one (sqrt(J^2 + Y^2),
// sqrt(Ai^2 + Bi^2)), so that zeros of the function do not make the measure unbounded.
// Values far from 1 are formed as the exponential of their logarithm by the power series and the
// uniform expansions: 8 eps |ln size| more.
double real_axis_tolerance(const std::string& func, double x, double size) {
  const double eps = 2.220446049250313e-16;
  const double p = func.size() > 1 ? 1.5 : 1.0;
  return 64.0 * eps * (1.0 + std::pow(std::fabs(x), p)) + 8.0 * eps * std::fabs(std::log(size));
}

TEST(ExactValues, RealFunctionsOnTheRealAxisAreReal) {
  const std::vector<std::string> lines = data_lines("real_axis_reference.txt");
  ASSERT_GT(lines.size(), 1000u);
  int checked = 0;
  double worst = 0.0;
  std::string worst_case;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string func;
    double order = 0.0, x = 0.0;
    int count = 0, scaling = 0;
    in >> func >> order >> count >> scaling >> x;
    for (const double zero_im : {0.0, -0.0}) {
      const result r = evaluate(func, order, count, scaling, {x, zero_im});
      ASSERT_TRUE(r.status == 0 || r.status == 3) << line << " status " << r.status;
      ASSERT_EQ(r.underflow_count, 0) << line;
      for (int k = 0; k < count; ++k) {
        double value = 0.0, size = 0.0;
        std::istringstream cells(line);
        std::string skip;
        for (int s = 0; s < 5 + 2 * k; ++s) cells >> skip;
        cells >> value >> size;
        const complex_pair v = r.values[k];
        EXPECT_EQ(v.im, 0.0) << line << " member " << k << " Im z " << zero_im;
        EXPECT_FALSE(std::signbit(v.im)) << line << " member " << k << ": Im is -0.0";
        const double error = std::fabs(v.re - value) / size;
        const double allowed = real_axis_tolerance(func, x, size);
        EXPECT_LE(error, allowed) << line << " member " << k << " re " << v.re;
        if (error / allowed > worst) {
          worst = error / allowed;
          worst_case = line;
        }
        ++checked;
      }
    }
  }
  std::printf("real axis: %d members, worst error %.3g of the tolerance at %s\n", checked, worst,
              worst_case.c_str());
}

// Normwise (|computed - exact| / |exact|): 1e-13 for the power series cases; 1e-12 for the scaled
// Y of order 700..1000, which comes from K of the Debye expansion (K(1000, 400) alone is off by
// 1.7e-13) and an exponential of size up to 800 applied in steps (measured up to 3e-13); for the
// Airy functions 64 eps (1 + |z|^1.5), as on the real axis (Ai'(-7.5) is off by 1.2e-13 there).
double case_tolerance(const std::string& func, const complex_pair& z) {
  if (func == "Y") return 1e-12;
  if (func[0] == 'A' || func[0] == 'B')
    return 64.0 * 2.220446049250313e-16 * (1.0 + std::pow(complex_abs(z), 1.5));
  return 1e-13;
}
TEST(ExactValues, FormerFaultCases) {
  const std::vector<std::string> lines = data_lines("value_cases_reference.txt");
  ASSERT_GT(lines.size(), 40u);
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string func;
    double order = 0.0;
    complex_pair z{};
    int count = 0, scaling = 0, status = 0, underflow = 0;
    in >> func >> order >> count >> scaling >> z.re >> z.im >> status >> underflow;
    const result r = evaluate(func, order, count, scaling, z);
    EXPECT_EQ(r.status, status) << line;
    EXPECT_EQ(r.underflow_count, underflow) << line;
    for (int k = 0; k < count; ++k) {
      complex_pair exact{};
      in >> exact.re >> exact.im;
      EXPECT_LE(relative_error(r.values[k], exact), case_tolerance(func, z))
          << line << " member " << k << ": " << r.values[k].re << " " << r.values[k].im;
    }
  }
}

}  // namespace
}  // namespace bessel
