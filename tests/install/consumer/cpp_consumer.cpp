// Uses the installed C++ interface: K0(0.5) and K1(0.5), a J sequence, an input error.
#include <tolvane/bessel.hpp>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>

namespace tb = tolvane::bessel;

// Calls the library through its public header and compares the results with reference values or an
// expected status. A failed check prints its name and adds to one count instead of stopping the
// run, so a single run lists all the mismatches, and that count decides the exit code.
int main() {
  int failures = 0;
  auto check = [&failures](bool ok, const char* what) {
    if (!ok) {
      std::printf("FAIL: %s\n", what);
      ++failures;
    }
  };
  check(std::strcmp(tb::version(), EXPECTED_VERSION) == 0, "version");

  // K0(0.5) = 0.92441907122766586..., K1(0.5) = 1.65644112000330089... (mpmath)
  const tb::value_result k0 = tb::k({0.5, 0.0}, 0.0);
  check(k0.status == tb::status::normal, "K0 status");
  check(std::abs(k0.value - 0.92441907122766586) < 1e-15, "K0(0.5)");
  const tb::k0_k1_result pair = tb::k0_k1({0.5, 0.0});
  // No tolerance here: the real and imaginary parts must both compare equal.
  check(pair.k0 == k0.value, "K0 from the pair equals K0 alone");
  check(std::abs(pair.k1 - 1.65644112000330089) < 1e-15, "K1(0.5)");

  // J2(1) = 0.11490348493190048 (mpmath); the sequence's imaginary parts are within rounding of 0.
  double re[3];
  double im[3];
  const tb::result j = tb::j({1.0, 0.0}, 0.0, tb::sequence_view{re, im, 3});
  check(j.has_values() && j.underflow_count == 0, "J sequence status");
  // The sequence starts at order 0, so index 2 holds order 2. The modulus of the complex
  // difference bounds the imaginary part too.
  check(std::abs(std::complex<double>(re[2], im[2]) - 0.11490348493190048) < 1e-15, "J2(1)");

  const tb::value_result bad = tb::y({0.0, 0.0}, 0.0);
  check(bad.status == tb::status::input_error && std::isnan(bad.value.real()), "Y(0) refused");
  std::printf("K0(0.5) = %.17g, J2(1) = %.17g, Y(0): %s\n", k0.value.real(), re[2],
              tb::status_name(bad.status));
  return failures == 0 ? 0 : 1;
}
