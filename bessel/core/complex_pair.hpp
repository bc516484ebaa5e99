// The package's complex number: two doubles side by side, and a view of a sequence of them
// held as two parallel arrays (real parts, imaginary parts), member 0 first.
#pragma once

namespace bessel {

struct complex_pair {
  double re;
  double im;
};

// A sequence of complex members stored as two parallel double arrays of equal length. The view
// owns nothing; the caller provides the storage.
struct complex_sequence {
  double* re;
  double* im;

  complex_pair get(int k) const { return {re[k], im[k]}; }
  void set(int k, const complex_pair& value) const {
    re[k] = value.re;
    im[k] = value.im;
  }
};

}  // namespace bessel
