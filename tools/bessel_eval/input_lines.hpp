// Lines of standard input for bessel-eval, read in large blocks with read(2). Before a read that
// may block (when no complete line is left in the buffer) the caller's output is flushed, so
// that a program talking to bessel-eval through pipes gets every answer before it has to write
// the next line, while a file or a filled pipe is answered with few writes.
#pragma once

#include <cstddef>
#include <string>

namespace bessel_eval {

class input_lines {
 public:
  enum class outcome { line, end, read_error, flush_error };

  // Reads from file descriptor fd; flush() is called before each read and returns false if the
  // output could not be written.
  input_lines(int fd, bool (*flush)()) : fd_(fd), flush_(flush) {}

  // The next line without its '\n' (the last line may lack the '\n'), or why there is none.
  outcome next(std::string& line);

 private:
  static constexpr std::size_t block_size = 1 << 16;
  int fd_;
  bool (*flush_)();
  std::string buffer_;     // bytes read and not yet returned start at buffer_[start_]
  std::size_t start_ = 0;
  bool at_end_ = false;
};

}  // namespace bessel_eval
