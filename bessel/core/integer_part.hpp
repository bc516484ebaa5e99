// Integer part of a double, taken the one way the package takes it everywhere: round the double
// to IEEE single precision first, then truncate toward zero.
//
// The single-precision rounding is deliberate: a value lying below an integer m by less than half
// a single-precision unit of m becomes m, so orders, step counts and shifts that are integers up
// to a rounding error get their intended integer part.
//
// Values outside the range of int (and NaN) have no integer part in the package's sense; they are
// clamped (NaN gives 0) so that the conversion is always defined.
#pragma once

namespace bessel {

inline int integer_part(double x) {
  // Largest float below 2^31: every float in [-limit, limit] converts to int exactly.
  constexpr float limit = 2147483520.0f;
  if (!(x == x)) return 0;
  if (x >= static_cast<double>(limit)) return static_cast<int>(limit);
  if (x <= -static_cast<double>(limit)) return -static_cast<int>(limit);
  const float single = static_cast<float>(x);
  return static_cast<int>(single);
}

}  // namespace bessel
