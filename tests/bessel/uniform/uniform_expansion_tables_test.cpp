// Uniform-expansion tables: spot values of the exact rules (bit for bit), the Debye recurrence
// satisfied by the tabulated polynomials, and the turning-point series against the closed forms.
#include "bessel/uniform/uniform_expansion_tables.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <complex>
#include <cstddef>

namespace bessel {
namespace {

TEST(UniformExpansionTables, SpotValuesOfTheRules) {
  const struct {
    const char* table;
    const double* entries;
    std::size_t index;
    double expected;  // the exact rule value rounded to the nearest double
  } cases[] = {
      {"debye", debye_coefficients, 0, 1.0},
      {"debye", debye_coefficients, 1, -5.0 / 24.0},  // u_1 = (-5 t^3 + 3 t) / 24
      {"debye", debye_coefficients, 2, 0.125},
      {"debye", debye_coefficients, 3, 0.3342013888888889},
      {"debye", debye_coefficients, 4, -0.4010416666666667},
      {"debye", debye_coefficients, 5, 0.0703125},  // 9/128
      {"debye", debye_coefficients, 104, 18257.755474293175},  // u_13, t^13
      {"debye", debye_coefficients, 114, -1196552880196.1816},  // u_14, t^24 .. t^14
      {"debye", debye_coefficients, 115, 205914503232.41},
      {"debye", debye_coefficients, 116, -21822927757.529224},
      {"debye", debye_coefficients, 117, 1247009293.5127103},
      {"debye", debye_coefficients, 118, -29188388.122220814},
      {"debye", debye_coefficients, 119, 118838.42625678325},
      {"zeta", zeta_series_coefficients, 0, 0.6299605249474366},  // 2^(-2/3)
      {"zeta", zeta_series_coefficients, 1, 0.25198420997897464},  // 0.4 * 2^(-2/3)
      {"zeta", zeta_series_coefficients, 29, 0.01183382623984824},
      {"A", a_series_coefficients, 0, -1.0 / 225.0},
      {"A", a_series_coefficients, 1, -71.0 / 77000.0},
      {"B", b_series_coefficients, 0, 0.01799887214135533},  // 2^(1/3) / 70
      {"B", b_series_coefficients, 1, 0.005599649110643881},  // 2^(1/3) / 225
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.entries[c.index], c.expected) << c.table << " index " << c.index;
  }

  // (3/2)^k lambda_k and (3/2)^k mu_k, complete.
  const double lambda[14] = {1.0, 0.10416666666666667, 0.08355034722222222,
      0.12822657455632716, 0.29184902646414046, 0.8816272674437576, 3.3214082818627677,
      14.995762986862555, 78.92301301158652, 474.4515388682643, 3207.490090890662,
      24086.549640874004, 198923.1191695098, 1791902.0077753437};
  const double mu[14] = {1.0, -0.14583333333333334, -0.09874131944444445,
      -0.14331205391589505, -0.31722720267841353, -0.9424291479571203, -3.5112030408263544,
      -15.727263620368046, -82.28143909718594, -492.3553705236705, -3316.2185685479726,
      -24827.67424520859, -204526.5873151298, -1838444.91706821};
  for (int k = 0; k < 14; ++k) {
    EXPECT_EQ(lambda_coefficients[k], lambda[k]) << "k = " << k;
    EXPECT_EQ(mu_coefficients[k], mu[k]) << "k = " << k;
  }

