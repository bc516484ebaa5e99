// Shared pieces of the fuzz targets: reading raw doubles and integers from the fuzzer's bytes (so
// that NaN, infinities, signed zeros, subnormals and huge values all appear), caller storage
// with guard words on both sides, and the checks every C entry must pass. A failed check
// prints what it saw and aborts, which libFuzzer records as a crash with the input.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>


namespace fuzz {

// Consumes the fuzzer's bytes front to back; past the end every read gives zeros.
class byte_reader {
 public:
  byte_reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  template <typename T>
  T read() {
    unsigned char bytes[sizeof(T)] = {};
    for (std::size_t k = 0; k < sizeof(T) && position_ < size_; ++k) bytes[k] = data_[position_++];
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }
  double read_double() { return read<double>(); }
  std::size_t remaining() const { return size_ - position_; }
  const uint8_t* rest() const { return data_ + position_; }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

[[noreturn]] inline void fail(const char* what, double z_re, double z_im, double order, int count,
                              int scaling, int status) {
  std::fprintf(stderr, "FUZZ CHECK FAILED: %s (z = %a %a, order %a, count %d, scaling %d, status %d)\n",
               what, z_re, z_im, order, count, scaling, status);
  std::abort();
}

// Caller storage of count members with guard words on both sides of each array.
class guarded_storage {
 public:
  static constexpr std::size_t guard_members = 4;
  static constexpr uint64_t guard_bits = 0x7ff4deadbeef1234u;  // a signalling NaN nobody writes

  explicit guarded_storage(int count)
      : count_(count < 0 ? 0 : static_cast<std::size_t>(count)),
        re_(count_ + 2 * guard_members),
        im_(count_ + 2 * guard_members) {
    fill(re_);
    fill(im_);
  }
  double* re() { return re_.data() + guard_members; }
  double* im() { return im_.data() + guard_members; }
  bool guards_intact() const { return intact(re_) && intact(im_); }
  // Whether members [0, n) are still as the guards left them (n <= count).
  bool untouched(std::size_t n) const {
    for (std::size_t k = 0; k < n; ++k) {
      if (!is_guard(re_[guard_members + k]) || !is_guard(im_[guard_members + k])) return false;
    }
    return true;
  }

 private:
  static void fill(std::vector<double>& v) {
    double g;
    std::memcpy(&g, &guard_bits, sizeof g);
    for (double& x : v) x = g;
  }
  static bool is_guard(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits == guard_bits;
  }
  bool intact(const std::vector<double>& v) const {
    for (std::size_t k = 0; k < guard_members; ++k) {
      if (!is_guard(v[k]) || !is_guard(v[guard_members + count_ + k])) return false;
    }
    return true;
  }
  std::size_t count_;
  std::vector<double> re_;
  std::vector<double> im_;
};

inline bool has_values(int status) { return status == 0 || status == 3; }

// The checks of one call of a C entry that writes count members (count >= 1 when the request is
// valid). request_invalid: the request breaks a documented input rule, so status must be 1.
inline void check_call(int status, int underflow_count, const double* re, const double* im,
                       int count, bool request_invalid, double z_re, double z_im, double order,
                       int scaling) {
  if (status < 0 || status > 5) fail("status outside 0..5", z_re, z_im, order, count, scaling, status);
  if (request_invalid && status != 1) fail("invalid input without status 1", z_re, z_im, order, count, scaling, status);
  if (!request_invalid && status == 1) fail("status 1 for a valid request", z_re, z_im, order, count, scaling, status);
  if (underflow_count < 0 || underflow_count > (count < 0 ? 0 : count)) {
    fail("underflow count outside [0, count]", z_re, z_im, order, count, scaling, status);
  }
  // A member that is exactly 0 with status 0 or 3 must be one counted as underflowing: a Bessel
  // or Airy function of z != 0 has no exactly representable zero to land on.
  if (has_values(status) && !(z_re == 0.0 && z_im == 0.0)) {
    int zero_members = 0;
    for (int k = 0; k < count; ++k) zero_members += re[k] == 0.0 && im[k] == 0.0;
    if (zero_members > underflow_count) {
      fail("a computed member is 0 but not counted as underflow", z_re, z_im, order, count, scaling, status);
    }
  }
  for (int k = 0; k < count; ++k) {
    if (has_values(status)) {
      if (!std::isfinite(re[k]) || !std::isfinite(im[k])) {
        fail("status 0 or 3 with a value that is not finite", z_re, z_im, order, count, scaling, status);
      }
    } else if (!std::isnan(re[k]) || !std::isnan(im[k])) {
      fail("failed call with a value that is not NaN", z_re, z_im, order, count, scaling, status);
    }
  }
}

}  // namespace fuzz
