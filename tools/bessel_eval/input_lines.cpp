// Block reading of standard input with a flush before each read (see input_lines.hpp).
#include "input_lines.hpp"

#include <unistd.h>

#include <cerrno>

namespace bessel_eval {

input_lines::outcome input_lines::next(std::string& line) {
  for (;;) {
    const std::size_t newline = buffer_.find('\n', start_);
    if (newline != std::string::npos) {
      line.assign(buffer_, start_, newline - start_);
      start_ = newline + 1;
      return outcome::line;
    }
    if (at_end_) {
      if (start_ == buffer_.size()) return outcome::end;
      line.assign(buffer_, start_, std::string::npos);  // a last line without '\n'
      start_ = buffer_.size();
      return outcome::line;
    }
    // No complete line is buffered, so the read below may wait for the writer: everything
    // answered so far must reach it first.
    if (!flush_()) return outcome::flush_error;
    buffer_.erase(0, start_);
    start_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + block_size);
    ssize_t got;
    do {
      got = ::read(fd_, &buffer_[kept], block_size);
    } while (got < 0 && errno == EINTR);
    buffer_.resize(kept + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got < 0) return outcome::read_error;
    if (got == 0) at_end_ = true;
  }
}

}  // namespace bessel_eval