  // Independent reference values of the last entries of A_6 and B_6, known to agree with the
  // rule to 4e-13 relative (not to the last bit).
  EXPECT_NEAR(a_series_coefficients[179], 4.8200592455209545e-05, 4e-13 * 4.8200592455209545e-05);
  EXPECT_NEAR(b_series_coefficients[209], 0.0014211197566443854, 4e-13 * 0.0014211197566443854);
}

// u_(k+1)(t) = t^2 (1 - t^2) u_k'(t) / 2 + (1/8) int_0^t (1 - 5 s^2) u_k(s) ds (DLMF 10.41.10),
// everything evaluated from the table, k = 0..13. u_k sits at index k(k+1)/2 with the powers
// t^(3k), t^(3k-2), ..., t^k. The tolerance is relative to sum |c| |t|^p: for real t near 1 the
// alternating coefficients cancel strongly, while on the imaginary axis every term of u_k(t) has
// the same phase, so there the check is relative to |u_(k+1)(t)| itself.
TEST(UniformExpansionTables, DebyePolynomialsSatisfyTheRecurrence) {
  using cplx = std::complex<double>;
  const cplx points[] = {{0.3, 0.0}, {0.7, 0.0}, {0.95, 0.0}, {0.0, 0.5}, {0.0, 2.0}};
  for (const cplx t : points) {
    for (int k = 0; k + 1 < 15; ++k) {
      const double* u = debye_coefficients + k * (k + 1) / 2;
      const double* next = debye_coefficients + (k + 1) * (k + 2) / 2;
      cplx derivative = 0.0, integral = 0.0, lhs = 0.0;
      double scale = 0.0;
      for (int i = 0; i <= k; ++i) {
        const int p = 3 * k - 2 * i;
        if (p > 0) derivative += u[i] * double(p) * std::pow(t, p - 1);
        integral += u[i] * (std::pow(t, p + 1) / double(p + 1) -
                            5.0 * std::pow(t, p + 3) / double(p + 3));
      }
      for (int i = 0; i <= k + 1; ++i) {
        const int p = 3 * (k + 1) - 2 * i;
        lhs += next[i] * std::pow(t, p);
        scale += std::abs(next[i]) * std::pow(std::abs(t), p);
      }
      const cplx rhs = 0.5 * t * t * (1.0 - t * t) * derivative + 0.125 * integral;
      EXPECT_LE(std::abs(lhs - rhs), 1e-12 * scale) << "k + 1 = " << k + 1 << ", t = " << t;
    }
  }
}

// Sum of (3/2)^j c_j zeta^(-3j/2) u_(n-j)(t), j = 0..n, from the tables, with t = x^(-1/2)
// and zeta^(3/2) = (3/2)(atanh w - w), w = sqrt(x) (zb = sqrt(1 - x) < 1). scale receives the
// sum of the absolute values of the terms, which cancel strongly near the turning point.
long double airy_type_sum(const double* c, int n, long double x, long double& scale) {
  const long double w = std::sqrt(x);
  const long double t = 1.0L / w;
  const long double zeta32 = 1.5L * (std::atanh(w) - w);
  long double sum = 0.0L;
  for (int j = 0; j <= n; ++j) {
    const int k = n - j;
    const double* u = debye_coefficients + k * (k + 1) / 2;
    for (int i = 0; i <= k; ++i) {
      const long double term = c[j] * std::pow(zeta32, -j) * (u[i] * std::pow(t, 3 * k - 2 * i));
      sum += term;
      scale += std::fabs(term);
    }
  }
  return sum;
}

long double zeta_direct(long double x, long double& scale) {
  const long double w = std::sqrt(x);
  const long double zeta = std::pow(1.5L * (std::atanh(w) - w), 2.0L / 3.0L);
  scale += zeta * std::atanh(w) / (std::atanh(w) - w);  // conditioning of atanh(w) - w
  return zeta;
}

long double a1_direct(long double x, long double& scale) {
  return airy_type_sum(mu_coefficients, 2, x, scale);
}

long double b_direct(int s, long double x, long double& scale) {
  const long double w = std::sqrt(x);
  const long double zeta = std::pow(1.5L * (std::atanh(w) - w), 2.0L / 3.0L);
  long double inner_scale = 0.0L;
  const long double inner = airy_type_sum(lambda_coefficients, 2 * s + 1, x, inner_scale);
  scale += inner_scale / std::sqrt(zeta);
  return -inner / std::sqrt(zeta);
}

long double b0_direct(long double x, long double& scale) { return b_direct(0, x, scale); }
long double b1_direct(long double x, long double& scale) { return b_direct(1, x, scale); }

// The turning-point series (30 terms; at x = 0.2 the truncation is far below the rounding) against
// the closed forms in long double. The dominant error is the rounding of the tabulated doubles,
// at most DBL_EPSILON/2 of each term, so the tolerance is 4 DBL_EPSILON times the sum of the
// absolute values of the terms of both sides.
TEST(UniformExpansionTables, TurningPointSeriesMatchTheClosedForms) {
  const struct {
    const char* name;
    const double* series;  // 30 coefficients of x^0..x^29
    int leading_power;     // the series is multiplied by x^leading_power
    long double (*direct)(long double x, long double& scale);
  } cases[] = {
      {"zeta", zeta_series_coefficients, 1, zeta_direct},
      {"A_1", a_series_coefficients + 0 * 30, 0, a1_direct},
      {"B_0", b_series_coefficients + 0 * 30, 0, b0_direct},
      {"B_1", b_series_coefficients + 1 * 30, 0, b1_direct},
  };
  const long double x = 0.2L;
  for (const auto& c : cases) {
    long double sum = 0.0L, scale = 0.0L;
    for (int n = 29; n >= 0; --n) sum = sum * x + c.series[n];
    for (int n = 0; n < 30; ++n) scale += std::fabs(c.series[n]) * std::pow(x, n + c.leading_power);
    sum *= std::pow(x, c.leading_power);
    const long double direct = c.direct(x, scale);
    EXPECT_LE(std::fabs(sum - direct), 4.0L * DBL_EPSILON * scale)
        << c.name << ": series " << double(sum) << ", closed form " << double(direct)
        << ", relative tolerance " << double(4.0L * DBL_EPSILON * scale / std::fabs(direct));
  }
}

}  // namespace
}  // namespace bessel
