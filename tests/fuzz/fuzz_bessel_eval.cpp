// Fuzz target of bessel-eval's argument and line parsing. The command line goes to
// parse_command_line, whose outcome must be a consistent request; then the whole program (its
// main, compiled here as bessel_eval_main, since its line reader is internal to main.cpp) runs
// on the same arguments with the rest of the input as standard input. Arguments and lines mix raw
// bytes with raw doubles printed in %.17g and %a form, so NaN, infinities, signed zeros,
// subnormals and huge values reach the numbers' parser. The program must return 0 (all lines
// evaluated) or 2 (a usage error or bad line), and the entries it calls must keep their status
// and underflow rules.
#include "command_line.hpp"
#include "function_table.hpp"
#include "fuzz_support.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

int bessel_eval_main(int argc, char** argv);

namespace {

const char* const option_words[] = {"k", "i", "j", "y", "h1", "h2", "ai", "bi", "--order",
                                    "--count", "--scaled", "--derivative", "--help", "-h", "x",
                                    "--", "-", ""};

std::string raw_double_text(fuzz::byte_reader& in) {
  const auto form = in.read<uint8_t>();
  const double value = in.read_double();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, (form & 1) != 0 ? "%a" : "%.17g", value);
  return buffer;
}

// One token: a known word, a raw double as text, or raw bytes up to a NUL.
std::string token(fuzz::byte_reader& in) {
  const auto kind = in.read<uint8_t>();
  switch (kind % 4) {
    case 0:
    case 1: return option_words[(kind >> 2) % (sizeof option_words / sizeof *option_words)];
    case 2: return raw_double_text(in);
    default: {
      std::string text;
      for (int k = 0; k < 12 && in.remaining() > 0; ++k) {
        const auto c = in.read<char>();
        if (c == '\0') break;
        text += c;
      }
      return text;
    }
  }
}

void check_parsed(const bessel_eval::command_line& parsed) {
  const bessel_eval::evaluation_request& r = parsed.request;
  if (parsed.function == nullptr) fuzz::fail("run without a function", 0, 0, r.order, r.count, r.scaling, 0);
  if (r.count < 1 || r.count > bessel_eval::max_count) fuzz::fail("count outside [1, max]", 0, 0, r.order, r.count, r.scaling, 0);
  if (r.scaling != 1 && r.scaling != 2) fuzz::fail("scaling not 1 or 2", 0, 0, r.order, r.count, r.scaling, 0);
  if (parsed.function->single_member && r.count != 1) fuzz::fail("single-member function with a count", 0, 0, r.order, r.count, r.scaling, 0);
  if (r.derivative && !parsed.function->takes_derivative) fuzz::fail("--derivative accepted for a function without one", 0, 0, r.order, r.count, r.scaling, 0);

  // The entry behind the row, on the caller's storage with guards: a request the parser lets
  // through must come back with a status in 0..5 and an underflow count in [0, count].
  if (r.count > 200) return;  // long sequences cost time, not coverage
  fuzz::guarded_storage storage(r.count);
  for (int k = 0; k < r.count; ++k) storage.re()[k] = storage.im()[k] = 0.0;
  int underflow = -1;
  int status = -1;
  parsed.function->evaluate(r, bessel::complex_sequence{storage.re(), storage.im()}, underflow,
                            status);
  if (!storage.guards_intact()) fuzz::fail("write outside the caller's storage", r.z.re, r.z.im, r.order, r.count, r.scaling, status);
  if (status < 0 || status > 5) fuzz::fail("status outside 0..5", r.z.re, r.z.im, r.order, r.count, r.scaling, status);
  if (underflow < 0 || underflow > r.count) fuzz::fail("underflow count outside [0, count]", r.z.re, r.z.im, r.order, r.count, r.scaling, status);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The program's result lines are not needed; its messages on stderr are kept short.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::byte_reader in(data, size);
  const int argument_count = in.read<uint8_t>() % 8;
  std::vector<std::string> arguments{"bessel-eval"};
  for (int k = 0; k < argument_count; ++k) arguments.push_back(token(in));
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  const int argc = static_cast<int>(arguments.size());

  bessel_eval::command_line parsed;
  std::string message;
  const bessel_eval::parse_outcome outcome =
      bessel_eval::parse_command_line(argc, argv.data(), parsed, message);
  if (outcome == bessel_eval::parse_outcome::error && message.empty()) {
    fuzz::fail("parse error without a message", 0, 0, 0, 0, 0, 0);
  }
  if (outcome == bessel_eval::parse_outcome::run) check_parsed(parsed);

  // Standard input: lines of raw-double text and raw bytes.
  std::string input;
  const int lines = in.read<uint8_t>() % 6;
  for (int k = 0; k < lines; ++k) {
    input += token(in) + " " + token(in) + ((in.read<uint8_t>() & 1) != 0 ? " \t" : "") + "\n";
  }
  if (outcome != bessel_eval::parse_outcome::run || parsed.has_argument ||
      parsed.request.count > 200) {
    input.clear();  // the program will not read it, or the run would be slow
  }
  // bessel-eval reads file descriptor 0 itself: hand it the text through a pipe (at most six
  // short lines, far below a pipe's capacity, so the write cannot block).
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) fuzz::fail("pipe failed", 0, 0, 0, 0, 0, 0);
  if (write(pipe_ends[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    fuzz::fail("write to the pipe failed", 0, 0, 0, 0, 0, 0);
  }
  close(pipe_ends[1]);
  const int saved_stdin = dup(STDIN_FILENO);
  dup2(pipe_ends[0], STDIN_FILENO);
  close(pipe_ends[0]);
  const int exit_status = outcome == bessel_eval::parse_outcome::run && parsed.request.count > 200
                              ? 0
                              : bessel_eval_main(argc, argv.data());
  dup2(saved_stdin, STDIN_FILENO);
  close(saved_stdin);
  if (exit_status != 0 && exit_status != 2) fuzz::fail("exit status neither 0 nor 2", 0, 0, 0, exit_status, 0, 0);
  if ((exit_status == 0) != (outcome != bessel_eval::parse_outcome::error) && input.empty()) {
    fuzz::fail("program and parser disagree on the command line", 0, 0, 0, exit_status, 0, 0);
  }
  return 0;
}
