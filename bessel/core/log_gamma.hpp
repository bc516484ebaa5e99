// ln Gamma(x) for real x > 0, to full double precision.
#pragma once

namespace bessel {

// Returns ln Gamma(x). error_flag = 1 (and a quiet NaN) for x <= 0, else 0. A NaN argument
// gives a NaN result with error_flag 0.
double log_gamma(const double& x, int& error_flag);

// ln Gamma(x) for an x that the caller knows is positive (it says why where it calls).
inline double log_gamma(const double& x) {
  int error_flag = 0;  // 0 for every x > 0
  return log_gamma(x, error_flag);
}

// B(2k) / (2k (2k - 1)), k = 1..22 (Stirling's series), entry k at index k - 1.
extern const double stirling_coefficients[22];

// ln Gamma(n) = ln((n-1)!) for n = 1..100, entry n at index n - 1.
extern const double ln_gamma_table[100];

}  // namespace bessel
